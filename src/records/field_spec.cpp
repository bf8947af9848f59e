// The simple-type table, the schema map and the diagnostic rendering of specs.
#include "records/field_spec.hpp"

#include <algorithm>

#include "providers/address.hpp"
#include "providers/codes.hpp"
#include "providers/contact.hpp"
#include "providers/dates.hpp"
#include "providers/national_ids.hpp"
#include "providers/person.hpp"
#include "providers/primitives.hpp"
#include "providers/web.hpp"
#include "providers/network.hpp"
#include "providers/finance.hpp"
#include "providers/text.hpp"

namespace vantrel {

namespace {

using LocaleAppend = void (*)(VantrelRng&, const LocaleData&, std::string&);
using PlainAppend = void (*)(VantrelRng&, std::string&);

// Adapts a provider that appends locale-dependent text into a CellGen. The Locale argument is
// ignored and only the locale data is passed on. The cell records the offset where the new text
// starts and its length: with 10 bytes already in the arena and "Ann Lee" appended, the cell is
// text at offset 10 with length 7.
template <LocaleAppend Append>
void locale_text(VantrelRng& rng, Locale, const LocaleData& data, std::string& arena, Cell& out) {
    // The offset is taken before appending because the arena holds the text of many cells and each
    // cell refers to its bytes by offset, not by pointer.
    const std::size_t at = arena.size();
    Append(rng, data, arena);
    out = Cell::of_text(at, arena.size() - at);
}

// Same wrapping for providers that need neither the locale nor its data, such as UUIDs, hashes,
// network addresses and barcodes.
template <PlainAppend Append>
void plain_text(VantrelRng& rng, Locale, const LocaleData&, std::string& arena, Cell& out) {
    const std::size_t at = arena.size();
    Append(rng, arena);
    out = Cell::of_text(at, arena.size() - at);
}

using NationalAppend = void (*)(VantrelRng&, Locale, std::string&);

// Wraps providers that take the Locale value itself rather than its data; the table uses it for
// SSNs and license plates.
template <NationalAppend Append>
void national_text(VantrelRng& rng, Locale locale, const LocaleData&, std::string& arena, Cell& out) {
    const std::size_t at = arena.size();
    Append(rng, locale, arena);
    out = Cell::of_text(at, arena.size() - at);
}

// Forwards to locale_text with append_country; the country row of the table points here.
void country_text(VantrelRng& rng, Locale locale, const LocaleData& data, std::string& arena, Cell& out) {
    locale_text<append_country>(rng, locale, data, arena, out);
}

// Fixed window from 2000-01-01 through 2030-12-31, used by the bare date and datetime types only.
// DateRange and datetime_seq specs carry their own bounds and do not read it.
constexpr DayNumber kSimpleDateFirst = day_number(std::chrono::year{2000} / 1 / 1);
constexpr DayNumber kSimpleDateLast = day_number(std::chrono::year{2030} / 12 / 31);

void date_text(VantrelRng& rng, Locale, const LocaleData&, std::string& arena, Cell& out) {
    const std::size_t at = arena.size();
    append_random_date(rng, kSimpleDateFirst, kSimpleDateLast, arena);
    out = Cell::of_text(at, arena.size() - at);
}

// Same window as date; the time-of-day part and the format come from append_random_datetime.
void datetime_text(VantrelRng& rng, Locale, const LocaleData&, std::string& arena, Cell& out) {
    const std::size_t at = arena.size();
    append_random_datetime(rng, kSimpleDateFirst, kSimpleDateLast, arena);
    out = Cell::of_text(at, arena.size() - at);
}

// Bare sentence, paragraph and text types use fixed sizes: 10 for a sentence, 5 for a paragraph,
// and 50 to 200 for text. What each count measures is up to the provider.
void sentence_text(VantrelRng& rng, Locale, const LocaleData& data, std::string& arena, Cell& out) {
    const std::size_t at = arena.size();
    append_sentence(rng, data, 10, arena);
    out = Cell::of_text(at, arena.size() - at);
}
void paragraph_text(VantrelRng& rng, Locale, const LocaleData& data, std::string& arena, Cell& out) {
    const std::size_t at = arena.size();
    append_paragraph(rng, data, 5, arena);
    out = Cell::of_text(at, arena.size() - at);
}
void text_text(VantrelRng& rng, Locale, const LocaleData& data, std::string& arena, Cell& out) {
    const std::size_t at = arena.size();
    append_text(rng, data, 50, 200, arena);
    out = Cell::of_text(at, arena.size() - at);
}
// Stores the three components in a tuple cell with no arena text, matching the Tuple3U8 kind in
// the table.
void rgb_cell(VantrelRng& rng, Locale, const LocaleData&, std::string&, Cell& out) {
    const auto c = generate_rgb_color(rng);
    out = Cell::of_rgb(Rgb{c[0], c[1], c[2]});
}

// The bare int type always draws from 0 to 100; any other range needs an IntRange spec.
void int_cell(VantrelRng& rng, Locale, const LocaleData&, std::string&, Cell& out) {
    out = Cell::of_int(rng.draw_int_in<std::int64_t>(0, 100));
}
void vehicle_year_cell(VantrelRng& rng, Locale, const LocaleData&, std::string&, Cell& out) {
    // The range of years is the provider's own.
    out = Cell::of_int(generate_vehicle_year(rng));
}
void float_cell(VantrelRng& rng, Locale, const LocaleData&, std::string&, Cell& out) {
    // A plain draw from the RNG's unit-float source, with no scaling.
    out = Cell::of_float(rng.draw_unit_float());
}
void latitude_cell(VantrelRng& rng, Locale, const LocaleData&, std::string&, Cell& out) {
    out = Cell::of_float(generate_latitude(rng));
}
void longitude_cell(VantrelRng& rng, Locale, const LocaleData&, std::string&, Cell& out) {
    out = Cell::of_float(generate_longitude(rng));
}
// Latitude and longitude come from one provider call and are stored together as a single Tuple2F64
// cell.
void coordinate_cell(VantrelRng& rng, Locale, const LocaleData&, std::string&, Cell& out) {
    const auto [lat, lon] = generate_coordinate(rng);
    out = Cell::of_coordinate(LatLon{lat, lon});
}
void boolean_cell(VantrelRng& rng, Locale, const LocaleData&, std::string&, Cell& out) {
    // True when the unit draw is below 0.5, so both outcomes are about equally likely.
    out = Cell::of_bool(rng.draw_unit_float() < 0.5);
}

using K = ValueKind;

// Types whose provider family is not in this build have no generator and are refused.
const std::array<SimpleTypeInfo, kSimpleTypeCount> kSimpleTypes{{
    {"name", "Name", K::String, &locale_text<append_name>},
    {"first_name", "FirstName", K::String, &locale_text<append_first_name>},
    {"last_name", "LastName", K::String, &locale_text<append_last_name>},
    {"email", "Email", K::String, &locale_text<append_email>},
    {"safe_email", "SafeEmail", K::String, &locale_text<append_safe_email>},
    {"free_email", "FreeEmail", K::String, &locale_text<append_free_email>},
    {"phone", "Phone", K::String, &locale_text<append_phone_number>},
    {"uuid", "Uuid", K::String, &plain_text<append_uuid>},
    {"int", "Int", K::Int, &int_cell},
    {"float", "Float", K::Float, &float_cell},
    {"date", "Date", K::String, &date_text},
    {"datetime", "DateTime", K::String, &datetime_text},
    {"street_address", "StreetAddress", K::String, &locale_text<append_street_address>},
    {"city", "City", K::String, &locale_text<append_city>},
    {"state", "State", K::String, &locale_text<append_state>},
    {"country", "Country", K::String, &country_text},
    {"zip_code", "ZipCode", K::String, &locale_text<append_zip_code>},
    {"address", "Address", K::String, &locale_text<append_address>},
    {"company", "Company", K::String, &locale_text<append_company>},
    {"job", "Job", K::String, &locale_text<append_job>},
    {"catch_phrase", "CatchPhrase", K::String, &locale_text<append_catch_phrase>},
    {"url", "Url", K::String, &plain_text<append_url>},
    {"domain_name", "DomainName", K::String, &plain_text<append_domain_name>},
    {"ipv4", "Ipv4", K::String, &plain_text<append_ipv4>},
    {"ipv6", "Ipv6", K::String, &plain_text<append_ipv6>},
    {"mac_address", "MacAddress", K::String, &plain_text<append_mac_address>},
    {"credit_card", "CreditCard", K::String, &plain_text<append_credit_card>},
    {"iban", "Iban", K::String, &plain_text<append_iban>},
    {"sentence", "Sentence", K::String, &sentence_text},
    {"paragraph", "Paragraph", K::String, &paragraph_text},
    {"color", "Color", K::String, &locale_text<append_color>},
    {"hex_color", "HexColor", K::String, &plain_text<append_hex_color>},
    {"rgb_color", "RgbColor", K::Tuple3U8, &rgb_cell},
    {"md5", "Md5", K::String, &plain_text<append_md5>},
    {"sha256", "Sha256", K::String, &plain_text<append_sha256>},
    {"latitude", "Latitude", K::Float, &latitude_cell},
    {"longitude", "Longitude", K::Float, &longitude_cell},
    {"coordinate", "Coordinate", K::Tuple2F64, &coordinate_cell},
    {"boolean", "Boolean", K::Bool, &boolean_cell},
    {"ssn", "Ssn", K::String, &national_text<append_ssn>},
    {"file_name", "FileName", K::String, &plain_text<append_file_name>},
    {"file_extension", "FileExtension", K::String, &plain_text<append_file_extension>},
    {"mime_type", "MimeType", K::String, &plain_text<append_mime_type>},
    {"file_path", "FilePath", K::String, &plain_text<append_file_path>},
    {"license_plate", "LicensePlate", K::String, &national_text<append_license_plate>},
    {"vehicle_make", "VehicleMake", K::String, &plain_text<append_vehicle_make>},
    {"vehicle_model", "VehicleModel", K::String, &plain_text<append_vehicle_model>},
    {"vehicle_year", "VehicleYear", K::Int, &vehicle_year_cell},
    {"vin", "Vin", K::String, &plain_text<append_vin>},
    {"ean13", "Ean13", K::String, &plain_text<append_ean13>},
    {"ean8", "Ean8", K::String, &plain_text<append_ean8>},
    {"upc_a", "UpcA", K::String, &plain_text<append_upc_a>},
    {"upc_e", "UpcE", K::String, &plain_text<append_upc_e>},
    {"isbn10", "Isbn10", K::String, &plain_text<append_isbn10>},
    {"isbn13", "Isbn13", K::String, &plain_text<append_isbn13>},
    {"product_name", "ProductName", K::String, &plain_text<append_product_name>},
    {"product_category", "ProductCategory", K::String, &plain_text<append_product_category>},
    {"department", "Department", K::String, &plain_text<append_department>},
    {"product_material", "ProductMaterial", K::String, &plain_text<append_product_material>},
    {"url_path", "UrlPath", K::String, &plain_text<append_url_path>},
    {"url_slug", "UrlSlug", K::String, &plain_text<append_url_slug>},
    {"query_string", "QueryString", K::String, &plain_text<append_query_string>},
    {"text", "Text", K::String, &text_text},
}};

// Positional name table for DeriveKind: entry i is the kind whose value is i, so this order must
// match the enum. kDeriveVariants gives the rendered names in the same order.
constexpr std::array<std::string_view, 5> kDeriveNames{"email", "safe_email", "free_email", "username", "full_name"};
constexpr std::array<std::string_view, 5> kDeriveVariants{"Email", "SafeEmail", "FreeEmail", "Username", "FullName"};

// Merges several lambdas into one callable that has all their call operators, so the std::visit in
// render can pick one lambda per variant alternative.
template <class... Fs>
struct Overload : Fs... {
    using Fs::operator()...;
};

// Writes the items as a bracketed, comma-separated list, each quoted by append_quoted, such as
// ["a", "b"]. An empty vector gives [].
void render_list(std::string& out, const std::vector<std::string>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        append_quoted(out, items[i]);
    }
    out += ']';
}

}  // namespace

