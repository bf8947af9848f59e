// Text forms of values and cells.
#include "records/value.hpp"

#include <charconv>
#include <cstdio>

#include "core/error.hpp"

namespace vantrel {

// Default construction holds the NullValue alternative, so this is kind Null. It is a
// namespace-scope const, so references to it stay valid for the whole program.
const Value NULL_VALUE{};

// 24 bytes hold the longest int64 text, -9223372036854775808 at 20 characters, so to_chars cannot
// run short of room and its ptr always marks the end of the digits.
void append_int(std::string& out, std::int64_t v) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}

namespace {

// Widening to int64 prints the byte as a decimal number, 0 to 255, and never as a character.
void append_u8(std::string& out, std::uint8_t v) { append_int(out, v); }

// Written as "(r, g, b)", e.g. Rgb{255, 0, 16} becomes "(255, 0, 16)".
void append_rgb(std::string& out, Rgb c) {
    out.push_back('(');
    append_u8(out, c.r);
    out.append(", ");
    append_u8(out, c.g);
    out.append(", ");
    append_u8(out, c.b);
    out.push_back(')');
}

// Same bracketed shape as the colour form, with each coordinate in append_float's text.
void append_latlon(std::string& out, LatLon c) {
    out.push_back('(');
    append_float(out, c.lat);
    out.append(", ");
    append_float(out, c.lon);
    out.push_back(')');
}

}  // namespace

// A Null appends nothing, so its canonical text is the empty string. Bools are lowercase words.
void Value::append_string(std::string& out) const {
    switch (kind()) {
        case ValueKind::String: out.append(as_str()); break;
        case ValueKind::Int: append_int(out, as_int()); break;
        case ValueKind::Float: append_float(out, as_float()); break;
        case ValueKind::Tuple3U8: append_rgb(out, as_rgb()); break;
        case ValueKind::Tuple2F64: append_latlon(out, as_coordinate()); break;
        case ValueKind::Bool: out.append(as_bool() ? "true" : "false"); break;
        case ValueKind::Null: break;
    }
}

std::string Value::as_string() const {
    std::string s;
    append_string(s);
    return s;
}

void append_quoted(std::string& out, std::string_view s) {
    out.push_back('"');
    for (unsigned char c : s) {
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\0': out.append("\\0"); break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[12];
                    std::snprintf(buf, sizeof buf, "\\u{%x}", c);
                    out.append(buf);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

// Only the text appended from `at` on is inspected, so whatever out already held cannot hide or
// supply a '.'. A text of "3" becomes "3.0", while "NaN", "inf" and "-inf" stay as they are.
void append_debug_float(std::string& out, double v) {
    const std::size_t at = out.size();
    append_float(out, v);
    const std::string_view s(out.data() + at, out.size() - at);
    if (s != "NaN" && s != "inf" && s != "-inf" && s.find('.') == std::string_view::npos) out.append(".0");
}

// Unlike the canonical text, floats here always show a fractional part, strings are quoted and
// escaped, and every kind is wrapped in its kind name. For example, a coordinate (1, 2.5) renders
// as Tuple2F64(1.0, 2.5).
std::string Value::render() const {
    std::string s;
    switch (kind()) {
        case ValueKind::String: s = "String("; append_quoted(s, as_str()); s += ')'; break;
        case ValueKind::Int: s = "Int("; append_int(s, as_int()); s += ')'; break;
        case ValueKind::Float: s = "Float("; append_debug_float(s, as_float()); s += ')'; break;
        case ValueKind::Tuple3U8: {
            const Rgb c = as_rgb();
            s = "Tuple3U8(";
            append_u8(s, c.r);
            s += ", ";
            append_u8(s, c.g);
            s += ", ";
            append_u8(s, c.b);
            s += ')';
            break;
        }
        case ValueKind::Tuple2F64: {
            const LatLon c = as_coordinate();
            s = "Tuple2F64(";
            append_debug_float(s, c.lat);
            s += ", ";
            append_debug_float(s, c.lon);
            s += ')';
            break;
        }
        case ValueKind::Bool: s = as_bool() ? "Bool(true)" : "Bool(false)"; break;
        case ValueKind::Null: s = "Null"; break;
    }
    return s;
}

// Mirrors Value::append_string case by case, so a stored cell's text equals the text of the Value
// it came from. Strings are read from the arena at the cell's offset and length.
void append_cell_text(const Cell& c, const std::string& arena, std::string& out) {
    switch (c.kind) {
        case ValueKind::String: out.append(c.view(arena)); break;
        case ValueKind::Int: append_int(out, c.i); break;
        case ValueKind::Float: append_float(out, c.f); break;
        case ValueKind::Tuple3U8: append_rgb(out, c.rgb); break;
        case ValueKind::Tuple2F64: append_latlon(out, c.ll); break;
        case ValueKind::Bool: out.append(c.b ? "true" : "false"); break;
        case ValueKind::Null: break;
    }
}

// String text is copied out of the arena, so the returned Value stays valid after the arena grows
// or is cleared.
Value cell_value(const Cell& c, const std::string& arena) {
    switch (c.kind) {
        case ValueKind::String: return Value::string(std::string(c.view(arena)));
        case ValueKind::Int: return Value::integer(c.i);
        case ValueKind::Float: return Value::real(c.f);
        case ValueKind::Tuple3U8: return Value::rgb(c.rgb);
        case ValueKind::Tuple2F64: return Value::coordinate(c.ll);
        case ValueKind::Bool: return Value::boolean(c.b);
        case ValueKind::Null: break;
    }
    return Value::null();
}

// The offset is taken before appending. With an arena of "ab", storing "xyz" gives offset 2 and
// length 3. Cells keep offsets rather than pointers, so they stay valid when the arena
// reallocates.
Cell store_value(const Value& v, std::string& arena) {
    switch (v.kind()) {
        case ValueKind::String: {
            const std::uint64_t at = arena.size();
            arena.append(v.as_str());
            return Cell::of_text(at, v.as_str().size());
        }
        case ValueKind::Int: return Cell::of_int(v.as_int());
        case ValueKind::Float: return Cell::of_float(v.as_float());
        case ValueKind::Tuple3U8: return Cell::of_rgb(v.as_rgb());
        case ValueKind::Tuple2F64: return Cell::of_coordinate(v.as_coordinate());
        case ValueKind::Bool: return Cell::of_bool(v.as_bool());
        // A Null value gets a default Cell, whose kind is already Null.
        case ValueKind::Null: break;
    }
    return Cell{};
}

}  // namespace vantrel
