// Generated field values: the owned Value, the compact Cell rows are stored in, and their text forms.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace vantrel {

// The kinds of value a field produces, in the order of Value's alternatives.
enum class ValueKind : std::uint8_t { String, Int, Float, Tuple3U8, Tuple2F64, Bool, Null };

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
struct LatLon {
    double lat, lon;
    friend bool operator==(const LatLon&, const LatLon&) = default;
};
struct NullValue {
    friend bool operator==(const NullValue&, const NullValue&) = default;
};

// One generated value, owning its text.
class Value {
public:
    using Storage = std::variant<std::string, std::int64_t, double, Rgb, LatLon, bool, NullValue>;

    Value() : v_(NullValue{}) {}
    static Value string(std::string s) { return Value(Storage(std::in_place_index<0>, std::move(s))); }
    static Value integer(std::int64_t v) { return Value(Storage(std::in_place_index<1>, v)); }
    static Value real(double v) { return Value(Storage(std::in_place_index<2>, v)); }
    static Value rgb(Rgb v) { return Value(Storage(std::in_place_index<3>, v)); }
    static Value coordinate(LatLon v) { return Value(Storage(std::in_place_index<4>, v)); }
    static Value boolean(bool v) { return Value(Storage(std::in_place_index<5>, v)); }
    static Value null() { return Value(); }

    ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
    bool is_null() const { return kind() == ValueKind::Null; }
    const Storage& storage() const { return v_; }
    const std::string& as_str() const { return std::get<0>(v_); }
    std::int64_t as_int() const { return std::get<1>(v_); }
    double as_float() const { return std::get<2>(v_); }
    Rgb as_rgb() const { return std::get<3>(v_); }
    LatLon as_coordinate() const { return std::get<4>(v_); }
    bool as_bool() const { return std::get<5>(v_); }

    // The canonical text: the uniqueness key, the input of derived fields and the CSV text.
    std::string as_string() const;
    void append_string(std::string& out) const;
    // The diagnostic form used inside error messages, e.g. Int(5), String("a"), Null.
    std::string render() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    explicit Value(Storage v) : v_(std::move(v)) {}
    Storage v_;
};

// The one shared null, for callers that need a reference to a null value.
extern const Value NULL_VALUE;

// A value as rows store it: no allocation, text kept in the row block's byte buffer.
struct Cell {
    ValueKind kind = ValueKind::Null;
    union {
        std::int64_t i;
        double f;
        bool b;
        Rgb rgb;
        LatLon ll;
        struct {
            std::uint64_t offset;
            std::uint64_t length;
        } text;
    };

    Cell() : i(0) {}
    static Cell of_int(std::int64_t v) { Cell c; c.kind = ValueKind::Int; c.i = v; return c; }
    static Cell of_float(double v) { Cell c; c.kind = ValueKind::Float; c.f = v; return c; }
    static Cell of_bool(bool v) { Cell c; c.kind = ValueKind::Bool; c.b = v; return c; }
    static Cell of_rgb(Rgb v) { Cell c; c.kind = ValueKind::Tuple3U8; c.rgb = v; return c; }
    static Cell of_coordinate(LatLon v) { Cell c; c.kind = ValueKind::Tuple2F64; c.ll = v; return c; }
    static Cell of_text(std::uint64_t offset, std::uint64_t length) {
        Cell c;
        c.kind = ValueKind::String;
        c.text = {offset, length};
        return c;
    }
    std::string_view view(const std::string& arena) const {
        return std::string_view(arena.data() + text.offset, static_cast<std::size_t>(text.length));
    }
};

// Canonical text of a cell whose strings live in `arena`, appended to out.
void append_cell_text(const Cell& c, const std::string& arena, std::string& out);
Value cell_value(const Cell& c, const std::string& arena);
// Adds a value to a row block's storage.
Cell store_value(const Value& v, std::string& arena);

// Decimal text of an integer, appended.
void append_int(std::string& out, std::int64_t v);
// A string in double quotes with backslash escapes, as diagnostics show strings.
void append_quoted(std::string& out, std::string_view s);
// A double with at least one fractional digit (1.0), as diagnostics show doubles.
void append_debug_float(std::string& out, double v);

}  // namespace vantrel
