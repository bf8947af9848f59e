// Unicode lowercasing and ASCII transliteration on top of ICU, with a per-thread cache.
#include "providers/transliteration.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

bool is_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void append_handle_chars(std::string& out, std::string_view ascii) {
    for (char c : ascii) {
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out.push_back(c);
        }
    }
}

// Readings of common Japanese family names (Hepburn, long vowels unmarked). The generic romanization
// of kanji reads them as Mandarin, which would turn 佐藤 into "zuo teng"; names get their Japanese
// readings instead. Given names come from the ja_JP tables, which pair every given name with its
// reading.
constexpr std::array<std::pair<std::string_view, std::string_view>, 99> kJapaneseFamilyNameReadings{{
    {"佐藤", "Sato"},     {"鈴木", "Suzuki"},    {"高橋", "Takahashi"}, {"田中", "Tanaka"},   {"伊藤", "Ito"},
    {"渡辺", "Watanabe"}, {"山本", "Yamamoto"},  {"中村", "Nakamura"},  {"小林", "Kobayashi"}, {"加藤", "Kato"},
    {"吉田", "Yoshida"},  {"山田", "Yamada"},    {"佐々木", "Sasaki"},  {"山口", "Yamaguchi"}, {"松本", "Matsumoto"},
    {"井上", "Inoue"},    {"木村", "Kimura"},    {"林", "Hayashi"},     {"斎藤", "Saito"},    {"清水", "Shimizu"},
    {"山崎", "Yamazaki"}, {"森", "Mori"},        {"池田", "Ikeda"},     {"橋本", "Hashimoto"}, {"阿部", "Abe"},
    {"石川", "Ishikawa"}, {"山下", "Yamashita"}, {"中島", "Nakajima"},  {"石井", "Ishii"},    {"小川", "Ogawa"},
    {"前田", "Maeda"},    {"岡田", "Okada"},     {"長谷川", "Hasegawa"}, {"藤田", "Fujita"},  {"後藤", "Goto"},
    {"近藤", "Kondo"},    {"村上", "Murakami"},  {"遠藤", "Endo"},      {"青木", "Aoki"},     {"坂本", "Sakamoto"},
    {"斉藤", "Saito"},    {"福田", "Fukuda"},    {"太田", "Ota"},       {"西村", "Nishimura"}, {"藤井", "Fujii"},
    {"金子", "Kaneko"},   {"岡本", "Okamoto"},   {"藤原", "Fujiwara"},  {"中野", "Nakano"},   {"三浦", "Miura"},
    {"原田", "Harada"},   {"中川", "Nakagawa"},  {"松田", "Matsuda"},   {"竹内", "Takeuchi"}, {"小野", "Ono"},
    {"田村", "Tamura"},   {"中山", "Nakayama"},  {"和田", "Wada"},      {"石田", "Ishida"},   {"森田", "Morita"},
    {"上田", "Ueda"},     {"原", "Hara"},        {"内田", "Uchida"},    {"柴田", "Shibata"},  {"酒井", "Sakai"},
    {"宮崎", "Miyazaki"}, {"横山", "Yokoyama"},  {"高木", "Takagi"},    {"安藤", "Ando"},     {"宮本", "Miyamoto"},
    {"大野", "Ono"},      {"小島", "Kojima"},    {"谷口", "Taniguchi"}, {"今井", "Imai"},     {"工藤", "Kudo"},
    {"高田", "Takada"},   {"増田", "Masuda"},    {"丸山", "Maruyama"},  {"杉山", "Sugiyama"}, {"村田", "Murata"},
    {"大塚", "Otsuka"},   {"新井", "Arai"},      {"小山", "Koyama"},    {"平野", "Hirano"},   {"藤本", "Fujimoto"},
    {"河野", "Kono"},     {"上野", "Ueno"},      {"野口", "Noguchi"},   {"武田", "Takeda"},   {"松井", "Matsui"},
    {"千葉", "Chiba"},    {"岩崎", "Iwasaki"},   {"菅原", "Sugawara"},  {"木下", "Kinoshita"}, {"久保", "Kubo"},
    {"佐野", "Sano"},     {"野村", "Nomura"},    {"土屋", "Tsuchiya"},  {"永井", "Nagai"},
}};

