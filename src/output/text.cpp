// Text forms of records: CSV, JSON, SQL.
#include "output/text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/error.hpp"
#include "core/float_digits.hpp"

namespace vantrel {

namespace {

// Eight bytes at a time: a word has a byte equal to c exactly when (v - 1s) & ~v & 0x80s is nonzero
// for v = word ^ (c in every byte), and a byte below n (n <= 128) when (word - n in every byte) &
// ~word & 0x80s is (bytes are little or big end first alike: only whether any matches is asked).
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

constexpr std::uint64_t has_byte(std::uint64_t w, unsigned char c) {
    const std::uint64_t v = w ^ (kOnes * c);
    return (v - kOnes) & ~v & kHighs;
}

constexpr std::uint64_t has_byte_below(std::uint64_t w, unsigned char n) { return (w - kOnes * n) & ~w & kHighs; }

// True when pred is nonzero for a word of s. The last bytes of a text of eight or more are read as
// the word that ends with them; a shorter text is gathered into `pad` byte by byte, in registers
// (a word read back from a smaller copy would wait for the copy to reach memory).
template <class Pred>
bool any_word(std::string_view s, std::uint64_t pad, Pred&& pred) {
    const std::size_t n = s.size();
    if (n < 8) {
        std::uint64_t w = pad;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned shift = 8 * static_cast<unsigned>(i);
            w = (w & ~(std::uint64_t{0xFF} << shift)) | (std::uint64_t{static_cast<unsigned char>(s[i])} << shift);
        }
        return pred(w) != 0;
    }
    std::uint64_t w;
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&w, s.data() + i, 8);
        if (pred(w)) return true;
    }
    if (n % 8 == 0) return false;
    std::memcpy(&w, s.data() + n - 8, 8);
    return pred(w) != 0;
}

// Nonzero when a byte of the word needs the field quoted: comma, double quote, LF or CR (a zero
// byte needs nothing).
constexpr std::uint64_t csv_special(std::uint64_t w) {
    return has_byte(w, ',') | has_byte(w, '"') | has_byte(w, '\n') | has_byte(w, '\r');
}

// Control bytes, quotes and backslashes; the padding is spaces, which need nothing.
bool json_needs_escapes(std::string_view s) {
    return any_word(s, kOnes * ' ', [](std::uint64_t w) {
        return has_byte_below(w, 0x20) | has_byte(w, '"') | has_byte(w, '\\');
    });
}

// Appends to a string through a plain pointer: the string is grown ahead of the writing (its new
// bytes zeroed once, as resize does), and cut back to what was written when the sink goes away,
// also when an allocation fails on the way.
class RawSink {
public:
    explicit RawSink(std::string& out) : out_(out), used_(out.size()) {}
    RawSink(const RawSink&) = delete;
    RawSink& operator=(const RawSink&) = delete;
    ~RawSink() { out_.resize(used_); }

    // Room for at least n bytes at the end of what was written.
    char* room(std::size_t n) {
        if (out_.size() - used_ < n) out_.resize(used_ + n + kSlack);
        return out_.data() + used_;
    }
    // What was written ends at end.
    void advance(char* end) { used_ = static_cast<std::size_t>(end - out_.data()); }

private:
    static constexpr std::size_t kSlack = 4096;
    std::string& out_;
    std::size_t used_;
};

char* put(char* p, std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}

// At p, with room for 2 * size + 10 bytes: the field, quoted when it must be. The text is copied
// a word at a time while it is checked for bytes that need quoting (a text under eight bytes as
// one word: the bytes past its end are written over by what follows, or cut off with the sink's
// unused room); only a text that needs quoting is written again, quoted.
char* write_csv_field(char* p, std::string_view s) {
    const std::size_t n = s.size();
    std::uint64_t special = 0;
    if (n < 8) {
        std::uint64_t w = 0;
        for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * i);
        special = csv_special(w);
        std::memcpy(p, &w, 8);
    } else {
        std::uint64_t w;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&w, s.data() + i, 8);
            special |= csv_special(w);
            std::memcpy(p + i, &w, 8);
        }
        std::memcpy(&w, s.data() + n - 8, 8);
        special |= csv_special(w);
        std::memcpy(p + n - 8, &w, 8);
    }
    if (special == 0) return p + n;
    *p++ = '"';
    for (char c : s) {
        *p++ = c;
        if (c == '"') *p++ = '"';
    }
    *p++ = '"';
    return p;
}

