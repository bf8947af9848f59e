// Pattern filling: "#" becomes a digit, "?" a letter, everything else is copied.
#pragma once

#include <string>
#include <string_view>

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

inline std::string numerify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Numerify); }
inline std::string letterify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Letterify); }
inline std::string bothify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Bothify); }
inline std::string lexify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Lexify); }

}  // namespace vantrel
