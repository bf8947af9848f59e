// The generated Unicode tables against ICU, which they were computed from: case mappings and handle
// reduction give what ICU gives on every character, on every kana pair, on sample words and on
// every string of the locale tables (so that no seeded output depends on whether ICU is around).
#include <doctest/doctest.h>
#include <unicode/casemap.h>
#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "locale/locale.hpp"
#include "providers/transliteration.hpp"
#include "providers/unicode_tables.hpp"

using namespace vantrel;

namespace {

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The byte length is narrowed to int32_t for ICU's StringPiece.
icu::UnicodeString unicode(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

// ASCII capitals are lowercased, ASCII letters and digits kept, every other byte (spaces,
// punctuation, any non-ASCII byte) dropped: "Jo-Ann 2" becomes "joann2".
std::string keep_handle_chars(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c >= 'A' && c <= 'Z') out.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out.push_back(c);
    }
    return out;
}

// Quotes text as an ICU rule literal: single quotes around it and each apostrophe inside doubled,
// so l'a becomes 'l''a' and no character is read as rule syntax.
void append_quoted(icu::UnicodeString& rules, std::string_view text) {
    const icu::UnicodeString u = unicode(text);
    rules += u'\'';
    for (int32_t i = 0; i < u.length(); ++i) {
        if (u.charAt(i) == u'\'') rules += u'\'';
        rules += u.charAt(i);
    }
    rules += u'\'';
}

// The reference: ICU rules with the name readings (longest names first) in front of the chain.
struct Reference {
    // Name readings in front of the Any-Latin, Latin-ASCII, Any-Lower chain.
    std::unique_ptr<icu::Transliterator> with_readings;
    // The same chain without readings, used for the kana pairs.
    std::unique_ptr<icu::Transliterator> chain;

    Reference() {
        auto readings = japanese_name_readings();
        // Longest names first by byte length, so a longer name is tried before a shorter one it
        // begins with; the stable sort keeps the order japanese_name_readings gives among equal
        // lengths.
        std::stable_sort(readings.begin(), readings.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        icu::UnicodeString rules;
        std::vector<std::string_view> seen;
        for (const auto& [name, reading] : readings) {
            // A repeated name keeps only its first reading after the sort.
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
            seen.push_back(name);
            append_quoted(rules, name);
            rules += u" > ";
            append_quoted(rules, reading);
            rules += u";\n";
        }
        rules += u"::Any-Latin;\n::Latin-ASCII;\n::Any-Lower;\n";
        UErrorCode status = U_ZERO_ERROR;
        UParseError parse_error{};
        with_readings.reset(icu::Transliterator::createFromRules(u"reference", rules, UTRANS_FORWARD, parse_error, status));
        // A rule set that fails to parse stops the test case here.
        REQUIRE(U_SUCCESS(status));
        chain.reset(icu::Transliterator::createInstance(u"Any-Latin; Latin-ASCII; Any-Lower", UTRANS_FORWARD, status));
        REQUIRE(U_SUCCESS(status));
    }

    // readings=false transliterates with the chain alone; either way the output is reduced to
    // handle characters.
    std::string handle(std::string_view text, bool readings = true) const {
        icu::UnicodeString u = unicode(text);
        (readings ? with_readings : chain)->transliterate(u);
        return keep_handle_chars(utf8(u));
    }
};

std::string icu_lower(std::string_view text) {
    icu::UnicodeString u = unicode(text);
    // The root locale applies no language-specific tailoring such as the Turkish dotted i.
    u.toLower(icu::Locale::getRoot());
    return utf8(u);
}

std::string icu_upper(std::string_view text) {
    icu::UnicodeString u = unicode(text);
    u.toUpper(icu::Locale::getRoot());
    return utf8(u);
}

std::string upper(std::string_view text) {
    std::string out;
    append_unicode_upper(out, text);
    return out;
}

// The tables record the ICU version they were computed from; with a different ICU installed, each
// test logs a message and returns without checking, so it passes.
bool same_icu() {
    if (unicode_tables::kIcuVersion == U_ICU_VERSION) return true;
    MESSAGE("tables from ICU " << unicode_tables::kIcuVersion << ", installed ICU " << U_ICU_VERSION
                               << ": nothing to compare");
    return false;
}

// Builds UTF-8 from code points; append takes a whole code point, writing a surrogate pair above
// U+FFFF.
std::string from_code_points(std::initializer_list<UChar32> cps) {
    icu::UnicodeString u;
    for (UChar32 c : cps) u.append(c);
    return utf8(u);
}

}  // namespace

