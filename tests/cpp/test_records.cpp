// Records engine pieces that Python cannot see directly: value texts, spec rendering, ziggurat
// tables, chunked generation with one state, and the stateful reference path.
#include <doctest/doctest.h>

#include <cmath>
#include <limits>
#include <string>

#include "records/distributions.hpp"
#include "records/field_spec.hpp"
#include "records/rows.hpp"

using namespace vantrel;

// Whole reals print without a fraction, so 3.0 gives "3", and 1e21 prints all its digits, not an
// exponent. Negative zero keeps its sign, and the special values print as "NaN" and "-inf". Tuples
// print as parenthesised, comma-separated lists, and null prints as an empty string.
TEST_CASE("canonical texts of values") {
    CHECK(Value::real(3.0).as_string() == "3");
    CHECK(Value::real(0.1).as_string() == "0.1");
    CHECK(Value::real(0.5).as_string() == "0.5");
    CHECK(Value::real(1e21).as_string() == "1000000000000000000000");
    CHECK(Value::real(-0.0).as_string() == "-0");
    CHECK(Value::real(std::nan("")).as_string() == "NaN");
    CHECK(Value::real(-INFINITY).as_string() == "-inf");
    CHECK(Value::rgb({255, 0, 10}).as_string() == "(255, 0, 10)");
    CHECK(Value::coordinate({1.5, -2.0}).as_string() == "(1.5, -2)");
    CHECK(Value::null().as_string().empty());
    CHECK(NULL_VALUE.is_null());
    CHECK(Value::boolean(false).as_string() == "false");
    CHECK(Value::integer(std::numeric_limits<std::int64_t>::min()).as_string() == "-9223372036854775808");
    CHECK(Value::string("a\"b").as_string() == "a\"b");
    // Cells stored in a row block read back as the same values.
    std::string arena;
    // Each kind of value is stored into one shared arena. Reading the cell back must give an equal
    // value, and writing its text straight from the cell must match as_string.
    for (const Value& v : {Value::string("xyz"), Value::integer(-4), Value::real(2.5), Value::rgb({1, 2, 3}),
                           Value::coordinate({-1.0, 2.0}), Value::boolean(true), Value::null()}) {
        const Cell c = store_value(v, arena);
        CHECK(cell_value(c, arena) == v);
        std::string text;
        append_cell_text(c, arena, text);
        CHECK(text == v.as_string());
    }
}

// render differs from as_string. A real keeps ".0" (1.0 gives "Float(1.0)"), and a string is
// quoted with its quote and backslash escaped.
TEST_CASE("diagnostic rendering of specs and values") {
    CHECK(Value::integer(5).render() == "Int(5)");
    CHECK(Value::null().render() == "Null");
    CHECK(Value::real(1.0).render() == "Float(1.0)");
    CHECK(Value::string("a\"\\").render() == "String(\"a\\\"\\\\\")");
    CHECK(make_spec(spec::Unique{BoxedSpec(make_spec(spec::Sequence{1}))}).render() == "Unique(Sequence { start: 1 })");
    CHECK(make_spec(spec::Nullable{BoxedSpec(make_spec(spec::Builtin{SimpleType::Email})), 0.5}).render() ==
          "Nullable { inner: Email, null_probability: 0.5 }");
    CHECK(make_spec(spec::IntRange{1, 10, Zipf{1.0}}).render() == "IntRange { min: 1, max: 10, distribution: Zipf { s: 1.0 } }");
    CHECK(make_spec(spec::Derive{DeriveKind::FullName, {"a", "b"}}).render() ==
          "Derive { kind: FullName, sources: [\"a\", \"b\"] }");
    CHECK(make_spec(spec::WeightedChoice{{{"x", 2}}}).render() == "WeightedChoice([(\"x\", 2)])");
    CHECK(make_spec(spec::Simple{"text"}).render() == "Simple(\"text\")");
    // Specs deep-copy their inner specs.
    FieldSpec a = make_spec(spec::Unique{BoxedSpec(make_spec(spec::Choice{{"p"}}))});
    FieldSpec b = a;
    a = make_spec(spec::Sequence{3});
    CHECK(b.render() == "Unique(Choice([\"p\"]))");
}

// "sequence" parses to a Sequence starting at 1, but generate_simple_value rejects it as unknown
// because it has no state. Lookup is case-sensitive, so "Name" fails. A uuid value is 36
// characters.
TEST_CASE("the simple-type vocabulary") {
    CHECK(simple_types().size() == 63);
    CHECK(parse_simple_type("sequence").value().render() == "Sequence { start: 1 }");
    CHECK(parse_simple_type("text").value().render() == "Simple(\"text\")");
    CHECK(parse_simple_type("vehicle_year").value().render() == "VehicleYear");
    CHECK(parse_simple_type("Name").error().message == "Unknown type: Name");
    VantrelRng rng = VantrelRng::from_seed(3);
    CHECK(generate_simple_value(rng, Locale::EnUs, "sequence").error().message == "Unknown type: sequence");
    CHECK(generate_simple_value(rng, Locale::EnUs, "uuid").value().as_str().size() == 36);
}

