// Field specifications, the schema (fields in byte order of their names) and the simple-type vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/error.hpp"
#include "core/rng.hpp"
#include "locale/locale.hpp"
#include "records/distributions.hpp"
#include "records/value.hpp"

namespace vantrel {

// The built-in generators without parameters, in declared order; Text is the bare name "text",
// which a schema holds as Simple("text") rather than as a unit of its own.
enum class SimpleType : std::uint8_t {
    Name, FirstName, LastName, Email, SafeEmail, FreeEmail, Phone, Uuid, Int, Float, Date, DateTime,
    StreetAddress, City, State, Country, ZipCode, Address, Company, Job, CatchPhrase, Url, DomainName, Ipv4,
    Ipv6, MacAddress, CreditCard, Iban, Sentence, Paragraph, Color, HexColor, RgbColor, Md5, Sha256, Latitude,
    Longitude, Coordinate, Boolean, Ssn, FileName, FileExtension, MimeType, FilePath, LicensePlate, VehicleMake,
    VehicleModel, VehicleYear, Vin, Ean13, Ean8, UpcA, UpcE, Isbn10, Isbn13, ProductName, ProductCategory,
    Department, ProductMaterial, UrlPath, UrlSlug, QueryString, Text,
};
inline constexpr std::size_t kUnitTypeCount = 62;
inline constexpr std::size_t kSimpleTypeCount = 63;

// One value of a built-in type, written as a cell: text is appended to `arena` and the cell
// records where it lies. Row and column generation share these functions.
using CellGen = void (*)(VantrelRng& rng, Locale locale, const LocaleData& data, std::string& arena, Cell& out);

struct SimpleTypeInfo {
    std::string_view schema_name;   // "first_name"
    std::string_view variant_name;  // "FirstName"
    ValueKind kind;
    CellGen gen;                    // nullptr while the type's provider family is not part of the build
};

const std::array<SimpleTypeInfo, kSimpleTypeCount>& simple_types();
inline const SimpleTypeInfo& simple_type_info(SimpleType t) { return simple_types()[static_cast<std::size_t>(t)]; }
// Exact, case-sensitive lookup among the 63 generator names ("sequence" is not one of them).
std::optional<SimpleType> find_simple_type(std::string_view name);

enum class DeriveKind : std::uint8_t { Email, SafeEmail, FreeEmail, Username, FullName };
std::optional<DeriveKind> find_derive_kind(std::string_view name);
std::string_view derive_kind_variant_name(DeriveKind k);

struct FieldSpec;

// An owned, deep-copied inner spec.
class BoxedSpec {
public:
    explicit BoxedSpec(FieldSpec spec);
    BoxedSpec(const BoxedSpec& o);
    BoxedSpec& operator=(const BoxedSpec& o);
    BoxedSpec(BoxedSpec&&) noexcept = default;
    BoxedSpec& operator=(BoxedSpec&&) noexcept = default;
    ~BoxedSpec();
    const FieldSpec& operator*() const { return *p_; }
    const FieldSpec* operator->() const { return p_.get(); }

private:
    std::unique_ptr<FieldSpec> p_;
};

namespace spec {
struct Simple { std::string name; };
struct IntRange { std::int64_t min; std::int64_t max; NumericDistribution distribution; };
struct FloatRange { double min; double max; NumericDistribution distribution; };
struct Text { std::uint64_t min_chars; std::uint64_t max_chars; };
struct DateRange { std::string start; std::string end; };
struct Choice { std::vector<std::string> options; };
struct WeightedChoice { std::vector<std::pair<std::string, std::uint64_t>> options; };
struct Nullable { BoxedSpec inner; double null_probability; };
struct Unique { BoxedSpec inner; };
struct Builtin { SimpleType type; };  // the unit variants
struct BooleanWithProbability { double probability; };
struct Sequence { std::int64_t start; };
struct DatetimeSeq { std::string start; std::int64_t min_increment; std::int64_t max_increment; };
struct Custom { std::string name; };
struct Derive { DeriveKind kind; std::vector<std::string> sources; };
}  // namespace spec

struct FieldSpec {
    using Variant = std::variant<spec::Simple, spec::IntRange, spec::FloatRange, spec::Text, spec::DateRange,
                                 spec::Choice, spec::WeightedChoice, spec::Nullable, spec::Unique, spec::Builtin,
                                 spec::BooleanWithProbability, spec::Sequence, spec::DatetimeSeq, spec::Custom,
                                 spec::Derive>;
    Variant v;

    template <class T>
    const T* get() const { return std::get_if<T>(&v); }
    template <class T>
    bool is() const { return std::holds_alternative<T>(v); }

    // The spec reached by stepping into Nullable and Unique wrappers.
    const FieldSpec& innermost() const;
    // Diagnostic form: Email, Int(5)-style payloads, Nullable { inner: Email, null_probability: 0.5 }.
    std::string render() const;
    void render(std::string& out) const;
};

template <class T>
FieldSpec make_spec(T&& t) {
    return FieldSpec{FieldSpec::Variant(std::forward<T>(t))};
}

// A parsed schema: at most kMaxSchemaFields fields in ascending byte order of their names.
inline constexpr std::size_t kMaxSchemaFields = 10'000;

struct SchemaField {
    std::string name;
    FieldSpec spec;
};

class Schema {
public:
    // Adds a field in its sorted place; a name already present gets the new spec.
    void insert(std::string name, FieldSpec spec);
    const std::vector<SchemaField>& fields() const { return fields_; }
    std::size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    // Position of a field, or nullopt.
    std::optional<std::size_t> find(std::string_view name) const;

private:
    std::vector<SchemaField> fields_;
};

// "Schema error: <message>".
Error schema_error(std::string_view message);

// The 64 bare names: "sequence" gives Sequence from 1, "text" gives Simple("text"), every other
// name its unit variant; otherwise the message "Unknown type: <name>".
Result<FieldSpec> parse_simple_type(std::string_view name);

// One value of a bare name given as text (Simple specs); "sequence" needs per-call state and is
// refused like an unknown name.
Result<Value> generate_simple_value(VantrelRng& rng, Locale locale, std::string_view name);

}  // namespace vantrel