// Exposes the table; simple_type_info indexes it by enum value.
const std::array<SimpleTypeInfo, kSimpleTypeCount>& simple_types() { return kSimpleTypes; }

// Linear search over the table. The index of the match is cast straight to SimpleType, which is
// correct only while the table rows stay in the same order as the enum. Returns nullopt for names
// with no row, such as "sequence".
std::optional<SimpleType> find_simple_type(std::string_view name) {
    for (std::size_t i = 0; i < kSimpleTypes.size(); ++i) {
        if (kSimpleTypes[i].schema_name == name) return static_cast<SimpleType>(i);
    }
    return std::nullopt;
}

// Same positional mapping as find_simple_type, searched against kDeriveNames.
std::optional<DeriveKind> find_derive_kind(std::string_view name) {
    for (std::size_t i = 0; i < kDeriveNames.size(); ++i) {
        if (kDeriveNames[i] == name) return static_cast<DeriveKind>(i);
    }
    return std::nullopt;
}

// k must be a declared DeriveKind, because its value indexes the array directly.
std::string_view derive_kind_variant_name(DeriveKind k) { return kDeriveVariants[static_cast<std::size_t>(k)]; }

// The spec lives on the heap, which lets FieldSpec contain itself through Nullable and Unique.
BoxedSpec::BoxedSpec(FieldSpec spec) : p_(std::make_unique<FieldSpec>(std::move(spec))) {}
// A copy allocates a new FieldSpec and copies the whole nested spec, so two copies never share an
// inner spec.
BoxedSpec::BoxedSpec(const BoxedSpec& o) : p_(std::make_unique<FieldSpec>(*o.p_)) {}
BoxedSpec& BoxedSpec::operator=(const BoxedSpec& o) {
    // Skips self-assignment; otherwise a freshly copied spec replaces the owned one.
    if (this != &o) p_ = std::make_unique<FieldSpec>(*o.p_);
    return *this;
}
BoxedSpec::~BoxedSpec() = default;

