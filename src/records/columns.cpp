// Column-major generation into Arrow arrays, typed arrays from values, and rows turned into a batch.
#include "records/columns.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "providers/dates.hpp"
#include "providers/primitives.hpp"

namespace vantrel {

namespace {

// Every error raised in this file has the Value class; only the message text varies.
Error message(std::string text) { return Error{ErrorClass::Value, std::move(text)}; }

// Prefixes a message with the field, e.g. field "age" and "bad" give "Field 'age': bad".
std::string field_message(std::string_view field, std::string_view m) {
    std::string s = "Field '";
    s.append(field);
    s += "': ";
    s.append(m);
    return s;
}

// Looks only at the spec it is given, not through wrappers, so callers that want the unwrapped
// type pass the innermost spec.
std::optional<SimpleType> builtin_type(const FieldSpec& s) {
    if (const auto* b = s.get<spec::Builtin>()) return b->type;
    return std::nullopt;
}

// Children are non-nullable and all of one type; the struct's own name and nullability are left
// for the caller to set.
arrow::Field struct_field(std::initializer_list<std::string_view> names, arrow::Type child_type) {
    arrow::Field f;
    f.type = arrow::Type::Struct;
    for (std::string_view n : names) f.children.push_back(arrow::Field{std::string(n), child_type, false, {}});
    return f;
}

// A spec that is not a builtin yields an empty optional, which compares unequal to any SimpleType,
// so these return false.
bool is_rgb(const FieldSpec& s) { return builtin_type(s) == SimpleType::RgbColor; }
bool is_coordinate(const FieldSpec& s) { return builtin_type(s) == SimpleType::Coordinate; }

// Values of one Arrow type appended one cell at a time; a Null cell is a null entry.
class CellColumn {
public:
    // Only the builder matching the column's Arrow type is rebuilt with the reservation; the other
    // members stay default and are never appended to. Struct columns get three byte builders for
    // RGB and two float builders otherwise, since only RgbColor and Coordinate map to Struct.
    CellColumn(const FieldSpec& spec, std::string_view field_name, std::size_t reserve)
        : spec_(&spec), inner_(&spec.innermost()), name_(field_name), type_(field_spec_to_arrow_type(spec).type) {
        switch (type_) {
            case arrow::Type::Int64: ints_ = arrow::Int64Builder(reserve); break;
            case arrow::Type::Float64: floats_ = arrow::Float64Builder(reserve); break;
            case arrow::Type::Boolean: bools_ = arrow::BooleanBuilder(reserve); break;
            case arrow::Type::Struct:
                structs_ = arrow::StructBuilder(reserve);
                if (is_rgb(*inner_)) {
                    for (auto& b : bytes_) b = arrow::UInt8Builder(reserve);
                } else {
                    for (auto& b : reals_) b = arrow::Float64Builder(reserve);
                }
                break;
            default: text_ = arrow::Utf8Builder(reserve); break;
        }
    }

    // A Null cell becomes a null entry whatever the type; any other cell must have the kind the
    // column's type expects, or an error naming the value and spec is returned and nothing is
    // appended. Text columns take string cells as they are and render every other kind into a
    // reused scratch string. `arena` holds the bytes that string cells point into.
    Result<Unit> append(const Cell& c, const std::string& arena) {
        if (c.kind == ValueKind::Null) {
            append_null();
            return Unit{};
        }
        switch (type_) {
            case arrow::Type::Int64:
                if (c.kind != ValueKind::Int) return unexpected(c, arena);
                ints_.append(c.i);
                return Unit{};
            case arrow::Type::Float64:
                if (c.kind != ValueKind::Float) return unexpected(c, arena);
                floats_.append(c.f);
                return Unit{};
            case arrow::Type::Boolean:
                if (c.kind != ValueKind::Bool) return unexpected(c, arena);
                bools_.append(c.b);
                return Unit{};
            case arrow::Type::Struct:
                if (is_rgb(*inner_)) {
                    if (c.kind != ValueKind::Tuple3U8) return unexpected(c, arena);
                    bytes_[0].append(c.rgb.r);
                    bytes_[1].append(c.rgb.g);
                    bytes_[2].append(c.rgb.b);
                } else if (is_coordinate(*inner_)) {
                    if (c.kind != ValueKind::Tuple2F64) return unexpected(c, arena);
                    reals_[0].append(c.ll.lat);
                    reals_[1].append(c.ll.lon);
                } else {
                    return message("unsupported struct spec " + spec_->render() + " for field '" + name_ + "'");
                }
                // Children are appended first, so after a successful append the struct's length
                // equals each child's length.
                structs_.append_valid();
                return Unit{};
            default:
                if (c.kind == ValueKind::String) {
                    text_.append(c.view(arena));
                } else {
                    scratch_.clear();
                    append_cell_text(c, arena, scratch_);
                    text_.append(scratch_);
                }
                return Unit{};
        }
    }

