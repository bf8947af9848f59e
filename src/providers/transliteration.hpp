// Unicode case mapping and the reduction of any text to a lowercase ASCII handle part.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// Full Unicode lowercasing (locale-independent) of UTF-8 text; ASCII text takes a fast path.
void append_unicode_lower(std::string& out, std::string_view text);
inline std::string unicode_lower(std::string_view text) {
    std::string out;
    append_unicode_lower(out, text);
    return out;
}

// Full Unicode uppercasing (locale-independent) of UTF-8 text; malformed text is appended unchanged.
void append_unicode_upper(std::string& out, std::string_view text);

// Byte length of the first character of UTF-8 text; 0 when the text is empty or starts malformed.
std::size_t utf8_first_char_size(std::string_view text);

// Text as it appears in a handle: transliterated to ASCII (accented Latin letters to their base
// letters, sharp s to "ss", other scripts romanized, Japanese names by their readings), lowercased,
// and cut down to the characters 0-9 and a-z. Pure ASCII input skips the transliteration. Safe to
// call from any thread; non-ASCII inputs are remembered in a small per-thread cache, so handles for
// millions of rows drawn from a few hundred names cost one lookup each.
void append_ascii_handle_part(std::string& out, std::string_view text);
inline std::string ascii_handle_part(std::string_view text) {
    std::string out;
    append_ascii_handle_part(out, text);
    return out;
}

// The readings handle parts use for Japanese names, as (name, reading): the common family names,
// then the ja_JP given names with their romanized table entries.
std::vector<std::pair<std::string_view, std::string_view>> japanese_name_readings();

}  // namespace vantrel