// Follows any chain of Nullable and Unique wrappers, in any order and to any depth, and returns
// the first spec that is neither. A spec with no wrapper returns itself. Validation uses this to
// reach Custom, Derive and Text cores.
const FieldSpec& FieldSpec::innermost() const {
    const FieldSpec* s = this;
    for (;;) {
        if (const auto* n = s->get<spec::Nullable>()) {
            s = &*n->inner;
        } else if (const auto* u = s->get<spec::Unique>()) {
            s = &*u->inner;
        } else {
            return *s;
        }
    }
}

// Convenience overload that renders into a fresh string.
std::string FieldSpec::render() const {
    std::string s;
    render(s);
    return s;
}

// Has one lambda per alternative. Strings go through append_quoted, floats through
// append_debug_float, and the Text counts through std::to_string. Builtin writes only its variant
// name, with no parentheses or payload.
void FieldSpec::render(std::string& out) const {
    std::visit(Overload{
                   [&](const spec::Simple& x) {
                       out += "Simple(";
                       append_quoted(out, x.name);
                       out += ')';
                   },
                   [&](const spec::IntRange& x) {
                       out += "IntRange { min: ";
                       append_int(out, x.min);
                       out += ", max: ";
                       append_int(out, x.max);
                       out += ", distribution: ";
                       render_distribution(out, x.distribution);
                       out += " }";
                   },
                   [&](const spec::FloatRange& x) {
                       out += "FloatRange { min: ";
                       append_debug_float(out, x.min);
                       out += ", max: ";
                       append_debug_float(out, x.max);
                       out += ", distribution: ";
                       render_distribution(out, x.distribution);
                       out += " }";
                   },
                   [&](const spec::Text& x) {
                       out += "Text { min_chars: " + std::to_string(x.min_chars) +
                              ", max_chars: " + std::to_string(x.max_chars) + " }";
                   },
                   [&](const spec::DateRange& x) {
                       out += "DateRange { start: ";
                       append_quoted(out, x.start);
                       out += ", end: ";
                       append_quoted(out, x.end);
                       out += " }";
                   },
                   [&](const spec::Choice& x) {
                       out += "Choice(";
                       render_list(out, x.options);
                       out += ')';
                   },
                   [&](const spec::WeightedChoice& x) {
                       // Each option renders as a parenthesised pair of its quoted text and its
                       // weight; weights a:3 and b:1 give a list like [("a", 3), ("b", 1)] inside
                       // WeightedChoice(...).
                       out += "WeightedChoice([";
                       for (std::size_t i = 0; i < x.options.size(); ++i) {
                           if (i) out += ", ";
                           out += '(';
                           append_quoted(out, x.options[i].first);
                           out += ", " + std::to_string(x.options[i].second) + ')';
                       }
                       out += "])";
                   },
                   [&](const spec::Nullable& x) {
                       out += "Nullable { inner: ";
                       // Recurses through the BoxedSpec, so the nesting depth of the output equals
                       // the number of nested wrappers.
                       x.inner->render(out);
                       out += ", null_probability: ";
                       append_debug_float(out, x.null_probability);
                       out += " }";
                   },
                   [&](const spec::Unique& x) {
                       out += "Unique(";
                       x.inner->render(out);
                       out += ')';
                   },
                   [&](const spec::Builtin& x) { out += simple_type_info(x.type).variant_name; },
                   [&](const spec::BooleanWithProbability& x) {
                       out += "BooleanWithProbability(";
                       append_debug_float(out, x.probability);
                       out += ')';
                   },
                   [&](const spec::Sequence& x) {
                       out += "Sequence { start: ";
                       append_int(out, x.start);
                       out += " }";
                   },
                   [&](const spec::DatetimeSeq& x) {
                       out += "DatetimeSeq { start: ";
                       append_quoted(out, x.start);
                       out += ", min_increment: ";
                       append_int(out, x.min_increment);
                       out += ", max_increment: ";
                       append_int(out, x.max_increment);
                       out += " }";
                   },
                   [&](const spec::Custom& x) {
                       out += "Custom(";
                       append_quoted(out, x.name);
                       out += ')';
                   },
                   [&](const spec::Derive& x) {
                       out += "Derive { kind: ";
                       // Writes the variant name of the kind, such as FreeEmail, then the source
                       // field names as a quoted list.
                       out += derive_kind_variant_name(x.kind);
                       out += ", sources: ";
                       render_list(out, x.sources);
                       out += " }";
                   },
               },
               v);
}