    // Moves the buffers out of the active builder, so the column is finished once. Only a text
    // column can fail here, when its text passed the 32-bit offset limit.
    Result<arrow::Column> finish() {
        switch (type_) {
            case arrow::Type::Int64: return ints_.finish();
            case arrow::Type::Float64: return floats_.finish();
            case arrow::Type::Boolean: return bools_.finish();
            case arrow::Type::Struct: {
                std::vector<arrow::Column> children;
                if (is_rgb(*inner_)) {
                    for (auto& b : bytes_) children.push_back(b.finish());
                } else {
                    for (auto& b : reals_) children.push_back(b.finish());
                }
                return structs_.finish(std::move(children));
            }
            default: return text_.finish(name_);
        }
    }

private:
    // Every builder here gets an entry, because the struct length and each child length must stay
    // equal.
    void append_null() {
        switch (type_) {
            case arrow::Type::Int64: ints_.append_null(); break;
            case arrow::Type::Float64: floats_.append_null(); break;
            case arrow::Type::Boolean: bools_.append_null(); break;
            case arrow::Type::Struct:
                // Children stay non-nullable: a null struct entry holds zeros beneath it.
                structs_.append_null();
                if (is_rgb(*inner_)) {
                    for (auto& b : bytes_) b.append(0);
                } else {
                    for (auto& b : reals_) b.append(0.0);
                }
                break;
            default: text_.append_null(); break;
        }
    }

    // Renders the offending cell through cell_value, so the message shows the value as well as the
    // field name and the rendered spec.
    Error unexpected(const Cell& c, const std::string& arena) const {
        return message("unexpected value Some(" + cell_value(c, arena).render() + ") for field '" + name_ +
                       "' with spec " + spec_->render());
    }

    const FieldSpec* spec_;
    const FieldSpec* inner_;
    std::string name_;
    arrow::Type type_;
    arrow::Int64Builder ints_;
    arrow::Float64Builder floats_;
    arrow::BooleanBuilder bools_;
    arrow::Utf8Builder text_;
    arrow::StructBuilder structs_;
    std::array<arrow::UInt8Builder, 3> bytes_;    // r, g, b
    std::array<arrow::Float64Builder, 2> reals_;  // lat, lng
    std::string scratch_;
};

}  // namespace

// Maps the innermost spec, so wrappers do not change the type: a Nullable IntRange is still Int64.
// Sequences are Int64, RgbColor and Coordinate become structs of UInt8 r, g, b and Float64 lat,
// lng, and every other spec or builtin falls back to Utf8. Name and nullability are left for
// arrow_fields to fill.
arrow::Field field_spec_to_arrow_type(const FieldSpec& spec) {
    const FieldSpec& s = spec.innermost();
    arrow::Field f;
    if (s.is<spec::IntRange>() || s.is<spec::Sequence>()) {
        f.type = arrow::Type::Int64;
    } else if (s.is<spec::FloatRange>()) {
        f.type = arrow::Type::Float64;
    } else if (s.is<spec::BooleanWithProbability>()) {
        f.type = arrow::Type::Boolean;
    } else if (const auto t = builtin_type(s)) {
        switch (*t) {
            case SimpleType::Int:
            case SimpleType::VehicleYear: f.type = arrow::Type::Int64; break;
            case SimpleType::Float:
            case SimpleType::Latitude:
            case SimpleType::Longitude: f.type = arrow::Type::Float64; break;
            case SimpleType::Boolean: f.type = arrow::Type::Boolean; break;
            case SimpleType::RgbColor: f = struct_field({"r", "g", "b"}, arrow::Type::UInt8); break;
            case SimpleType::Coordinate: f = struct_field({"lat", "lng"}, arrow::Type::Float64); break;
            default: f.type = arrow::Type::Utf8; break;
        }
    } else {
        f.type = arrow::Type::Utf8;
    }
    return f;
}

// Only the outermost spec counts as a Nullable wrapper. A derived field is nullable when any of
// its sources has a Nullable outermost spec; sources the schema cannot find are ignored.
bool field_is_nullable_in_schema(const FieldSpec& spec, const Schema& schema) {
    if (spec.is<spec::Nullable>()) return true;
    const auto* d = spec.innermost().get<spec::Derive>();
    if (!d) return false;
    return std::any_of(d->sources.begin(), d->sources.end(), [&](const std::string& src) {
        const auto at = schema.find(src);
        return at && schema.fields()[*at].spec.is<spec::Nullable>();
    });
}

// One Arrow field per schema field, in schema order, so column i of a batch matches field i.
std::vector<arrow::Field> arrow_fields(const Schema& schema) {
    std::vector<arrow::Field> out;
    out.reserve(schema.size());
    for (const SchemaField& f : schema.fields()) {
        arrow::Field a = field_spec_to_arrow_type(f.spec);
        a.name = f.name;
        a.nullable = field_is_nullable_in_schema(f.spec, schema);
        out.push_back(std::move(a));
    }
    return out;
}

// Takes the first min(n, values.size()) values: n = 10 with 4 values gives 4 entries, n = 2 with 4
// values gives 2. The arena is cleared before each value because a cell only refers into it until
// it is appended. The first value of the wrong kind ends the build with its error.
Result<arrow::Column> typed_array_from_values(std::span<const Value> values, std::uint64_t n, const FieldSpec& spec,
                                              std::string_view field_name) {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(n, values.size()));
    CellColumn column(spec, field_name, count);
    std::string arena;
    for (std::size_t i = 0; i < count; ++i) {
        arena.clear();
        const Cell c = store_value(values[i], arena);
        Result<Unit> r = column.append(c, arena);
        if (!r.ok()) return r.take_error();
    }
    return column.finish();
}