void append_quoted(std::u16string& rules, std::string_view utf8) {
    rules += u'\'';
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    for (int32_t i = 0; i < u.length(); ++i) {
        const char16_t c = u.charAt(i);
        if (c == u'\'') rules += u'\'';  // a quote inside quotes is doubled
        rules += c;
    }
    rules += u'\'';
}

// Name readings first (longest names first, so that no shorter name hides a longer one), then the
// general chain: every script to Latin, Latin to ASCII (é to e, ß to ss, Æ to AE), lowercase.
// Characters the chain cannot map stay as they are and are dropped by the handle filter.
icu::UnicodeString transliteration_rules() {
    std::vector<std::pair<std::string_view, std::string_view>> readings(kJapaneseFamilyNameReadings.begin(),
                                                                        kJapaneseFamilyNameReadings.end());
    const StrList given = JA_JP_DATA.first_names();
    const StrList given_romanized = JA_JP_DATA.romanized_first_names();
    if (given.size() == given_romanized.size()) {
        for (std::size_t i = 0; i < given.size(); ++i) readings.emplace_back(given[i], given_romanized[i]);
    }
    std::stable_sort(readings.begin(), readings.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::u16string rules;
    std::vector<std::string_view> seen;
    for (const auto& [name, reading] : readings) {
        if (name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        append_quoted(rules, name);
        rules += u" > ";
        append_quoted(rules, reading);
        rules += u";\n";
    }
    rules += u"::Any-Latin;\n::Latin-ASCII;\n::Any-Lower;\n";
    return icu::UnicodeString(rules.data(), static_cast<int32_t>(rules.size()));
}

// The shared prototype, built once. ICU transliterators are not safe for concurrent use, so every
// thread works on its own clone; cloning itself is serialised. Batches never run while the process
// exits (each holds the calling thread until its chunks are done), so nothing clones the prototype
// once static destruction has begun.
struct Prototype {
    std::mutex mutex;
    std::unique_ptr<icu::Transliterator> instance;

    Prototype() {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parse_error{};
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createFromRules(
            icu::UnicodeString(u"vantrel-handle"), transliteration_rules(), UTRANS_FORWARD, parse_error, status));
        if (U_SUCCESS(status)) instance = std::move(t);
    }
};

Prototype& prototype() {
    static Prototype p;
    return p;
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Per-thread state: the thread's own transliterator and a bounded cache of finished handle parts.
// The cache is emptied when it fills up, which only happens for inputs with very many distinct
// values (free text); names come from tables of a few hundred entries.
struct ThreadTransliterator {
    static constexpr std::size_t kCacheLimit = 1 << 14;

    std::unique_ptr<icu::Transliterator> t;
    bool tried = false;
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> cache;

    icu::Transliterator* get() {
        if (!tried) {
            tried = true;
            Prototype& p = prototype();
            if (p.instance) {
                std::lock_guard lock(p.mutex);
                t.reset(p.instance->clone());
            }
        }
        return t.get();
    }
};

ThreadTransliterator& thread_transliterator() {
    thread_local ThreadTransliterator state;
    return state;
}

std::string run_transliterator(std::string_view text) {
    icu::Transliterator* t = thread_transliterator().get();
    if (!t) return std::string(text);  // no ICU data: the filter still keeps the ASCII letters
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    t->transliterate(u);
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace

void append_unicode_lower(std::string& out, std::string_view text) {
    if (is_ascii(text)) {
        const std::size_t start = out.size();
        out.append(text);
        for (std::size_t i = start; i < out.size(); ++i) {
            if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
        }
        return;
    }
    const std::size_t start = out.size();
    icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                              nullptr, status);
    if (U_FAILURE(status)) {  // only for malformed UTF-8, which Python never hands over
        out.resize(start);
        out.append(text);
    }
}

void append_ascii_handle_part(std::string& out, std::string_view text) {
    if (is_ascii(text)) {
        append_handle_chars(out, text);
        return;
    }
    ThreadTransliterator& state = thread_transliterator();
    if (auto it = state.cache.find(text); it != state.cache.end()) {
        out.append(it->second);
        return;
    }
    std::string reduced;
    append_handle_chars(reduced, run_transliterator(text));
    out.append(reduced);
    if (state.cache.size() >= ThreadTransliterator::kCacheLimit) state.cache.clear();
    state.cache.emplace(std::string(text), std::move(reduced));
}

}  // namespace vantrel
