// Pattern filling: "#" becomes a digit, "?" a letter, everything else is copied.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/rng.hpp"

namespace vantrel {

enum class PatternKind : std::uint8_t { Numerify, Letterify, Bothify, Lexify };

// Works on UTF-8 text: the placeholders are ASCII, so every other byte (including every byte of
// a multi-byte character) is copied unchanged and characters stay whole.
inline void append_pattern(VantrelRng& rng, std::string_view pattern, PatternKind kind, std::string& out) {
    const bool digits = kind == PatternKind::Numerify || kind == PatternKind::Bothify;
    const bool letters = kind != PatternKind::Numerify;
    const char letter_base = kind == PatternKind::Lexify ? 'A' : 'a';
    const std::size_t start = out.size();
    out.append(pattern);
    for (auto it = out.begin() + static_cast<std::ptrdiff_t>(start); it != out.end(); ++it) {
        char& c = *it;
        if (c == '#' && digits) {
            c = static_cast<char>('0' + rng.draw_int_in<std::uint32_t>(0, 9));
        } else if (c == '?' && letters) {
            c = static_cast<char>(letter_base + rng.draw_int_in<std::uint8_t>(0, 25));
        }
    }
}

inline std::string expand_pattern(VantrelRng& rng, std::string_view pattern, PatternKind kind) {
    std::string out;
    append_pattern(rng, pattern, kind, out);
    return out;
}

// A pattern read once for many expansions: its text, and for each placeholder its position, the
// size of its alphabet and the alphabet's first character.
class CompiledPattern {
public:
    CompiledPattern(std::string_view pattern, PatternKind kind) : text_(pattern) {
        const bool digits = kind == PatternKind::Numerify || kind == PatternKind::Bothify;
        const bool letters = kind != PatternKind::Numerify;
        const char letter_base = kind == PatternKind::Lexify ? 'A' : 'a';
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '#' && digits) {
                slots_.push_back(Slot{i, 9, '0'});
            } else if (pattern[i] == '?' && letters) {
                slots_.push_back(Slot{i, 25, letter_base});
            }
        }
    }

    std::size_t size() const { return text_.size(); }
    bool ascii() const {
        for (unsigned char c : text_)
            if (c >= 0x80) return false;
        return true;
    }

    // Writes one expansion (size() bytes), drawing for the placeholders left to right. A letter is
    // drawn as an 8-bit value with the 32-bit width, which for [0, 25] is the same draw as a
    // 32-bit one, so digits and letters share one path.
    void write(VantrelRng& rng, char* __restrict out) const {
        std::memcpy(out, text_.data(), text_.size());
        for (const Slot& s : slots_) out[s.at] = static_cast<char>(s.base + rng.draw_int_in<std::uint32_t>(0, s.max));
    }

private:
    struct Slot {
        std::size_t at;  // patterns may be longer than 2^32 bytes
        std::uint32_t max;
        char base;
    };
    std::string_view text_;
    std::vector<Slot> slots_;
};

// Patterns of the locale tables (phone numbers, postal codes). Besides "#" (a digit) and, where
// letters are on, "A" or "@" (an uppercase letter), they narrow a position to what the numbering or
// postal plan allows:
//   "[2-9]", "[ABD-HJLNP-UW-Z]"  one character of the set (ASCII ranges allowed): one draw;
//   "<01-52>"                    a number in the range, zero-padded to the width of its upper bound:
//                                one draw, so "<01-52>" keeps prefixes that no pair of digit sets
//                                could express uniformly.
// An opening "[" or "<" without a well-formed closing part is copied as it is.
namespace table_pattern {

struct Token {
    enum Kind : std::uint8_t { Literal, Digit, Letter, Set, Range } kind = Literal;
    std::size_t consumed = 1;  // pattern bytes
    std::size_t width = 1;     // output bytes
    std::string_view set;      // the class body, for Set
    std::uint32_t low = 0, high = 0;
};

// The number of characters a class body "a-cx" stands for; 0 when it is malformed.
constexpr std::uint32_t set_size(std::string_view body) {
    if (body.find('-') == std::string_view::npos) return static_cast<std::uint32_t>(body.size());
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < body.size();) {
        if (i + 2 < body.size() && body[i + 1] == '-') {
            if (body[i] > body[i + 2]) return 0;
            n += static_cast<std::uint32_t>(body[i + 2] - body[i]) + 1;
            i += 3;
        } else {
            ++n;
            ++i;
        }
    }
    return n;
}

