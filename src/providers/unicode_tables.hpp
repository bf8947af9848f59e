// Per-character Unicode tables (case mappings, case properties, handle letters), generated once
// from ICU by scripts/gen-unicode-tables.sh into unicode_tables.cpp, and their lookups.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantrel::unicode_tables {

// A string per character in two stages: the block number of each run of 256 characters, then the
// string number of each character of that block; a span is offset << 8 | length into the text.
struct CharStrings {
    const std::uint16_t* blocks;
    const std::uint16_t* values;
    const std::uint32_t* spans;
    const char* text;

    std::string_view operator[](char32_t c) const {
        if (c > 0x10FFFF) return {};
        return string(values[std::size_t{blocks[c >> 8]} << 8 | (c & 0xFF)]);
    }

    std::string_view string(std::uint16_t id) const {
        const std::uint32_t span = spans[id];
        return {text + (span >> 8), span & 0xFF};
    }
};

// Full lowercase of each character in UTF-8; empty where the character is its own lowercase.
extern const CharStrings kLowercase;
// Full uppercase of each character in UTF-8; empty where the character is its own uppercase.
extern const CharStrings kUppercase;
// The letters 0-9 and a-z each character contributes to a handle on its own.
extern const CharStrings kHandleChars;
// Sorted [first, last] pairs of characters with the property.
extern const std::span<const std::uint32_t> kCasedRanges;
extern const std::span<const std::uint32_t> kCaseIgnorableRanges;
// Sequences of two or three characters (Greek letters, kana) that read differently from their
// characters one by one: four words each (first, second, third or 0, string number of
// kHandleChars), sorted.
extern const std::span<const std::uint16_t> kHandleSequences;
// The ICU version the tables were computed with.
extern const std::string_view kIcuVersion;

inline bool in_ranges(std::span<const std::uint32_t> ranges, char32_t c) {
    // The first range end at or after c decides.
    std::size_t lo = 0, hi = ranges.size() / 2;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (ranges[2 * mid + 1] < c) lo = mid + 1;
        else hi = mid;
    }
    return lo < ranges.size() / 2 && ranges[2 * lo] <= c;
}

}  // namespace vantrel::unicode_tables
