// Column generation pieces Python cannot reach: typed arrays of every kind, struct columns from
// row values, the guards of the typed conversion, and chunked generation with one state.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "records/columns.hpp"

using namespace vantrel;

namespace {

// Wraps a built-in simple type in a field spec.
FieldSpec builtin(SimpleType t) { return make_spec(spec::Builtin{t}); }
// Wraps a spec so that its value is null with probability p.
FieldSpec nullable(FieldSpec inner, double p) { return make_spec(spec::Nullable{BoxedSpec(std::move(inner)), p}); }

bool bit(const arrow::Buffer& b, std::size_t i) { return (b.as<std::uint8_t>()[i >> 3] >> (i & 7)) & 1; }

}  // namespace

TEST_CASE("arrow types and nullability of specs") {
    CHECK(field_spec_to_arrow_type(builtin(SimpleType::VehicleYear)).type == arrow::Type::Int64);
    // A Sequence maps to Int64, the same as built-in integer types.
    CHECK(field_spec_to_arrow_type(make_spec(spec::Sequence{1})).type == arrow::Type::Int64);
    CHECK(field_spec_to_arrow_type(builtin(SimpleType::Longitude)).type == arrow::Type::Float64);
    CHECK(field_spec_to_arrow_type(make_spec(spec::BooleanWithProbability{0.3})).type == arrow::Type::Boolean);
    CHECK(field_spec_to_arrow_type(builtin(SimpleType::Date)).type == arrow::Type::Utf8);
    // A Simple spec maps to Utf8 whatever its name, here even for "int".
    CHECK(field_spec_to_arrow_type(make_spec(spec::Simple{"int"})).type == arrow::Type::Utf8);
    // The Nullable wrapper keeps the inner type, a struct of three UInt8 children r, g and b, and
    // those children are not nullable themselves.
    const arrow::Field rgb = field_spec_to_arrow_type(nullable(builtin(SimpleType::RgbColor), 0.5));
    REQUIRE(rgb.type == arrow::Type::Struct);
    REQUIRE(rgb.children.size() == 3);
    CHECK(rgb.children[2].name == "b");
    CHECK(rgb.children[2].type == arrow::Type::UInt8);
    CHECK_FALSE(rgb.children[0].nullable);
    // A Unique wrapper also keeps the inner struct; a coordinate has two children, and the second
    // is "lng".
    const arrow::Field coord = field_spec_to_arrow_type(make_spec(spec::Unique{BoxedSpec(builtin(SimpleType::Coordinate))}));
    REQUIRE(coord.children.size() == 2);
    CHECK(coord.children[1].name == "lng");

    Schema schema;
    schema.insert("a", nullable(builtin(SimpleType::Name), 0.5));
    schema.insert("b", builtin(SimpleType::Name));
    schema.insert("from_a", make_spec(spec::Derive{DeriveKind::Email, {"b", "a"}}));
    schema.insert("from_b", make_spec(spec::Derive{DeriveKind::Email, {"b"}}));
    schema.insert("wrapped", nullable(make_spec(spec::Derive{DeriveKind::Email, {"b"}}), 0.0));
    const auto& f = schema.fields();
    // Field indices follow the order the schema keeps in fields(): a, b, from_a, from_b, wrapped.
    CHECK(field_is_nullable_in_schema(f[0].spec, schema));
    CHECK_FALSE(field_is_nullable_in_schema(f[1].spec, schema));
    // A derived field is nullable when any of its sources is nullable; from_a reads the nullable
    // "a".
    CHECK(field_is_nullable_in_schema(f[2].spec, schema));
    CHECK_FALSE(field_is_nullable_in_schema(f[3].spec, schema));
    // The Nullable wrapper alone makes a field nullable, even with probability 0.0.
    CHECK(field_is_nullable_in_schema(f[4].spec, schema));
}

TEST_CASE("typed arrays from values: nulls, struct children, and refused values") {
    const std::vector<Value> rgbs{Value::rgb({1, 2, 3}), Value::null(), Value::rgb({250, 0, 7})};
    // The row count is passed next to the values; the null middle row is recorded only in the
    // struct's own validity.
    Result<arrow::Column> c = typed_array_from_values(rgbs, 3, nullable(builtin(SimpleType::RgbColor), 0.5), "c");
    REQUIRE(c.ok());
    CHECK(c->type == arrow::Type::Struct);
    CHECK(c->null_count == 1);
    CHECK(bit(c->validity, 0));
    CHECK_FALSE(bit(c->validity, 1));
    REQUIRE(c->children.size() == 3);
    // Child 0 (r) at row 2 is 250, and child 2 (b) at row 0 is 3, so children are filled column by
    // column from each row value.
    CHECK(c->children[0].values.as<std::uint8_t>()[2] == 250);
    CHECK(c->children[2].values.as<std::uint8_t>()[0] == 3);
    // A null struct row leaves no null in the children, which count 0.
    CHECK(c->children[0].null_count == 0);

    const std::vector<Value> texts{Value::integer(5), Value::null(), Value::string("x")};
    Result<arrow::Column> t = typed_array_from_values(texts, 3, builtin(SimpleType::Name), "t");
    REQUIRE(t.ok());
    CHECK(t->null_count == 1);
    const auto* off = t->values.as<std::int32_t>();
    // The integer 5 is written as text "5", and the null adds no bytes, so off[3] = 2 and the data
    // reads "5x".
    CHECK(std::string(reinterpret_cast<const char*>(t->data.data()), static_cast<std::size_t>(off[3])) == "5x");

    const std::vector<Value> wrong{Value::integer(1), Value::string("no")};
    Result<arrow::Column> bad = typed_array_from_values(wrong, 2, builtin(SimpleType::Int), "a");
    REQUIRE_FALSE(bad.ok());
    // An Int spec refuses a string value, and the message quotes the value and the field name.
    CHECK(bad.error().message == "unexpected value Some(String(\"no\")) for field 'a' with spec Int");
}

