// Writes src/providers/unicode_tables.cpp: the lowercase mapping, the two case properties that
// decide a final sigma, and the reduction of every character to the letters and digits of a handle,
// all computed with ICU once, so that the library itself needs no ICU at run time.
//
// Built and run by scripts/gen-unicode-tables.sh. Every table holds what ICU itself returns:
//   lowercase, uppercase: the full, locale-independent case mappings of each single character;
//   handle:    the result of the chain "Any-Latin; Latin-ASCII; Any-Lower" on each single
//              character, cut down to 0-9 and a-z, and the same for the character sequences of the
//              scripts whose romanization looks at neighbouring characters (kana, Greek) wherever the
//              sequence does not come out as its characters one by one.
#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UChar32 kLastCodePoint = 0x10FFFF;
constexpr int kBlockBits = 8;
constexpr int kBlockSize = 1 << kBlockBits;
constexpr int kBlockCount = (kLastCodePoint + 1) >> kBlockBits;

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string handle_chars(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c >= 'A' && c <= 'Z') out.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out.push_back(c);
    }
    return out;
}

bool skipped(UChar32 c) {
    return (c >= 0xD800 && c <= 0xDFFF) || u_charType(c) == U_UNASSIGNED || u_charType(c) == U_PRIVATE_USE_CHAR;
}

// A per-character table of strings as two stages: block number of each 256-character block, and
// for each distinct block the string number of each character. String 0 is the empty string.
struct StringTable {
    std::vector<std::string> strings{""};
    std::map<std::string, std::uint16_t> ids{{"", 0}};
    std::vector<std::uint16_t> values = std::vector<std::uint16_t>(static_cast<std::size_t>(kLastCodePoint) + 1, 0);

    std::uint16_t id(const std::string& s) {
        auto [it, inserted] = ids.emplace(s, static_cast<std::uint16_t>(strings.size()));
        if (inserted) {
            if (strings.size() >= 0xFFFF) throw std::runtime_error("too many distinct strings");
            strings.push_back(s);
        }
        return it->second;
    }
};

void print_string_literal(FILE* out, const std::string& s) {
    std::fputc('"', out);
    for (unsigned char c : s) {
        if (c == '"' || c == '\\' || c == '?') std::fprintf(out, "\\%c", c);
        else if (c >= 0x20 && c < 0x7F) std::fputc(c, out);
        else std::fprintf(out, "\\%03o", c);
    }
    std::fputc('"', out);
}

void print_numbers(FILE* out, const char* type, const char* name, const std::vector<std::uint32_t>& v) {
    std::fprintf(out, "alignas(64) constexpr %s %s[%zu] = {", type, name, v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i % 20 == 0) std::fputs("\n   ", out);
        std::fprintf(out, " %u,", v[i]);
    }
    std::fputs("\n};\n\n", out);
}

void print_table(FILE* out, const char* prefix, const StringTable& t) {
    std::vector<std::uint32_t> stage1(kBlockCount);
    std::vector<std::uint32_t> stage2;
    std::map<std::vector<std::uint16_t>, std::uint32_t> blocks;
    for (int b = 0; b < kBlockCount; ++b) {
        std::vector<std::uint16_t> block(t.values.begin() + b * kBlockSize, t.values.begin() + (b + 1) * kBlockSize);
        auto [it, inserted] = blocks.emplace(block, static_cast<std::uint32_t>(blocks.size()));
        if (inserted) stage2.insert(stage2.end(), block.begin(), block.end());
        stage1[static_cast<std::size_t>(b)] = it->second;
    }
    std::string text;
    std::vector<std::uint32_t> spans;  // offset << 8 | length
    for (const std::string& s : t.strings) {
        if (s.size() > 255) throw std::runtime_error("string too long");
        spans.push_back(static_cast<std::uint32_t>(text.size() << 8 | s.size()));
        text += s;
    }
    const std::string p(prefix);
    print_numbers(out, "std::uint16_t", (p + "Blocks").c_str(), stage1);
    print_numbers(out, "std::uint16_t", (p + "Values").c_str(), stage2);
    print_numbers(out, "std::uint32_t", (p + "Spans").c_str(), spans);
    std::fprintf(out, "constexpr char %sText[] =", prefix);
    for (std::size_t i = 0; i < text.size(); i += 64) {
        std::fputs("\n    ", out);
        print_string_literal(out, text.substr(i, 64));
    }
    std::fputs(";\n\n", out);
}

