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

// A pattern read once for many expansions: its text and where its placeholders are.
class CompiledPattern {
public:
    CompiledPattern(std::string_view pattern, PatternKind kind) : text_(pattern), kind_(kind) {
        const bool digits = kind == PatternKind::Numerify || kind == PatternKind::Bothify;
        const bool letters = kind != PatternKind::Numerify;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if ((pattern[i] == '#' && digits) || (pattern[i] == '?' && letters)) {
                slots_.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }

    std::size_t size() const { return text_.size(); }
    bool ascii() const {
        for (unsigned char c : text_)
            if (c >= 0x80) return false;
        return true;
    }

    // Writes one expansion (size() bytes), drawing for the placeholders left to right.
    void write(VantrelRng& rng, char* __restrict out) const {
        std::memcpy(out, text_.data(), text_.size());
        const char letter_base = kind_ == PatternKind::Lexify ? 'A' : 'a';
        for (std::uint32_t at : slots_) {
            if (text_[at] == '#') {
                out[at] = static_cast<char>('0' + rng.draw_int_in<std::uint32_t>(0, 9));
            } else {
                out[at] = static_cast<char>(letter_base + rng.draw_int_in<std::uint8_t>(0, 25));
            }
        }
    }

private:
    std::string_view text_;
    PatternKind kind_;
    std::vector<std::uint32_t> slots_;
};

inline std::string numerify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Numerify); }
inline std::string letterify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Letterify); }
inline std::string bothify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Bothify); }
inline std::string lexify(VantrelRng& rng, std::string_view p) { return expand_pattern(rng, p, PatternKind::Lexify); }

}  // namespace vantrel