// A binary search for the first field not less than the name keeps fields_ sorted in byte order.
// Inserting "b" into ["a", "c"] lands at position 1. An existing name keeps its position and only
// its spec is replaced, so a schema never holds the same name twice.
void Schema::insert(std::string name, FieldSpec spec) {
    auto it = std::lower_bound(fields_.begin(), fields_.end(), name,
                               [](const SchemaField& f, const std::string& n) { return f.name < n; });
    if (it != fields_.end() && it->name == name) {
        it->spec = std::move(spec);
        return;
    }
    fields_.insert(it, SchemaField{std::move(name), std::move(spec)});
}

// Uses the same byte-order comparison as insert, done on string_view, which orders bytes as
// std::string does. The returned index is a position in fields(), and row generation uses it as
// the field's column.
std::optional<std::size_t> Schema::find(std::string_view name) const {
    auto it = std::lower_bound(fields_.begin(), fields_.end(), name,
                               [](const SchemaField& f, std::string_view n) { return std::string_view(f.name) < n; });
    if (it != fields_.end() && it->name == name) return static_cast<std::size_t>(it - fields_.begin());
    return std::nullopt;
}

// Builds a Value-class error whose text is the message with "Schema error: " in front.
Error schema_error(std::string_view message) {
    std::string s = "Schema error: ";
    s.append(message);
    return Error{ErrorClass::Value, std::move(s)};
}