// Writes the CSV text of a cell and the separator after it; scratch holds composite texts, which
// may need quoting.
void write_csv_cell(RawSink& sink, const Cell& c, const std::string& arena, std::string& scratch, char separator) {
    char* p = nullptr;
    switch (c.kind) {
        case ValueKind::String: {
            const std::string_view s = c.view(arena);
            p = write_csv_field(sink.room(2 * s.size() + 11), s);
            break;
        }
        case ValueKind::Int: {
            p = sink.room(21);
            p = std::to_chars(p, p + 20, c.i).ptr;
            break;
        }
        case ValueKind::Float: p = write_float(sink.room(kFloatTextMax + 1), c.f); break;
        case ValueKind::Bool: p = put(sink.room(6), c.b ? std::string_view("true") : std::string_view("false")); break;
        case ValueKind::Null: p = sink.room(1); break;
        case ValueKind::Tuple3U8:
        case ValueKind::Tuple2F64:
            scratch.clear();
            append_cell_text(c, arena, scratch);
            p = write_csv_field(sink.room(2 * scratch.size() + 11), scratch);
            break;
    }
    *p++ = separator;
    sink.advance(p);
}

bool cell_text_empty(const Cell& c) {
    return c.kind == ValueKind::Null || (c.kind == ValueKind::String && c.text.length == 0);
}

}  // namespace

void append_csv_field(std::string& out, std::string_view field) {
    RawSink sink(out);
    sink.advance(write_csv_field(sink.room(2 * field.size() + 10), field));
}

void append_csv_header(std::string& out, std::span<const std::string> names) {
    if (names.empty() || (names.size() == 1 && names[0].empty())) {
        out.append("\"\"\n");
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out.push_back(',');
        append_csv_field(out, names[i]);
    }
    out.push_back('\n');
}

void append_csv_rows(std::string& out, const RowBlock& rows, std::size_t begin, std::size_t end) {
    const std::size_t width = rows.width();
    const std::string& arena = rows.arena();
    std::string scratch;
    RawSink sink(out);
    for (std::size_t r = begin; r < end; ++r) {
        if (width == 0 || (width == 1 && cell_text_empty(rows.cell(r, 0)))) {
            sink.advance(put(sink.room(3), "\"\"\n"));
            continue;
        }
        const Cell* row = rows.row(r);
        for (std::size_t c = 0; c < width; ++c) {
            write_csv_cell(sink, row[c], arena, scratch, c + 1 < width ? ',' : '\n');
        }
    }
}

void append_json_string(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    if (!json_needs_escapes(s)) {
        out.append(s);
        out.push_back('"');
        return;
    }
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\t': out.append("\\t"); break;
            case '\n': out.append("\\n"); break;
            case '\f': out.append("\\f"); break;
            case '\r': out.append("\\r"); break;
            default: {
                const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                out.append(esc, 6);
            }
        }
    }
    out.append(s.substr(run));
    out.push_back('"');
}

void append_json_float(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out.append("null");
        return;
    }
    if (v == 0.0) {
        out.append(std::signbit(v) ? "-0.0" : "0.0");
        return;
    }
    const ShortestDigits sd = shortest_digits(v);
    if (sd.negative) out.push_back('-');
    const char* digits = sd.digits;
    const std::size_t nd = sd.count;
    const int exp = sd.exp;
    const double mag = std::fabs(v);
    if (mag >= 1e-5 && mag < 1e16) {
        if (exp >= 0) {
            const std::size_t int_digits = static_cast<std::size_t>(exp) + 1;
            if (nd <= int_digits) {
                out.append(digits, nd);
                out.append(int_digits - nd, '0');
                out.append(".0");
            } else {
                out.append(digits, int_digits);
                out.push_back('.');
                out.append(digits + int_digits, nd - int_digits);
            }
        } else {
            out.append("0.");
            out.append(static_cast<std::size_t>(-exp - 1), '0');
            out.append(digits, nd);
        }
        return;
    }
    out.push_back(digits[0]);
    if (nd > 1) {
        out.push_back('.');
        out.append(digits + 1, nd - 1);
    }
    out.push_back('e');
    append_int(out, exp);
}