constexpr char set_at(std::string_view body, std::uint32_t k) {
    if (body.find('-') == std::string_view::npos) return body[k];
    for (std::size_t i = 0; i < body.size();) {
        if (i + 2 < body.size() && body[i + 1] == '-') {
            const auto span = static_cast<std::uint32_t>(body[i + 2] - body[i]) + 1;
            if (k < span) return static_cast<char>(body[i] + static_cast<char>(k));
            k -= span;
            i += 3;
        } else {
            if (k == 0) return body[i];
            --k;
            ++i;
        }
    }
    return '?';
}

constexpr bool parse_range(std::string_view body, Token& t) {
    const std::size_t dash = body.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == body.size() || body.size() - dash - 1 > 9)
        return false;
    auto number = [](std::string_view d, std::uint32_t& v) {
        if (d.size() > 9) return false;
        v = 0;
        for (char c : d) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + static_cast<std::uint32_t>(c - '0');
        }
        return true;
    };
    if (!number(body.substr(0, dash), t.low) || !number(body.substr(dash + 1), t.high) || t.low > t.high) return false;
    t.width = body.size() - dash - 1;
    return true;
}

constexpr Token next(std::string_view rest, bool letters) {
    Token t;
    const char c = rest[0];
    if (c == '#') {
        t.kind = Token::Digit;
    } else if (letters && (c == 'A' || c == '@')) {
        t.kind = Token::Letter;
    } else if (c == '[' || c == '<') {
        const std::size_t close = rest.find(c == '[' ? ']' : '>');
        if (close == std::string_view::npos) return t;
        const std::string_view body = rest.substr(1, close - 1);
        if (c == '[') {
            if (body.empty() || set_size(body) == 0) return t;
            t.kind = Token::Set;
            t.set = body;
        } else {
            if (!parse_range(body, t)) return t;
            t.kind = Token::Range;
        }
        t.consumed = close + 1;
    }
    return t;
}

}  // namespace table_pattern

// The length of every expansion of a table pattern.
constexpr std::size_t table_pattern_length(std::string_view pattern, bool letters) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const table_pattern::Token t = table_pattern::next(pattern.substr(i), letters);
        n += t.width;
        i += t.consumed;
    }
    return n;
}

// Writes one expansion (table_pattern_length bytes, never more than the pattern's own size) to out,
// drawing for the placeholders left to right, and returns the end. Bytes of multi-byte characters
// are literal and copied unchanged.
inline char* write_table_pattern(VantrelRng& rng, std::string_view pattern, bool letters, char* out) {
    using table_pattern::Token;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '#') {
            *out++ = static_cast<char>('0' + rng.draw_int_in<std::uint32_t>(0, 9));
            ++i;
        } else if (letters && (c == 'A' || c == '@')) {
            *out++ = static_cast<char>('A' + rng.draw_int_in<std::uint32_t>(0, 25));
            ++i;
        } else if (c == '[' || c == '<') {
            const Token t = table_pattern::next(pattern.substr(i), letters);
            if (t.kind == Token::Set) {
                *out++ = table_pattern::set_at(
                    t.set, rng.draw_int_in<std::uint32_t>(0, table_pattern::set_size(t.set) - 1));
            } else if (t.kind == Token::Range) {
                std::uint32_t v = rng.draw_int_in<std::uint32_t>(t.low, t.high);
                for (std::size_t k = t.width; k-- > 0; v /= 10) out[k] = static_cast<char>('0' + v % 10);
                out += t.width;
            } else {
                *out++ = c;
            }
            i += t.consumed;
        } else {
            *out++ = c;
            ++i;
        }
    }
    return out;
}

inline void append_table_pattern(VantrelRng& rng, std::string_view pattern, bool letters, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + pattern.size());
    out.resize(static_cast<std::size_t>(write_table_pattern(rng, pattern, letters, out.data() + at) - out.data()));
}

inline std::string numerify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Numerify); }
inline std::string letterify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Letterify); }
inline std::string bothify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Bothify); }
inline std::string lexify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Lexify); }

}  // namespace vantrel