// Across both tables, index 256 is the peak with x = 0 and f = 1. x strictly falls and f strictly
// rises over layers 1 to 255, and x[1] equals the table's tail-start constant.
TEST_CASE("ziggurat tables are the standard 256-layer construction") {
    for (const ZigguratTable* t : {&normal_ziggurat(), &exponential_ziggurat()}) {
        CHECK(t->x[256] == 0.0);
        CHECK(t->f[256] == 1.0);
        for (std::size_t i = 1; i < 256; ++i) {
            CHECK(t->x[i] > t->x[i + 1]);
            CHECK(t->f[i] < t->f[i + 1]);
        }
        // Layer 255's computed lower edge lands on the peak when the tail start and area agree.
        CHECK(t->x[255] > 0.0);
        CHECK(t->x[0] > t->x[1]);
    }
    CHECK(normal_ziggurat().x[1] == kNormalTailStart);
    CHECK(exponential_ziggurat().x[1] == kExponentialTailStart);
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Values beyond the int64
    // range, infinity included, clamp to the int64 limits.
    CHECK(round_saturating(2.5) == 3);
    CHECK(round_saturating(-2.5) == -3);
    CHECK(round_saturating(2.4999999) == 2);
    CHECK(round_saturating(1e300) == std::numeric_limits<std::int64_t>::max());
    CHECK(round_saturating(-INFINITY) == std::numeric_limits<std::int64_t>::min());
}

namespace {

// The schema covers one field of each kind the later tests exercise. The derived email comes after
// both of its sources, fn and id. The nullable Normal range has null probability 0.3.
Schema demo_schema() {
    Schema s;
    s.insert("id", make_spec(spec::Sequence{1}));
    s.insert("fn", make_spec(spec::Builtin{SimpleType::FirstName}));
    s.insert("mail", make_spec(spec::Derive{DeriveKind::Email, {"fn", "id"}}));
    s.insert("n", make_spec(spec::Nullable{BoxedSpec(make_spec(spec::IntRange{0, 9, Normal{4.0, 2.0}})), 0.3}));
    s.insert("u", make_spec(spec::Unique{BoxedSpec(make_spec(spec::IntRange{0, 1'000'000, Uniform{}}))}));
    s.insert("t", make_spec(spec::DatetimeSeq{"2024-01-01", 0, 100}));
    return s;
}

}  // namespace

// Chunks start at k = 0, 7, …, 98, so fourteen chunks of 7 and a final min(7, 2) = 2 give 100
// rows. The one GenerationState carries the sequence and unique fields across chunks. That is why
// row 99's id is 100, matching the single run.
TEST_CASE("chunked generation with one state matches one run") {
    const Schema schema = demo_schema();
    CustomProviders custom;
    const Locale data = Locale::EnUs;
    VantrelRng a = VantrelRng::from_seed(9), b = VantrelRng::from_seed(9);
    Result<RowBlock> whole = generate_records_with_custom(a, data, 100, schema, custom);
    REQUIRE(whole.ok());
    Result<RowGenerator> gen = RowGenerator::make(schema, custom, data);
    REQUIRE(gen.ok());
    GenerationState state(100);
    RowBlock chunks(schema.size());
    for (int k = 0; k < 100; k += 7) {
        REQUIRE(gen->generate(b, state, static_cast<std::uint64_t>(std::min(7, 100 - k)), chunks).ok());
    }
    REQUIRE(chunks.rows() == 100);
    for (std::size_t r = 0; r < 100; ++r) {
        for (std::size_t c = 0; c < schema.size(); ++c) CHECK(whole->value(r, c) == chunks.value(r, c));
    }
    CHECK(chunks.value(99, *schema.find("id")) == Value::integer(100));
}