TEST_CASE("every character changes case and reduces as with ICU") {
    if (!same_icu()) return;
    const Reference ref;
    int lower_mismatches = 0, upper_mismatches = 0, handle_mismatches = 0;
    // Every code point from U+0080 up; ASCII is left out, and unassigned and surrogate code points
    // are skipped, surrogates having no UTF-8 form.
    for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
        if (u_charType(c) == U_UNASSIGNED || u_charType(c) == U_SURROGATE) continue;
        const std::string s = from_code_points({c});
        // A counter rises only on a mismatch, so just the first five of each kind are reported by
        // code point; the checks after the loop fail on any nonzero count.
        if (unicode_lower(s) != icu_lower(s) && ++lower_mismatches <= 5) CHECK_MESSAGE(false, "lowercase of U+" << std::hex << c);
        if (upper(s) != icu_upper(s) && ++upper_mismatches <= 5) CHECK_MESSAGE(false, "uppercase of U+" << std::hex << c);
        if (ascii_handle_part(s) != ref.handle(s) && ++handle_mismatches <= 5) CHECK_MESSAGE(false, "handle of U+" << std::hex << c);
    }
    CHECK(lower_mismatches == 0);
    CHECK(upper_mismatches == 0);
    CHECK(handle_mismatches == 0);
}

TEST_CASE("every pair of kana reads as with ICU") {
    if (!same_icu()) return;
    const Reference ref;
    std::vector<UChar32> kana;
    // Assigned kana from U+3041 to U+30FF, then every ordered pair including a character with
    // itself, compared without the name readings.
    for (UChar32 c = 0x3041; c <= 0x30FF; ++c) {
        if (u_charType(c) != U_UNASSIGNED) kana.push_back(c);
    }
    int mismatches = 0;
    for (UChar32 a : kana) {
        for (UChar32 b : kana) {
            const std::string s = from_code_points({a, b});
            if (ascii_handle_part(s) != ref.handle(s, false) && ++mismatches <= 5) CHECK_MESSAGE(false, s);
        }
    }
    CHECK(mismatches == 0);
}

TEST_CASE("words of several scripts, and sigma at word ends, as with ICU") {
    if (!same_icu()) return;
    const Reference ref;
    // Greek capital sigma at word ends and before accents, small kana and long marks, half-width
    // katakana, a ligature and characters whose case mapping expands; CAPTURE names the failing
    // word.
    const std::string_view words[] = {
        "ΟΔΥΣΣΕΥΣ", "ΣΟΦΙΑ", "Σ", "ΑΣ'Σ", "Α.Σ.", "ΑΣ\u0301Β", "ΑΣ\u0301", "ΜΙΚΡΟΣ ΜΕΓΑΛΟΣ", "Ἀθῆναι", "Αὐγή",
        "Εὐαγγέλιον", "ΜΠΑΜΠΑΣ", "きょうと", "がっこう", "チョコレート", "ヴァイオリン", "ｶﾀｶﾅ", "ﾁｮｺﾚｰﾄ", "しんゆう",
        "コンピューター", "ッ", "っきゃ", "東京都千代田区", "山口さくら", "佐藤 太郎", "Müller-Lüdenscheidt", "Łódź",
        "İstanbul", "ǅemal", "Straße", "ǰ", "ﬃ", "Привет", "שלום", "안녕하세요", "สวัสดี", "مرحبا",
    };
    for (std::string_view w : words) {
        CAPTURE(w);
        CHECK(unicode_lower(w) == icu_lower(w));
        CHECK(upper(w) == icu_upper(w));
        CHECK(ascii_handle_part(w) == ref.handle(w));
    }
}

TEST_CASE("every string of every locale table as with ICU") {
    if (!same_icu()) return;
    const Reference ref;
    using Accessor = StrList (LocaleData::*)() const;
    // Member-function pointers to each string table, so one loop walks every table of every
    // locale.
    const Accessor tables[] = {
        &LocaleData::first_names,     &LocaleData::last_names,       &LocaleData::cities,
        &LocaleData::regions,         &LocaleData::region_abbrs,     &LocaleData::street_names,
        &LocaleData::street_suffixes, &LocaleData::countries,        &LocaleData::postal_code_format,
        &LocaleData::phone_format,    &LocaleData::company_prefixes, &LocaleData::company_suffixes,
        &LocaleData::job_titles,      &LocaleData::catch_phrase_adjectives, &LocaleData::catch_phrase_nouns,
        &LocaleData::text_words,      &LocaleData::tlds,             &LocaleData::free_email_domains,
        &LocaleData::safe_email_domains, &LocaleData::color_names,   &LocaleData::bank_names,
        &LocaleData::romanized_first_names,
    };
    std::size_t checked = 0;
    // Locales are visited by casting 0 to kLocaleCount - 1 to Locale.
    for (std::size_t l = 0; l < kLocaleCount; ++l) {
        const LocaleData& data = locale_data(static_cast<Locale>(l));
        for (Accessor table : tables) {
            for (std::string_view s : (data.*table)()) {
                CAPTURE(s);
                CHECK(unicode_lower(s) == icu_lower(s));
                CHECK(upper(s) == icu_upper(s));
                CHECK(ascii_handle_part(s) == ref.handle(s));
                ++checked;
            }
        }
    }
    // The count guard fails if the loops visited few strings, for example if the tables came back
    // empty.
    CHECK(checked > 5000);
}
