// Unicode lowercasing and ASCII transliteration from the generated Unicode tables, with a
// per-thread cache of finished handle parts.
#include "providers/transliteration.hpp"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "locale/locale.hpp"
#include "providers/unicode_tables.hpp"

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

// One scalar value from UTF-8 at s[i], advancing i; nullopt for a malformed or overlong sequence,
// a surrogate or a value past U+10FFFF.
std::optional<char32_t> decode(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t c = 0, min = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

// The text as scalar values with the byte offset each starts at, and one more entry (U+0000 at the
// text's length) marking the end; nullopt when the text is not valid UTF-8.
using CodePoints = std::vector<std::pair<char32_t, std::size_t>>;

std::optional<CodePoints> decode_all(std::string_view s) {
    CodePoints out;
    out.reserve(s.size() + 1);
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = decode(s, i);
        if (!c) return std::nullopt;
        out.emplace_back(*c, start);
    }
    out.emplace_back(U'\0', s.size());
    return out;
}

// Whether the capital sigma at index k ends a word: a cased letter comes before it and none after
// it, looking past case-ignorable characters (apostrophes, combining marks) on both sides.
bool is_final_sigma(const CodePoints& cps, std::size_t k) {
    using unicode_tables::in_ranges;
    const auto cased = [](char32_t c) { return in_ranges(unicode_tables::kCasedRanges, c); };
    const auto ignorable = [](char32_t c) { return in_ranges(unicode_tables::kCaseIgnorableRanges, c); };
    const std::size_t n = cps.size() - 1;
    bool before = false;
    for (std::size_t j = k; j-- > 0;) {
        if (ignorable(cps[j].first)) continue;
        before = cased(cps[j].first);
        break;
    }
    if (!before) return false;
    for (std::size_t j = k + 1; j < n; ++j) {
        if (ignorable(cps[j].first)) continue;
        return !cased(cps[j].first);
    }
    return true;
}

// Name readings looked up longest name first, so that no shorter name hides a longer one that
// starts at the same place.
struct Readings {
    std::unordered_map<std::string_view, std::string_view> by_name;
    std::vector<std::size_t> lengths;  // the distinct name lengths in bytes, longest first

    Readings() {
        for (const auto& [name, reading] : japanese_name_readings()) {
            if (name.empty()) continue;
            if (by_name.emplace(name, reading).second &&
                std::find(lengths.begin(), lengths.end(), name.size()) == lengths.end()) {
                lengths.push_back(name.size());
            }
        }
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
    }

    std::optional<std::pair<std::string_view, std::string_view>> match(std::string_view text, std::size_t at) const {
        for (std::size_t len : lengths) {
            if (at + len > text.size()) continue;
            if (auto it = by_name.find(text.substr(at, len)); it != by_name.end()) return *it;
        }
        return std::nullopt;
    }
};

const Readings& readings() {
    static const Readings r;
    return r;
}

// The sequence entry for the characters at k (three of them, else two), as its length and letters.
std::optional<std::pair<std::size_t, std::string_view>> sequence_at(const CodePoints& cps, std::size_t k) {
    const std::span<const std::uint16_t> seq = unicode_tables::kHandleSequences;
    const std::size_t n = cps.size() - 1;
    if (k + 2 > n || cps[k].first > 0xFFFF || cps[k + 1].first > 0xFFFF) return std::nullopt;
    const auto find = [&](char32_t a, char32_t b, char32_t c) -> std::optional<std::string_view> {
        const std::array<std::uint32_t, 3> key{a, b, c};
        std::size_t lo = 0, hi = seq.size() / 4;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            const std::array<std::uint32_t, 3> probe{seq[4 * mid], seq[4 * mid + 1], seq[4 * mid + 2]};
            if (probe < key) lo = mid + 1;
            else hi = mid;
        }
        if (lo < seq.size() / 4 && seq[4 * lo] == a && seq[4 * lo + 1] == b && seq[4 * lo + 2] == c) {
            return unicode_tables::kHandleChars.string(seq[4 * lo + 3]);
        }
        return std::nullopt;
    };
    if (k + 3 <= n && cps[k + 2].first <= 0xFFFF) {
        if (auto t = find(cps[k].first, cps[k + 1].first, cps[k + 2].first)) return std::pair{std::size_t{3}, *t};
    }
    if (auto t = find(cps[k].first, cps[k + 1].first, 0)) return std::pair{std::size_t{2}, *t};
    return std::nullopt;
}

