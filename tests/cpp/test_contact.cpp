// Contact providers: e-mail and phone draws, fallbacks, transliteration and derived handles.
#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "fake_tables.hpp"
#include "locale/locale.hpp"
#include "providers/contact.hpp"

using namespace vantrel;
using vantrel::testing::FakeTables;

namespace {

// One-entry tables, so the pick from each is fixed and still costs a draw.
constexpr std::array<std::string_view, 1> kAccented{"ÉLODIE"};
// A phone pattern that contains no digit placeholders.
constexpr std::array<std::string_view, 1> kNoDigits{"+49 110 (Notruf)"};

// An accented romanized name and a phone pattern without placeholders; every other table empty.
FakeTables accented_tables() { return FakeTables({.phone_format = kNoDigits, .romanized_first_names = kAccented}); }

// Zero-pads n to width digits with "%0*u"; padded(7, 3) gives "007".
std::string padded(std::uint32_t n, std::size_t width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*u", static_cast<int>(width), n);
    return buf;
}

std::string three_digits(std::uint32_t n) { return padded(n, 3); }

}  // namespace

// The replay copy makes the same draws in the expected order: a name from the romanized table, a
// number from 1 to 999, then a webmail domain; number 42 is written as "042".
TEST_CASE("an e-mail draws name, number and domain in that order") {
    for (const LocaleData* d : {&EN_US_DATA, &JA_JP_DATA, &ES_ES_DATA}) {
        VantrelRng rng = VantrelRng::from_seed(7);
        VantrelRng replay = rng;
        const std::string email = generate_email(rng, *d);
        const std::string_view name = replay.choose(d->romanized_first_names());
        const std::uint32_t number = replay.draw_int_in<std::uint32_t>(1, 999);
        const std::string_view domain = replay.choose(webmail_domains());
        CHECK(email == unicode_lower(name) + three_digits(number) + "@" + std::string(domain));
        // Equal next draws show that the e-mail made exactly these three draws.
        CHECK(rng.draw_u32() == replay.draw_u32());
    }
}

// Copies of one seed give the same local part in all three kinds, so the draws before the domain
// match; only the domain list differs.
TEST_CASE("the three e-mail kinds differ only in their domain list") {
    VantrelRng a = VantrelRng::from_seed(11), b = a, c = a;
    const std::string web = generate_email(a, DE_DE_DATA);
    const std::string free = generate_free_email(b, DE_DE_DATA);
    const std::string safe = generate_safe_email(c, DE_DE_DATA);
    auto local = [](const std::string& e) { return e.substr(0, e.find('@')); };
    CHECK(local(web) == local(free));
    CHECK(local(web) == local(safe));
    const std::string safe_domain = safe.substr(safe.find('@') + 1);
    CHECK(std::find(shared::safe_email_domains.begin(), shared::safe_email_domains.end(), safe_domain) !=
          shared::safe_email_domains.end());
}

// Each webmail domain must be in the free-mail list, so a webmail address is also a valid
// free-mail address.
TEST_CASE("every webmail domain is one of the free-mail domains") {
    for (std::string_view d : kWebmailDomains) {
        CHECK(std::find(shared::free_email_domains.begin(), shared::free_email_domains.end(), d) !=
              shared::free_email_domains.end());
    }
}

// With an empty name table the replay starts with the number draw, which shows that no draw was
// spent on the name.
TEST_CASE("an empty name table gives 'user' without a draw for the name") {
    const FakeTables empty;
    VantrelRng rng = VantrelRng::from_seed(3);
    VantrelRng replay = rng;
    const std::string email = generate_email(rng, empty);
    const std::uint32_t number = replay.draw_int_in<std::uint32_t>(1, 999);
    const std::string_view domain = replay.choose(webmail_domains());
    CHECK(email == "user" + three_digits(number) + "@" + std::string(domain));
}

TEST_CASE("a local part with accents is lowercased, not transliterated") {
    const FakeTables d = accented_tables();
    VantrelRng rng = VantrelRng::from_seed(5);
    const std::string email = generate_safe_email(rng, d);
    // The accent stays, unlike ascii_handle_part, which would give plain letters.
    CHECK(email.starts_with("élodie"));
}

TEST_CASE("a phone pattern without placeholders comes back unchanged and only the pick is drawn") {
    const FakeTables d = accented_tables();
    VantrelRng rng = VantrelRng::from_seed(5);
    VantrelRng replay = rng;
    CHECK(generate_phone_number(rng, d) == "+49 110 (Notruf)");
    // One pick among one pattern is all that is drawn; no digit draws follow.
    replay.choose_index(1);
    CHECK(rng.draw_u32() == replay.draw_u32());
}

// The shape is "(ABC) DEF-GHIJ": the first digit of each three-digit group runs from 2 to 9, the
// others from 0 to 9, and the line number from 0 to 9999 is zero-padded to four digits.
TEST_CASE("the phone fallback draws six digits, then a four-digit line number") {
    const FakeTables empty;
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        VantrelRng rng = VantrelRng::from_seed(seed);
        VantrelRng replay = rng;
        const std::string phone = generate_phone_number(rng, empty);
        std::string expected = "(";
        const std::uint32_t low[6] = {2, 0, 0, 2, 0, 0};
        for (int i = 0; i < 6; ++i) {
            expected += static_cast<char>('0' + replay.draw_int_in<std::uint32_t>(low[i], 9));
            // After the third digit, ") " closes the area code.
            if (i == 2) expected += ") ";
        }
        const std::uint32_t line = replay.draw_int_in<std::uint32_t>(0, 9999);
        expected += '-';
        expected += padded(line, 4);
        CHECK(phone == expected);
        // Index 1 is the first area digit and index 6 is the first exchange digit, after "(",
        // three digits, ")" and a space.
        CHECK(phone[1] >= '2');
        CHECK(phone[6] >= '2');
    }
}