TEST_CASE("rows become a batch with struct columns, and mismatched values are named") {
    Schema schema;
    schema.insert("p", builtin(SimpleType::Coordinate));
    schema.insert("n", builtin(SimpleType::Int));
    VantrelRng rng = VantrelRng::from_seed(7);
    Result<RowBlock> rows = generate_records_with_custom(rng, Locale::EnUs, 4, schema, CustomProviders{});
    REQUIRE(rows.ok());
    Result<arrow::RecordBatch> b = records_to_record_batch(*rows, schema);
    REQUIRE(b.ok());
    CHECK(b->length == 4);
    // Columns follow the schema's field order, which here puts n at index 0 and p at 1, and the
    // row cells use the same indices.
    REQUIRE(b->columns[1].type == arrow::Type::Struct);
    // The struct's child 1 (lng) carries the row's longitude value.
    CHECK(b->columns[1].children[1].values.as<double>()[3] == rows->cell(3, 1).ll.lon);
    CHECK(b->columns[0].values.as<std::int64_t>()[2] == rows->cell(2, 0).i);

    // The same rows read against a schema that expects other kinds.
    Schema other;
    other.insert("p", builtin(SimpleType::RgbColor));
    other.insert("n", builtin(SimpleType::Boolean));
    Result<arrow::RecordBatch> refused = records_to_record_batch(*rows, other);
    REQUIRE_FALSE(refused.ok());
    // The first field checked, n, fails because an Int cell cannot go into a Boolean column.
    CHECK(refused.error().message.starts_with("expected Bool for field 'n', got Int("));
}

// Both chunks share one state, so the sequence keeps counting from 10 across the calls and does
// not restart.
TEST_CASE("one state carries sequences across chunks") {
    Schema schema;
    schema.insert("id", make_spec(spec::Sequence{10}));
    GenerationState state(6);
    VantrelRng rng = VantrelRng::from_seed(1);
    const Locale data = Locale::EnUs;
    std::vector<std::int64_t> ids;
    for (int chunk = 0; chunk < 2; ++chunk) {
        Result<arrow::RecordBatch> b = generate_records_arrow_with_state(rng, data, 3, schema, CustomProviders{}, state);
        REQUIRE(b.ok());
        for (int i = 0; i < 3; ++i) ids.push_back(b->columns[0].values.as<std::int64_t>()[i]);
    }
    CHECK(ids == std::vector<std::int64_t>{10, 11, 12, 13, 14, 15});
}

TEST_CASE("derived fields read the values their sources kept") {
    Schema schema;
    schema.insert("first", builtin(SimpleType::FirstName));
    schema.insert("last", nullable(builtin(SimpleType::LastName), 0.5));
    schema.insert("full", make_spec(spec::Derive{DeriveKind::FullName, {"first", "last"}}));
    VantrelRng rng = VantrelRng::from_seed(3);
    Result<arrow::RecordBatch> b =
        generate_records_arrow_with_custom(rng, Locale::EnUs, 64, schema, CustomProviders{});
    REQUIRE(b.ok());
    // The column order is first, full, last, which is not the order of insertion.
    const arrow::Column& first = b->columns[0];
    const arrow::Column& full = b->columns[1];
    const arrow::Column& last = b->columns[2];
    // With null probability 0.5 over 64 rows, at least one surname is null for this seed.
    CHECK(last.null_count > 0);
    // The full name is null exactly where the surname is null; the loop below also checks the
    // positions.
    CHECK(full.null_count == last.null_count);
    // Slices row i out of the data buffer between offsets i and i + 1.
    auto text = [](const arrow::Column& c, std::size_t i) {
        const auto* off = c.values.as<std::int32_t>();
        return std::string(reinterpret_cast<const char*>(c.data.data()) + off[i], static_cast<std::size_t>(off[i + 1] - off[i]));
    };
    for (std::size_t i = 0; i < 64; ++i) {
        if (!bit(last.validity, i)) {
            CHECK_FALSE(bit(full.validity, i));
            continue;
        }
        // For a valid row, the full name is the first name and the surname joined by one space.
        CHECK(text(full, i) == text(first, i) + " " + text(last, i));
    }
}