// The handle letters of non-ASCII text: a name reading where one starts, else a Greek or kana
// sequence that reads differently from its characters, else each character's own letters.
// Malformed UTF-8 keeps only its ASCII letters and digits.
void reduce_to_handle(std::string& out, std::string_view text) {
    const std::optional<CodePoints> cps = decode_all(text);
    if (!cps) {
        append_handle_chars(out, text);
        return;
    }
    const Readings& r = readings();
    const std::size_t n = cps->size() - 1;
    for (std::size_t k = 0; k < n;) {
        if (auto m = r.match(text, (*cps)[k].second)) {
            append_handle_chars(out, m->second);
            const std::size_t end = (*cps)[k].second + m->first.size();
            while ((*cps)[k].second < end) ++k;
            continue;
        }
        if (auto s = sequence_at(*cps, k)) {
            out.append(s->second);
            k += s->first;
            continue;
        }
        out.append(unicode_tables::kHandleChars[(*cps)[k].first]);
        ++k;
    }
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// A bounded per-thread cache of finished handle parts. It is emptied when it fills up, which only
// happens for inputs with very many distinct values (free text); names come from tables of a few
// hundred entries.
struct HandleCache {
    static constexpr std::size_t kLimit = 1 << 14;
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> map;
};

// Each thread's cache is reached through an initial-exec pointer and freed by a thread-exit key.
// An ordinary thread-local with a destructor would register that destructor on first use, and the C
// library ends the process when the registration cannot get its few bytes, which is just what
// happens when a call has run out of memory; here a failure is an ordinary bad_alloc.
void free_thread_cache(void* cache) noexcept { std::unique_ptr<HandleCache> owned(static_cast<HandleCache*>(cache)); }

pthread_key_t thread_cache_key() {
    static const pthread_key_t key = [] {
        pthread_key_t k;
        if (pthread_key_create(&k, free_thread_cache) != 0) throw std::bad_alloc();
        return k;
    }();
    return key;
}

[[gnu::tls_model("initial-exec")]] thread_local HandleCache* current_thread_cache = nullptr;

HandleCache& thread_cache() {
    if (current_thread_cache) return *current_thread_cache;
    auto cache = std::make_unique<HandleCache>();
    if (pthread_setspecific(thread_cache_key(), cache.get()) != 0) throw std::bad_alloc();
    current_thread_cache = cache.release();
    return *current_thread_cache;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::vector<std::pair<std::string_view, std::string_view>> japanese_name_readings() {
    std::vector<std::pair<std::string_view, std::string_view>> out(kJapaneseFamilyNameReadings.begin(),
                                                                   kJapaneseFamilyNameReadings.end());
    const StrList given = JA_JP_DATA.first_names();
    const StrList given_romanized = JA_JP_DATA.romanized_first_names();
    if (given.size() == given_romanized.size()) {
        for (std::size_t i = 0; i < given.size(); ++i) out.emplace_back(given[i], given_romanized[i]);
    }
    return out;
}

void append_unicode_lower(std::string& out, std::string_view text) {
    if (is_ascii(text)) {
        const std::size_t start = out.size();
        out.append(text);
        for (std::size_t i = start; i < out.size(); ++i) {
            if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
        }
        return;
    }
    const std::optional<CodePoints> cps = decode_all(text);
    if (!cps) {  // only for malformed UTF-8, which Python never hands over
        out.append(text);
        return;
    }
    const std::size_t n = cps->size() - 1;
    for (std::size_t k = 0; k < n; ++k) {
        const char32_t c = (*cps)[k].first;
        if (c == U'\u03A3') {  // capital sigma: final form at the end of a word
            append_utf8(out, is_final_sigma(*cps, k) ? U'\u03C2' : U'\u03C3');
            continue;
        }
        const std::string_view lower = unicode_tables::kLowercase[c];
        if (lower.empty()) {
            out.append(text.substr((*cps)[k].second, (*cps)[k + 1].second - (*cps)[k].second));
        } else {
            out.append(lower);
        }
    }
}

void append_unicode_upper(std::string& out, std::string_view text) {
    const std::optional<CodePoints> cps = decode_all(text);
    if (!cps) {
        out.append(text);
        return;
    }
    const std::size_t n = cps->size() - 1;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string_view upper = unicode_tables::kUppercase[(*cps)[k].first];
        if (upper.empty()) {
            out.append(text.substr((*cps)[k].second, (*cps)[k + 1].second - (*cps)[k].second));
        } else {
            out.append(upper);
        }
    }
}

std::size_t utf8_first_char_size(std::string_view text) {
    std::size_t i = 0;
    return !text.empty() && decode(text, i) ? i : 0;
}

void append_ascii_handle_part(std::string& out, std::string_view text) {
    if (is_ascii(text)) {
        append_handle_chars(out, text);
        return;
    }
    HandleCache& cache = thread_cache();
    if (auto it = cache.map.find(text); it != cache.map.end()) {
        out.append(it->second);
        return;
    }
    std::string reduced;
    reduce_to_handle(reduced, text);
    out.append(reduced);
    if (cache.map.size() >= HandleCache::kLimit) cache.map.clear();
    cache.map.emplace(std::string(text), std::move(reduced));
}

}  // namespace vantrel