void print_ranges(FILE* out, const char* name, UProperty property) {
    std::vector<std::uint32_t> v;
    for (UChar32 c = 0; c <= kLastCodePoint; ++c) {
        if (!u_hasBinaryProperty(c, property)) continue;
        UChar32 last = c;
        while (last < kLastCodePoint && u_hasBinaryProperty(last + 1, property)) ++last;
        v.push_back(static_cast<std::uint32_t>(c));
        v.push_back(static_cast<std::uint32_t>(last));
        c = last;
    }
    print_numbers(out, "std::uint32_t", name, v);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> chain(icu::Transliterator::createInstance(
        icu::UnicodeString(u"Any-Latin; Latin-ASCII; Any-Lower"), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "cannot create the transliterator: %s\n", u_errorName(status));
        return 1;
    }
    auto reduce = [&](const icu::UnicodeString& s) {
        icu::UnicodeString u(s);
        chain->transliterate(u);
        return handle_chars(utf8(u));
    };

    StringTable lower, upper, handle;
    for (UChar32 c = 0; c <= kLastCodePoint; ++c) {
        if (skipped(c)) continue;
        const icu::UnicodeString one(c);
        icu::UnicodeString l(one);
        l.toLower(icu::Locale::getRoot());
        if (l != one) lower.values[static_cast<std::size_t>(c)] = lower.id(utf8(l));
        icu::UnicodeString u(one);
        u.toUpper(icu::Locale::getRoot());
        if (u != one) upper.values[static_cast<std::size_t>(c)] = upper.id(utf8(u));
        handle.values[static_cast<std::size_t>(c)] = handle.id(reduce(one));
    }

    // Sequences within one script whose romanization looks at the neighbours: pairs of Greek
    // letters, and pairs and triples of kana (a small kana or a sound mark joins the syllable before
    // it, a small tsu doubles the consonant after it).
    auto chars_in = [&](std::initializer_list<std::pair<UChar32, UChar32>> ranges) {
        std::vector<UChar32> v;
        for (auto [first, last] : ranges) {
            for (UChar32 c = first; c <= last; ++c) {
                if (!skipped(c)) v.push_back(c);
            }
        }
        return v;
    };
    const std::vector<UChar32> greek = chars_in({{0x0370, 0x03FF}, {0x1F00, 0x1FFF}});
    const std::vector<UChar32> kana = chars_in({{0x3040, 0x30FF}, {0x31F0, 0x31FF}, {0xFF65, 0xFF9F}});
    // What the library computes for a sequence with the tables so far: at each character the
    // longest sequence entry that starts there, else the character on its own.
    std::map<std::vector<UChar32>, std::string> sequences;
    auto with_tables = [&](const std::vector<UChar32>& cps) {
        std::string s;
        for (std::size_t i = 0; i < cps.size();) {
            if (i + 3 <= cps.size()) {
                auto it = sequences.find({cps[i], cps[i + 1], cps[i + 2]});
                if (it != sequences.end()) {
                    s += it->second;
                    i += 3;
                    continue;
                }
            }
            if (i + 2 <= cps.size()) {
                auto it = sequences.find({cps[i], cps[i + 1]});
                if (it != sequences.end()) {
                    s += it->second;
                    i += 2;
                    continue;
                }
            }
            s += handle.strings[handle.values[static_cast<std::size_t>(cps[i])]];
            ++i;
        }
        return s;
    };
    auto consider = [&](const std::vector<UChar32>& cps) {
        icu::UnicodeString s;
        for (UChar32 c : cps) s.append(c);
        const std::string whole = reduce(s);
        if (whole != with_tables(cps)) sequences[cps] = whole;
    };
    for (const auto* script : {&greek, &kana}) {
        for (UChar32 a : *script) {
            for (UChar32 b : *script) consider({a, b});
        }
    }
    std::vector<std::vector<UChar32>> kana_pairs;
    for (const auto& [cps, text] : sequences) {
        if (cps[0] >= 0x3040) kana_pairs.push_back(cps);
    }
    for (const auto& p : kana_pairs) {
        for (UChar32 c : kana) {
            consider({c, p[0], p[1]});
            consider({p[0], p[1], c});
        }
    }
    std::vector<std::uint32_t> seq;
    for (const auto& [cps, text] : sequences) {
        seq.push_back(static_cast<std::uint32_t>(cps[0]));
        seq.push_back(static_cast<std::uint32_t>(cps[1]));
        seq.push_back(cps.size() == 3 ? static_cast<std::uint32_t>(cps[2]) : 0);
        seq.push_back(handle.id(text));
    }

    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Unicode tables computed with ICU %s (Unicode %s) by scripts/gen-unicode-tables.sh; do not edit.\n"
                 "#include \"providers/unicode_tables.hpp\"\n\nnamespace vantrel::unicode_tables {\nnamespace {\n\n",
                 U_ICU_VERSION, U_UNICODE_VERSION);
    print_table(out, "kLower", lower);
    print_table(out, "kUpper", upper);
    print_table(out, "kHandle", handle);
    print_ranges(out, "kCased", UCHAR_CASED);
    print_ranges(out, "kCaseIgnorable", UCHAR_CASE_IGNORABLE);
    print_numbers(out, "std::uint16_t", "kSequences", seq);
    std::fputs("}  // namespace\n\n"
               "const CharStrings kLowercase{kLowerBlocks, kLowerValues, kLowerSpans, kLowerText};\n"
               "const CharStrings kUppercase{kUpperBlocks, kUpperValues, kUpperSpans, kUpperText};\n"
               "const CharStrings kHandleChars{kHandleBlocks, kHandleValues, kHandleSpans, kHandleText};\n"
               "const std::span<const std::uint32_t> kCasedRanges{kCased};\n"
               "const std::span<const std::uint32_t> kCaseIgnorableRanges{kCaseIgnorable};\n"
               "const std::span<const std::uint16_t> kHandleSequences{kSequences};\n"
               "const std::string_view kIcuVersion{\"" U_ICU_VERSION "\"};\n\n"
               "}  // namespace vantrel::unicode_tables\n", out);
    std::fclose(out);
    std::fprintf(stderr, "lower: %zu strings; handle: %zu strings; %zu sequences\n", lower.strings.size(),
                 handle.strings.size(), sequences.size());
    return 0;
}