TEST_CASE("handle parts are lowercase ASCII letters and digits") {
    // Accents are stripped, ß becomes ss and Æ becomes ae, punctuation and spaces are dropped
    // while digits stay, symbols leave nothing, and kanji, kana, fullwidth and Greek letters are
    // romanized.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"José", "jose"},         {"García", "garcia"},   {"Müller", "muller"},  {"Straße", "strasse"},
        {"Łódź", "lodz"},         {"Ærø", "aero"},        {"O'Brien-Smith", "obriensmith"},
        {"Anna 2", "anna2"},      {"", ""},               {"-- !", ""},          {"★☆", ""},
        {"佐藤", "sato"},         {"太郎", "taro"},       {"佐々木", "sasaki"},  {"さくら", "sakura"},
        {"カタカナ", "katakana"}, {"ＡＢＣ", "abc"},     {"Ἀθῆναι", "athenai"},
        // Kana that join the syllable before them or double the consonant after them.
        {"きょうと", "kyouto"},   {"がっこう", "gakkou"}, {"チョコレート", "chokoreto"},
    };
    for (const auto& c : cases) {
        const std::string_view in = c.first, want = c.second;
        CAPTURE(in);
        CHECK(ascii_handle_part(in) == want);
        CHECK(ascii_handle_part(in) == want);  // the second call is served from the cache
    }
}

TEST_CASE("Japanese given names read as their romanized table entries") {
    const StrList names = JA_JP_DATA.first_names();
    const StrList romanized = JA_JP_DATA.romanized_first_names();
    REQUIRE(names.size() == romanized.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        CAPTURE(names[i]);
        // Each Japanese given name must read the same as the romanized entry at the same index.
        CHECK(ascii_handle_part(names[i]) == ascii_handle_part(romanized[i]));
    }
    // A full name written as one part keeps both readings.
    CHECK(ascii_handle_part("佐藤 太郎") == "satotaro");
}

// Each family name must give a non-empty reading made only of a to z.
TEST_CASE("every Japanese family name has a reading of plain letters") {
    for (std::string_view last : JA_JP_DATA.last_names()) {
        CAPTURE(last);
        const std::string part = ascii_handle_part(last);
        CHECK(!part.empty());
        CHECK(std::all_of(part.begin(), part.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
    }
}

TEST_CASE("derived handles draw the separator, then the number, then join the parts") {
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        VantrelRng rng = VantrelRng::from_seed(seed);
        VantrelRng replay = rng;
        // The empty middle part is skipped, so the two remaining parts are joined by one
        // separator.
        const std::string handle = derived_handle(rng, {"José", "", "García"});
        // The separator index is drawn first, from 0 to 2, and the number from 1 to 99 next; the
        // number is appended with no padding.
        const std::string_view sep = kHandleSeparators[replay.draw_int_in<std::uint32_t>(0, 2)];
        const std::uint32_t number = replay.draw_int_in<std::uint32_t>(1, 99);
        CHECK(handle == "jose" + std::string(sep) + "garcia" + std::to_string(number));
        CHECK(rng.draw_u32() == replay.draw_u32());
    }
}

TEST_CASE("a handle with nothing left of its parts is 'user' and a number") {
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        VantrelRng rng = VantrelRng::from_seed(seed);
        // Each part reduces to nothing, so the handle falls back to "user".
        const std::string handle = derived_handle(rng, {"", "?!", "★"});
        REQUIRE(handle.starts_with("user"));
        const int number = std::stoi(handle.substr(4));
        CHECK(number >= 1);
        CHECK(number <= 99);
        // Round-tripping through to_string shows the number has no leading zeros.
        CHECK(std::to_string(number) == handle.substr(4));
    }
    VantrelRng rng = VantrelRng::from_seed(1);
    // An empty list of parts also falls back to "user".
    CHECK(derived_handle(rng, std::span<const std::string_view>{}).starts_with("user"));
}

TEST_CASE("transliteration gives the same results on many threads at once") {
    std::vector<std::string_view> inputs(JA_JP_DATA.last_names().begin(), JA_JP_DATA.last_names().end());
    for (std::string_view s : DE_DE_DATA.last_names()) inputs.push_back(s);
    for (std::string_view s : FR_FR_DATA.first_names()) inputs.push_back(s);
    std::vector<std::string> expected;
    // The expected results are computed on one thread first, which also fills the cache the
    // threads then read.
    for (std::string_view s : inputs) expected.push_back(ascii_handle_part(s));
    // Each thread counts into its own slot, so no two threads write the same counter.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                for (std::size_t i = 0; i < inputs.size(); ++i) {
                    if (ascii_handle_part(inputs[i]) != expected[i]) ++mismatches[t];
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int m : mismatches) CHECK(m == 0);
}

// Lowercasing follows full Unicode rules, including the rules that depend on context and the ones
// that change length.
TEST_CASE("full Unicode lowercasing") {
    CHECK(unicode_lower("ANNA") == "anna");
    CHECK(unicode_lower("ÉLODIE") == "élodie");
    CHECK(unicode_lower("ΣΟΦΙΑ") == "σοφια");
    CHECK(unicode_lower("İ") == "i\xcc\x87");  // dotted capital I keeps its dot as a combining mark
    // A capital sigma that ends a word becomes the final form.
    CHECK(unicode_lower("ΟΔΥΣΣΕΥΣ ΣΟΦΙΑ") == "οδυσσευς σοφια");
}
