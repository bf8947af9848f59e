// Sentences, paragraphs and text blocks from the locale's words; catalogue, file, vehicle and colour values.
#include "providers/text.hpp"

#include <algorithm>
#include <cstring>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/utf8.h>

#include "providers/primitives.hpp"

namespace vantrel {

namespace {

// Appends `word` with its first character upper-cased (full Unicode mapping, so one character may
// become several); ASCII words take the fast path.
void append_capitalized(std::string& out, std::string_view word) {
    if (word.empty()) return;
    const auto first = static_cast<unsigned char>(word[0]);
    if (first < 0x80) {
        out.push_back(first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : static_cast<char>(first));
        out.append(word.substr(1));
        return;
    }
    std::int32_t end = 0;
    UChar32 c = 0;
    U8_NEXT(word.data(), end, static_cast<std::int32_t>(word.size()), c);
    if (c >= 0) {
        const std::size_t start = out.size();
        icu::StringByteSink<std::string> sink(&out, end);
        UErrorCode status = U_ZERO_ERROR;
        icu::CaseMap::utf8ToUpper("", 0, icu::StringPiece(word.data(), end), sink, nullptr, status);
        if (U_FAILURE(status)) {
            out.resize(start);
            out.append(word.substr(0, static_cast<std::size_t>(end)));
        }
    } else {
        out.append(word.substr(0, static_cast<std::size_t>(end)));  // malformed: kept as it is
    }
    out.append(word.substr(static_cast<std::size_t>(end)));
}

// Length of the longest prefix of text[0, limit) that ends on a character boundary: a cut never
// leaves the lead byte of a character without its continuation bytes.
std::size_t boundary_at_most(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

void append_sentence(VantrelRng& rng, const LocaleData& data, std::uint64_t words, std::string& out) {
    if (words == 0) return;
    const StrList table = data.text_words();
    if (table.empty()) {
        out.append("Lorem ipsum.");
        return;
    }
    append_capitalized(out, rng.choose(table));
    for (std::uint64_t i = 1; i < words; ++i) {
        out.push_back(' ');
        out.append(rng.choose(table));
    }
    out.push_back('.');
}

void append_paragraph(VantrelRng& rng, const LocaleData& data, std::uint64_t sentences, std::string& out) {
    for (std::uint64_t i = 0; i < sentences; ++i) {
        if (i) out.push_back(' ');
        const std::uint32_t words = rng.draw_int_in<std::uint32_t>(5, 15);
        append_sentence(rng, data, words, out);
    }
}

void append_text(VantrelRng& rng, const LocaleData& data, std::uint64_t min_chars, std::uint64_t max_chars,
                 std::string& out) {
    if (max_chars == 0) return;
    const std::size_t start = out.size();
    const StrList table = data.text_words();
    if (table.empty()) {
        // The fallback word keeps to the byte limit like any other text.
        constexpr std::string_view kFallback = "Lorem";
        out.append(kFallback.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(max_chars, kFallback.size()))));
        return;
    }
    std::uint64_t target = max_chars;
    if (min_chars < max_chars) {
        if (max_chars <= 0xFFFFFFFFull) {
            target = rng.draw_int_in<std::uint32_t>(static_cast<std::uint32_t>(min_chars),
                                                    static_cast<std::uint32_t>(max_chars));
        } else {
            target = rng.draw_int_in<std::uint64_t>(min_chars, max_chars);
        }
    }
    append_capitalized(out, rng.choose(table));
    while (out.size() - start < target) {
        out.push_back(' ');
        out.append(rng.choose(table));
    }
    if (out.size() - start > max_chars) {
        const std::string_view text(out.data() + start, out.size() - start);
        out.resize(start + boundary_at_most(text, static_cast<std::size_t>(max_chars)));
    }
}

void append_color(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const StrList names = data.color_names();
    out.append(names.empty() ? std::string_view("Blue") : rng.choose(names));
}

void append_product_name(VantrelRng& rng, std::string& out) {
    const std::string_view adjective = rng.choose(kProductAdjectives);
    const std::string_view material = rng.choose(kProductMaterials);
    const std::string_view noun = rng.choose(kProductNouns);
    out.append(adjective);
    out.push_back(' ');
    out.append(material);
    out.push_back(' ');
    out.append(noun);
}

void append_file_name(VantrelRng& rng, std::string& out) {
    const std::string_view base = rng.choose(kFileBaseNames);
    const std::string_view extension = rng.choose(kFileTypes).extension;
    out.append(base);
    out.push_back('.');
    out.append(extension);
}

void append_file_path(VantrelRng& rng, std::string& out) {
    const std::string_view directory = rng.choose(kDirectories);
    out.append(directory);
    out.push_back(directory.find('\\') != std::string_view::npos ? '\\' : '/');
    append_file_name(rng, out);
}

void write_hex_color(VantrelRng& rng, char* out) {
    const std::array<std::uint8_t, 3> rgb = generate_rgb_color(rng);
    out[0] = '#';
    write_hex(out + 1, rgb.data(), rgb.size());
}

}  // namespace vantrel