namespace {

// The n values of a text column, each appended by next(out), which cannot fail.
template <class Next>
Result<arrow::Column> text_column(std::size_t n, std::string_view field_name, Next&& next) {
    // fill appends n non-null values; the only failure is text passing the 32-bit offset limit,
    // reported by finish.
    arrow::Utf8Builder b(n);
    b.fill(n, next);
    return b.finish(field_name);
}

template <class Draw>
arrow::Column int64_column(std::size_t n, Draw&& draw) {
    // Values are written straight into the buffer from append_n; with no null ever pushed, no
    // validity buffer is created.
    arrow::Int64Builder b(n);
    std::int64_t* out = b.append_n(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = draw();
    return b.finish();
}

template <class Draw>
arrow::Column float64_column(std::size_t n, Draw&& draw) {
    // Same direct write as int64_column, for doubles.
    arrow::Float64Builder b(n);
    double* out = b.append_n(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = draw();
    return b.finish();
}

template <class Draw>
arrow::Column boolean_column(std::size_t n, Draw&& draw) {
    // fill packs the drawn bits eight to a byte; all entries are valid.
    arrow::BooleanBuilder b(n);
    b.fill(n, draw);
    return b.finish();
}

// Each child must already hold n entries. Since only valid entries are pushed, the struct gets no
// validity buffer.
arrow::Column all_valid_struct(std::size_t n, std::vector<arrow::Column> children) {
    arrow::StructBuilder s(n);
    for (std::size_t i = 0; i < n; ++i) s.append_valid();
    return s.finish(std::move(children));
}

// References shared by every column of one generation. All columns draw from the same generator in
// turn, so the order in which columns are built fixes each column's values.
struct ColumnContext {
    VantrelRng& rng;
    Locale locale;
    const LocaleData& data;
    const CustomProviders& custom;
    GenerationState& state;
    std::size_t n;
};

// Rows that carry state or wrappers go through the per-value path, one value per row.
Result<arrow::Column> stateful_column(ColumnContext& cx, const SchemaField& f, std::vector<Value>* kept) {
    // Each row calls generate_field_value with the shared GenerationState, which wrappers,
    // uniqueness and sequences read. When `kept` is given, every generated value is also stored in
    // row order so derived columns can read row i later. The first failure aborts the column.
    CellColumn column(f.spec, f.name, cx.n);
    std::string arena;
    if (kept) kept->reserve(cx.n);
    for (std::size_t i = 0; i < cx.n; ++i) {
        Result<Value> v = generate_field_value(cx.rng, cx.locale, f.name, f.spec, cx.custom, cx.state);
        if (!v.ok()) return v.take_error();
        arena.clear();
        Result<Unit> r = column.append(store_value(*v, arena), arena);
        if (!r.ok()) return r.take_error();
        if (kept) kept->push_back(std::move(v).value());
    }
    return column.finish();
}

// Builtins with a numeric, boolean or struct type are drawn straight into typed buffers; every
// other builtin type writes text through its cell generator.
Result<arrow::Column> builtin_column(ColumnContext& cx, const SchemaField& f, SimpleType t) {
    VantrelRng& rng = cx.rng;
    const std::size_t n = cx.n;
    switch (t) {
        // Integers are drawn with bounds 0 and 100; vehicle years with bounds 1990 and 2025.
        case SimpleType::Int: return int64_column(n, [&] { return rng.draw_int_in<std::int64_t>(0, 100); });
        case SimpleType::VehicleYear:
            return int64_column(n, [&] { return rng.draw_int_in<std::int64_t>(1990, 2025); });
        case SimpleType::Float: return float64_column(n, [&] { return rng.draw_unit_float(); });
        case SimpleType::Latitude: return float64_column(n, [&] { return generate_latitude(rng); });
        case SimpleType::Longitude: return float64_column(n, [&] { return generate_longitude(rng); });
        case SimpleType::Boolean: return boolean_column(n, [&] { return rng.draw_unit_float() < 0.5; });
        case SimpleType::Coordinate: {
            arrow::Float64Builder lat(n), lng(n);
            double* la = lat.append_n(n);
            double* lo = lng.append_n(n);
            // Latitude and longitude are drawn alternately per row, which fixes the sequence of
            // generator draws for a given seed.
            for (std::size_t i = 0; i < n; ++i) {
                la[i] = generate_latitude(rng);
                lo[i] = generate_longitude(rng);
            }
            std::vector<arrow::Column> children;
            children.push_back(lat.finish());
            children.push_back(lng.finish());
            return all_valid_struct(n, std::move(children));
        }
        case SimpleType::RgbColor: {
            const CellGen gen = simple_type_info(t).gen;  // present: validation refuses types without one
            arrow::UInt8Builder r(n), g(n), b(n);
            std::uint8_t* rs = r.append_n(n);
            std::uint8_t* gs = g.append_n(n);
            std::uint8_t* bs = b.append_n(n);
            std::string unused;
            Cell c;
            // The generator fills the reused cell c on each call; only its rgb part is copied out,
            // and `unused` is the text output it does not need for this type.
            for (std::size_t i = 0; i < n; ++i) {
                gen(rng, cx.locale, cx.data, unused, c);
                rs[i] = c.rgb.r;
                gs[i] = c.rgb.g;
                bs[i] = c.rgb.b;
            }
            std::vector<arrow::Column> children;
            children.push_back(r.finish());
            children.push_back(g.finish());
            children.push_back(b.finish());
            return all_valid_struct(n, std::move(children));
        }
        default: {
            const CellGen gen = simple_type_info(t).gen;
            Cell c;
            // The generator appends each value's text to the block that fill hands it; c is a
            // scratch cell reused across rows.
            return text_column(n, f.name, [&](std::string& out) { gen(rng, cx.locale, cx.data, out, c); });
        }
    }
}

// Fast path for one field without state: each spec kind is drawn straight into its column type.
// Wrapped specs, sequences and datetime sequences need GenerationState or nulls and go through the
// per-value path instead.
Result<arrow::Column> direct_column(ColumnContext& cx, const SchemaField& f) {
    const FieldSpec& s = f.spec;
    VantrelRng& rng = cx.rng;
    const std::size_t n = cx.n;
    if (s.is<spec::Nullable>() || s.is<spec::Unique>() || s.is<spec::Sequence>() || s.is<spec::DatetimeSeq>()) {
        return stateful_column(cx, f, nullptr);
    }
    if (const auto* x = s.get<spec::IntRange>()) {
        // The sampler is built and checked once per column, so an invalid range or distribution
        // fails before any value is drawn.
        Result<IntSampler> smp = IntSampler::make(x->min, x->max, x->distribution);
        if (!smp.ok()) return smp.take_error();
        const IntSampler sampler = *smp;
        return int64_column(n, [&] { return sampler.sample(rng); });
    }
    if (const auto* x = s.get<spec::FloatRange>()) {
        Result<FloatSampler> smp = FloatSampler::make(x->distribution, x->min, x->max);
        if (!smp.ok()) return smp.take_error();
        const FloatSampler sampler = *smp;
        return float64_column(n, [&] { return sampler.sample(rng); });
    }
    if (const auto* x = s.get<spec::BooleanWithProbability>()) {
        const double p = x->probability;
        // Written as a negated range test so a NaN probability is refused too: p = 1.5 or NaN
        // gives a ProbabilityError.
        if (!(p >= 0.0 && p <= 1.0)) return to_error(ProbabilityError{p});
        return boolean_column(n, [&] { return rng.draw_bool(p); });
    }
    if (const auto t = builtin_type(s)) return builtin_column(cx, f, *t);
    if (const auto* x = s.get<spec::Choice>()) {
        const std::vector<std::string>& options = x->options;
        return text_column(n, f.name, [&](std::string& out) { out.append(options[rng.choose_index(options.size())]); });
    }
    if (const auto* x = s.get<spec::Custom>()) {
        // A name that is not registered fails the whole column before any value is drawn.
        const CustomProvider* p = cx.custom.find(x->name);
        if (!p) return message("Custom provider '" + x->name + "' not found");
        return text_column(n, f.name, [&](std::string& out) { out.append(p->draw(rng)); });
    }
    if (const auto* x = s.get<spec::DateRange>()) {
        // With no rows the range is not checked at all, so a bad date range only fails when at
        // least one row is asked for.
        if (n == 0) return text_column(0, f.name, [](std::string&) {});
        Result<std::pair<DayNumber, DayNumber>> range = validate_date_range(x->start, x->end);
        if (!range.ok()) return range.take_error();
        const auto [first, last] = *range;
        return text_column(n, f.name, [&](std::string& out) { append_random_date(rng, first, last, out); });
    }
    // Everything else draws a whole value, which may fail.
    arrow::Utf8Builder b(n);
    // Reused across rows; each value is turned into its string form and appended as text.
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        Result<Value> v = generate_value_with_custom(rng, cx.locale, s, cx.custom);
        if (!v.ok()) return v.take_error();
        text.clear();
        v->append_string(text);
        b.append(text);
    }
    return b.finish(f.name);
}

// Builds a derived column as text from values its sources kept earlier. For each row it peels
// Nullable layers, each of which may make the entry null, then calls derive_value on the sources'
// values at that row.
Result<arrow::Column> derived_column(ColumnContext& cx, const SchemaField& f, const Schema& schema,
                                     const std::vector<std::vector<Value>>& kept, const std::vector<bool>& has_kept) {
    arrow::Utf8Builder b(cx.n);
    std::vector<Value> sources;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < cx.n; ++i) {
        const FieldSpec* s = &f.spec;
        bool null = false;
        for (;;) {
            if (const auto* nl = s->get<spec::Nullable>()) {
                const double p = nl->null_probability;
                if (!(p >= 0.0 && p <= 1.0)) return to_error(ProbabilityError{p});
                // Probabilities of exactly 0 or 1 decide without a draw, so such layers consume
                // nothing from the generator; otherwise one draw is made per layer per row.
                if (p == 1.0 || (p != 0.0 && cx.rng.draw_unit_float() < p)) {
                    null = true;
                    break;
                }
                s = &*nl->inner;
            } else if (s->is<spec::Derive>()) {
                break;
            } else {
                return message(field_message(f.name, "expected derive spec, got " + s->render()));
            }
        }
        if (null) {
            b.append_null();
            continue;
        }
        const auto& d = *s->get<spec::Derive>();
        sources.resize(d.sources.size());
        for (std::size_t k = 0; k < d.sources.size(); ++k) {
            const auto at = schema.find(d.sources[k]);
            // A source must be in the schema and must have been kept; a source that is itself
            // derived is never kept, so naming one gives this error.
            if (!at || !has_kept[*at]) {
                return message(field_message(f.name, "derive source '" + d.sources[k] + "' has no generated value"));
            }
            sources[k] = kept[*at][i];
        }
        const Value v = derive_value(cx.rng, d.kind, sources);
        // derive_value may return null, which becomes a null entry even when no Nullable layer was
        // drawn.
        if (v.is_null()) {
            b.append_null();
        } else {
            b.append(v.as_str());
        }
    }
    return b.finish(f.name);
}

}  // namespace