namespace {

void append_json_cell(std::string& out, const Cell& c, const std::string& arena) {
    switch (c.kind) {
        case ValueKind::String: append_json_string(out, c.view(arena)); return;
        case ValueKind::Int: append_int(out, c.i); return;
        case ValueKind::Float: append_json_float(out, c.f); return;
        case ValueKind::Bool: out.append(c.b ? "true" : "false"); return;
        case ValueKind::Null: out.append("null"); return;
        case ValueKind::Tuple3U8:
            out.push_back('[');
            append_int(out, c.rgb.r);
            out.push_back(',');
            append_int(out, c.rgb.g);
            out.push_back(',');
            append_int(out, c.rgb.b);
            out.push_back(']');
            return;
        case ValueKind::Tuple2F64:
            out.push_back('[');
            append_json_float(out, c.ll.lat);
            out.push_back(',');
            append_json_float(out, c.ll.lon);
            out.push_back(']');
            return;
    }
}

}  // namespace

void append_json_object(std::string& out, std::span<const std::string> names, const RowBlock& rows, std::size_t row) {
    out.push_back('{');
    const Cell* cells = rows.row(row);
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (c) out.push_back(',');
        append_json_string(out, names[c]);
        out.push_back(':');
        append_json_cell(out, cells[c], rows.arena());
    }
    out.push_back('}');
}

namespace {

// Text between `quote` characters, each inner `quote` doubled.
void append_doubled(std::string& out, std::string_view s, char quote) {
    out.push_back(quote);
    for (;;) {
        const std::size_t q = s.find(quote);
        if (q == std::string_view::npos) break;
        out.append(s.substr(0, q + 1));
        out.push_back(quote);
        s.remove_prefix(q + 1);
    }
    out.append(s);
    out.push_back(quote);
}

}  // namespace

void append_sql_identifier(std::string& out, std::string_view name) { append_doubled(out, name, '"'); }

std::string sql_column_list(std::span<const std::string> names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out.append(", ");
        append_sql_identifier(out, names[i]);
    }
    return out;
}

void append_sql_literal(std::string& out, const Cell& c, const std::string& arena) {
    switch (c.kind) {
        case ValueKind::String: append_doubled(out, c.view(arena), '\''); return;
        case ValueKind::Int: append_int(out, c.i); return;
        case ValueKind::Float: append_float(out, c.f); return;
        case ValueKind::Bool: out.append(c.b ? "TRUE" : "FALSE"); return;
        case ValueKind::Null: out.append("NULL"); return;
        case ValueKind::Tuple3U8:
        case ValueKind::Tuple2F64:
            // The composite text holds digits, dots, signs, commas and parentheses only.
            out.push_back('\'');
            append_cell_text(c, arena, out);
            out.push_back('\'');
            return;
    }
}

void append_sql_statements(std::string& out, std::string_view quoted_table, std::string_view columns,
                           const RowBlock& rows, std::size_t begin, std::size_t end, bool& wrote_statement) {
    const std::size_t width = rows.width();
    const std::string& arena = rows.arena();
    for (std::size_t start = begin; start < end; start += kSqlRowsPerStatement) {
        const std::size_t stop = std::min(end, start + kSqlRowsPerStatement);
        if (wrote_statement) out.push_back('\n');
        wrote_statement = true;
        out.append("INSERT INTO ");
        out.append(quoted_table);
        out.append(" (");
        out.append(columns);
        out.append(") VALUES\n");
        for (std::size_t r = start; r < stop; ++r) {
            out.push_back('(');
            const Cell* row = rows.row(r);
            for (std::size_t c = 0; c < width; ++c) {
                if (c) out.append(", ");
                append_sql_literal(out, row[c], arena);
            }
            out.append(r + 1 == stop ? ");\n" : "),\n");
        }
    }
}

}  // namespace vantrel