// plain drops every field whose innermost spec is a Derive, looking through wrappers such as
// Nullable. Calling generate_field_value per field in schema order, with one shared state, must
// then reproduce each row of the batch.
TEST_CASE("the stateful reference path draws like row generation") {
    // Without derived fields a row is its fields' values in schema order.
    Schema schema = demo_schema();
    Schema plain;
    for (const SchemaField& f : schema.fields()) {
        if (!f.spec.innermost().is<spec::Derive>()) plain.insert(f.name, f.spec);
    }
    CustomProviders custom;
    const Locale data = Locale::EnUs;
    VantrelRng a = VantrelRng::from_seed(4), b = VantrelRng::from_seed(4);
    Result<RowBlock> rows = generate_records_with_custom(a, data, 50, plain, custom);
    REQUIRE(rows.ok());
    GenerationState state(50);
    for (std::size_t r = 0; r < 50; ++r) {
        for (std::size_t c = 0; c < plain.size(); ++c) {
            const SchemaField& f = plain.fields()[c];
            Result<Value> v = generate_field_value(b, data, f.name, f.spec, custom, state);
            REQUIRE(v.ok());
            CHECK(*v == rows->value(r, c));
        }
    }
    // The order names four of the five fields. The error lists the missing "n" in a bracketed,
    // quoted form.
    Result<std::vector<std::vector<Value>>> tuples =
        generate_records_tuples_with_custom(a, data, 1, plain, std::vector<std::string>{"u", "id", "t", "fn"}, custom);
    CHECK(tuples.error().message == "field_order must cover all schema fields. Missing: [\"n\"]");
    // resolve_field_order rejects a repeated name and a name absent from the schema, each with its
    // own message.
    CHECK(resolve_field_order(plain, std::vector<std::string>{"id", "id"}).error().message ==
          "Duplicate field in field_order: 'id'");
    CHECK(resolve_field_order(plain, std::vector<std::string>{"zz"}).error().message == "Field 'zz' not in schema");
}

// Stateless generation rejects a Custom spec without a provider map, a missing provider, and a
// Sequence. For the Nullable with probability 2, the probability check reports before the inner
// Sequence's error. The probability prints as "2".
TEST_CASE("stateless values and derivations") {
    VantrelRng rng = VantrelRng::from_seed(5);
    const Locale data = Locale::EnUs;
    CHECK(generate_value(rng, data, make_spec(spec::Custom{"team"})).error().message ==
          "Custom provider 'team' requires custom_providers map - use generate_value_with_custom");
    CHECK(generate_value_with_custom(rng, data, make_spec(spec::Custom{"team"}), CustomProviders{}).error().message ==
          "Custom provider 'team' not found");
    CHECK(generate_value(rng, data, make_spec(spec::Sequence{1})).error().message ==
          "sequence fields require per-call state - only supported in records functions");
    CHECK(generate_value(rng, data, make_spec(spec::Nullable{BoxedSpec(make_spec(spec::Sequence{1})), 2.0}))
              .error()
              .message == "probability must be between 0.0 and 1.0 (inclusive), got 2");
    const Value names[] = {Value::string("Ada"), Value::string("Lovelace")};
    // FullName joins its sources with a space. A null source makes the Email derivation null
    // rather than an error.
    CHECK(derive_value(rng, DeriveKind::FullName, names) == Value::string("Ada Lovelace"));
    const Value with_null[] = {Value::string("Ada"), Value::null()};
    CHECK(derive_value(rng, DeriveKind::Email, with_null).is_null());
    const std::pair<std::string, std::uint64_t> pairs[] = {{"a", 0}, {"b", 1}};
    // An entry with weight 0 is never chosen, so "b" is the only possible result. A list whose
    // weights are all zero is an error.
    CHECK(weighted_choose(rng, pairs).value() == "b");
    const std::pair<std::string, std::uint64_t> zero[] = {{"a", 0}};
    CHECK(weighted_choose(rng, zero).error().message == "Choice weights must not all be zero");
}

// Each row is rebuilt with the column steps. All direct columns come first, one cell each, in
// schema order, then every derived column from its sources' cells. The matching cells show row
// generation draws in that same order.
TEST_CASE("the column entry points take the same steps as rows") {
    const Schema schema = demo_schema();
    CustomProviders custom;
    const Locale data = Locale::EnUs;
    Result<RowGenerator> gen = RowGenerator::make(schema, custom, data);
    REQUIRE(gen.ok());
    VantrelRng a = VantrelRng::from_seed(12), b = VantrelRng::from_seed(12);
    GenerationState sa(30), sb(30);
    RowBlock rows(schema.size());
    REQUIRE(gen->generate(a, sa, 30, rows).ok());
    // One row at a time through the column steps: direct fields in schema order, then derived ones.
    for (std::size_t r = 0; r < 30; ++r) {
        std::vector<Cell> cells(schema.size());
        std::string arena;
        for (std::size_t c = 0; c < schema.size(); ++c) {
            if (gen->is_derived(c)) continue;
            std::vector<Cell> one;
            REQUIRE(gen->generate_column(b, sb, c, 1, one, arena).ok());
            cells[c] = one.at(0);
        }
        for (std::size_t c = 0; c < schema.size(); ++c) {
            if (!gen->is_derived(c)) continue;
            std::vector<const Cell*> sources;
            // derive_sources gives column indices into cells. Their cells must already be filled,
            // which the direct-column loop above ensures for the single derived field here.
            for (std::size_t s : gen->derive_sources(c)) sources.push_back(&cells[s]);
            gen->derive_cell(b, c, sources.data(), arena, arena, cells[c]);
        }
        for (std::size_t c = 0; c < schema.size(); ++c) CHECK(cell_value(cells[c], arena) == rows.value(r, c));
    }
}