// Validates the schema before any draw. Columns are built in two passes: every non-derived field
// in schema order, then every derived field, which reads the values its sources kept. `columns` is
// sized up front so each derived column lands at its schema index.
Result<arrow::RecordBatch> generate_records_arrow_with_state(VantrelRng& rng, Locale locale, std::uint64_t n,
                                                             const Schema& schema, const CustomProviders& custom,
                                                             GenerationState& state) {
    Result<Unit> valid = validate_schema_with_custom(schema, custom);
    if (!valid.ok()) return valid.take_error();
    std::vector<arrow::Field> fields = arrow_fields(schema);
    const auto& sf = schema.fields();

    // Only the sources of derived fields keep their values past their own column.
    std::vector<bool> is_source(sf.size(), false);
    // Marks every field named as a source by some derived field, whatever wrappers surround the
    // derive spec; names the schema cannot find are skipped.
    for (const SchemaField& f : sf) {
        if (const auto* d = f.spec.innermost().get<spec::Derive>()) {
            for (const std::string& src : d->sources) {
                if (const auto at = schema.find(src)) is_source[*at] = true;
            }
        }
    }

    ColumnContext cx{rng, locale, locale_data(locale), custom, state, static_cast<std::size_t>(n)};
    std::vector<arrow::Column> columns(sf.size());
    std::vector<std::vector<Value>> kept(sf.size());
    std::vector<bool> has_kept(sf.size(), false);
    for (std::size_t i = 0; i < sf.size(); ++i) {
        if (sf[i].spec.innermost().is<spec::Derive>()) continue;
        // Sources always take the per-value path so their values can be kept, even when their spec
        // would allow the direct path.
        Result<arrow::Column> c = is_source[i] ? stateful_column(cx, sf[i], &kept[i]) : direct_column(cx, sf[i]);
        if (!c.ok()) return c.take_error();
        has_kept[i] = is_source[i];
        columns[i] = std::move(c).value();
    }
    for (std::size_t i = 0; i < sf.size(); ++i) {
        if (!sf[i].spec.innermost().is<spec::Derive>()) continue;
        Result<arrow::Column> c = derived_column(cx, sf[i], schema, kept, has_kept);
        if (!c.ok()) return c.take_error();
        columns[i] = std::move(c).value();
    }
    // The kept values are no longer needed once derived columns are built, so their memory is
    // freed before the batch is assembled.
    kept.clear();
    return arrow::make_record_batch(std::move(fields), std::move(columns));
}

