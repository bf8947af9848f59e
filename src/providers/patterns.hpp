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
            const auto at = static_cast<std::uint32_t>(i);
            if (pattern[i] == '#' && digits) {
                slots_.push_back(Slot{at, 9, '0'});
            } else if (pattern[i] == '?' && letters) {
                slots_.push_back(Slot{at, 25, letter_base});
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
        std::uint32_t at;
        std::uint32_t max;
        char base;
    };
    std::string_view text_;
    std::vector<Slot> slots_;
};

inline std::string numerify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Numerify); }
inline std::string letterify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Letterify); }
inline std::string bothify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Bothify); }
inline std::string lexify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Lexify); }

}  // namespace vantrel