// "sequence" is tested first because it has no table row. "text" is tested before the table so
// that it becomes Simple("text") rather than a Builtin of type Text.
Result<FieldSpec> parse_simple_type(std::string_view name) {
    if (name == "sequence") return make_spec(spec::Sequence{1});
    if (name == "text") return make_spec(spec::Simple{"text"});
    if (auto t = find_simple_type(name)) return make_spec(spec::Builtin{*t});
    return Error{ErrorClass::Value, "Unknown type: " + std::string(name)};
}

// Looks the name up, refuses types that have no generator, and runs the generator into a local
// arena. cell_value then turns the cell and the arena into a standalone Value. "sequence" fails
// here as an unknown name, since it has no table row.
Result<Value> generate_simple_value(VantrelRng& rng, Locale locale, std::string_view name) {
    const auto t = find_simple_type(name);
    if (!t) return Error{ErrorClass::Value, "Unknown type: " + std::string(name)};
    const SimpleTypeInfo& info = simple_type_info(*t);
    if (!info.gen) return Error{ErrorClass::Value, "type '" + std::string(name) + "' is not available in this build"};
    std::string arena;
    Cell c;
    info.gen(rng, locale, locale_data(locale), arena, c);
    return cell_value(c, arena);
}

}  // namespace vantrel