Result<arrow::RecordBatch> generate_records_arrow_with_custom(VantrelRng& rng, Locale locale,
                                                              std::uint64_t n, const Schema& schema,
                                                              const CustomProviders& custom) {
    // A fresh state sized for n rows, so uniqueness and sequences start anew on every call.
    GenerationState state(n);
    return generate_records_arrow_with_state(rng, locale, n, schema, custom, state);
}

namespace {

// Message like "expected Int for field 'age', got " followed by the rendered cell.
Error expected(std::string_view kind, std::string_view field, const Cell& c, const std::string& arena) {
    return message("expected " + std::string(kind) + " for field '" + std::string(field) + "', got " +
                   cell_value(c, arena).render());
}

// How a row-major column is read back: by the field's own (outermost) spec.
enum class RowColumn : std::uint8_t { Int, Float, Bool, Rgb, Coordinate, Wrapped, Derived, Text };

// Judges the outermost spec, unlike field_spec_to_arrow_type: a Nullable IntRange is Wrapped here,
// so its cells, nulls included, go through CellColumn, which still builds Int64 from the innermost
// spec. Specs not listed fall to Text.
RowColumn row_column_kind(const FieldSpec& s) {
    if (s.is<spec::IntRange>() || s.is<spec::Sequence>()) return RowColumn::Int;
    if (s.is<spec::FloatRange>()) return RowColumn::Float;
    if (s.is<spec::BooleanWithProbability>()) return RowColumn::Bool;
    if (s.is<spec::Nullable>() || s.is<spec::Unique>()) return RowColumn::Wrapped;
    if (s.is<spec::Derive>()) return RowColumn::Derived;
    if (const auto t = builtin_type(s)) {
        switch (*t) {
            case SimpleType::Int:
            case SimpleType::VehicleYear: return RowColumn::Int;
            case SimpleType::Float:
            case SimpleType::Latitude:
            case SimpleType::Longitude: return RowColumn::Float;
            case SimpleType::Boolean: return RowColumn::Bool;
            case SimpleType::RgbColor: return RowColumn::Rgb;
            case SimpleType::Coordinate: return RowColumn::Coordinate;
            default: break;
        }
    }
    return RowColumn::Text;
}

// Reads column `col` of every row into one Arrow column. Int, Float and Bool columns accept only
// cells of exactly that kind, so a Null cell there is an error.
Result<arrow::Column> column_from_rows(const RowBlock& rows, std::size_t col, const SchemaField& f) {
    const std::size_t n = rows.rows();
    const std::string& arena = rows.arena();
    switch (row_column_kind(f.spec)) {
        case RowColumn::Int: {
            arrow::Int64Builder b(n);
            for (std::size_t r = 0; r < n; ++r) {
                const Cell& c = rows.cell(r, col);
                if (c.kind != ValueKind::Int) return expected("Int", f.name, c, arena);
                b.append(c.i);
            }
            return b.finish();
        }
        case RowColumn::Float: {
            arrow::Float64Builder b(n);
            for (std::size_t r = 0; r < n; ++r) {
                const Cell& c = rows.cell(r, col);
                if (c.kind != ValueKind::Float) return expected("Float", f.name, c, arena);
                b.append(c.f);
            }
            return b.finish();
        }
        case RowColumn::Bool: {
            arrow::BooleanBuilder b(n);
            for (std::size_t r = 0; r < n; ++r) {
                const Cell& c = rows.cell(r, col);
                if (c.kind != ValueKind::Bool) return expected("Bool", f.name, c, arena);
                b.append(c.b);
            }
            return b.finish();
        }
        case RowColumn::Rgb:
        case RowColumn::Coordinate: {
            // Every cell's kind is checked before anything is built, then the fallthrough hands
            // the column to CellColumn, which builds the struct.
            const bool rgb = row_column_kind(f.spec) == RowColumn::Rgb;
            for (std::size_t r = 0; r < n; ++r) {
                const Cell& c = rows.cell(r, col);
                if (rgb && c.kind != ValueKind::Tuple3U8) return expected("Tuple3U8", f.name, c, arena);
                if (!rgb && c.kind != ValueKind::Tuple2F64) return expected("Tuple2F64", f.name, c, arena);
            }
            [[fallthrough]];
        }
        case RowColumn::Wrapped: {
            CellColumn column(f.spec, f.name, n);
            for (std::size_t r = 0; r < n; ++r) {
                Result<Unit> a = column.append(rows.cell(r, col), arena);
                if (!a.ok()) return a.take_error();
            }
            return column.finish();
        }
        case RowColumn::Derived:
        case RowColumn::Text: {
            arrow::Utf8Builder b(n);
            std::string scratch;
            // Only derived columns turn Null cells into null entries; text columns hand every
            // non-string cell to append_cell_text.
            const bool derived = row_column_kind(f.spec) == RowColumn::Derived;
            for (std::size_t r = 0; r < n; ++r) {
                const Cell& c = rows.cell(r, col);
                if (derived && c.kind == ValueKind::Null) {
                    b.append_null();
                } else if (c.kind == ValueKind::String) {
                    b.append(c.view(arena));
                } else {
                    scratch.clear();
                    append_cell_text(c, arena, scratch);
                    b.append(scratch);
                }
            }
            return b.finish(f.name);
        }
    }
    // Reached only if the switch matched no case, which needs a value outside the enum's named
    // kinds.
    return message("unreachable column kind");
}

}  // namespace

Result<arrow::RecordBatch> records_to_record_batch(const RowBlock& rows, const Schema& schema) {
    std::vector<arrow::Field> fields = arrow_fields(schema);
    // Checked before any column is read, e.g. "rows hold 3 fields but the schema has 4".
    if (rows.width() != schema.size()) {
        return message("rows hold " + std::to_string(rows.width()) + " fields but the schema has " +
                       std::to_string(schema.size()));
    }
    std::vector<arrow::Column> columns;
    columns.reserve(schema.size());
    for (std::size_t i = 0; i < schema.size(); ++i) {
        // Column i is read with field i's spec, so the columns line up with the fields built
        // above.
        Result<arrow::Column> c = column_from_rows(rows, i, schema.fields()[i]);
        if (!c.ok()) return c.take_error();
        columns.push_back(std::move(c).value());
    }
    return arrow::make_record_batch(std::move(fields), std::move(columns));
}

}  // namespace vantrel
