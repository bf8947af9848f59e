// Address providers: table membership, the order and count of draws, fallbacks and template filling.
#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <string>

#include "fake_tables.hpp"
#include "locale/locale.hpp"
#include "providers/address.hpp"
#include "providers/patterns.hpp"

using namespace vantrel;
using vantrel::testing::FakeTables;

namespace {

// Every test that loops over these locales dereferences address_format(), so each of them must
// have one.
constexpr std::array kLocales{Locale::EnUs, Locale::DeDe, Locale::FrFr, Locale::EsEs,
                              Locale::ItIt, Locale::JaJp, Locale::EnGb};

bool contains(StrList list, std::string_view s) { return std::find(list.begin(), list.end(), s) != list.end(); }

// Accepts 1 to 4 digits with no leading zero, i.e. exactly the texts of 1 to 9999, the range later
// tests replay with draw_int_in(1, 9999).
bool is_house_number(std::string_view s) {
    if (s.empty() || s.size() > 4 || s[0] == '0') return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when `street` is a suffix and a name of the tables, joined by the separator in the locale's order.
bool is_table_street(std::string_view street, const LocaleData& d, const AddressFormat& fmt) {
    // suffix_first decides which table supplies the part before the separator.
    const StrList firsts = fmt.suffix_first ? d.street_suffixes() : d.street_names();
    const StrList seconds = fmt.suffix_first ? d.street_names() : d.street_suffixes();
    for (std::string_view a : firsts) {
        const std::string head = std::string(a) + std::string(fmt.street_separator);
        // After the first part and the separator, the remainder must equal a whole entry of the
        // second table, not merely begin with one.
        if (street.starts_with(head) && contains(seconds, street.substr(head.size()))) return true;
    }
    return false;
}

// Tables that are all empty, the postal patterns included, with no address format of their own.
const FakeTables kEmptyTables({.postal_code_format = {}});

// One-entry tables make every pick predictable. The tests below still count one word drawn per
// pick.
constexpr std::array<std::string_view, 1> kOne{"X"};
constexpr std::array<std::string_view, 1> kAbbr{"AB"};
constexpr std::array<std::string_view, 1> kPostal{"#"};

// One-entry tables and a template that repeats placeholders and puts {region} next to {region_abbr}.
const FakeTables kRepeatingTables({
    .cities = kOne,
    .regions = kOne,
    .region_abbrs = kAbbr,
    .street_names = kOne,
    .street_suffixes = kOne,
    .postal_code_format = kPostal,
    .address_format = AddressFormat{"{postal}|{street}|{street}|{region}{region_abbr}|{city", "-", false, true},
});

}  // namespace

TEST_CASE("street lines are a house number and a street made of the locale's tables") {
    for (Locale loc : kLocales) {
        const LocaleData& d = locale_data(loc);
        const AddressFormat fmt = *d.address_format();
        VantrelRng rng = VantrelRng::from_seed(7);
        for (int i = 0; i < 300; ++i) {
            const std::string line = generate_street_address(rng, d);
            INFO(locale_code(loc), " ", line);
            // When the number comes first, it has no spaces, so the first space ends it. Otherwise
            // the last space starts it. Either way, spaces inside street names stay with the
            // street.
            const std::size_t cut = fmt.number_first ? line.find(' ') : line.rfind(' ');
            REQUIRE(cut != std::string::npos);
            const std::string_view v = line;
            const std::string_view number = fmt.number_first ? v.substr(0, cut) : v.substr(cut + 1);
            const std::string_view street = fmt.number_first ? v.substr(cut + 1) : v.substr(0, cut);
            CHECK(is_house_number(number));
            CHECK(is_table_street(street, d, fmt));
        }
    }
}

TEST_CASE("an address draws street, city, region, abbreviation and postal code, in that order") {
    for (Locale loc : kLocales) {
        const LocaleData& d = locale_data(loc);
        const AddressFormat fmt = *d.address_format();
        for (std::uint64_t seed = 0; seed < 50; ++seed) {
            VantrelRng rng = VantrelRng::from_seed(seed);
            // A copy carries the same generator state. Replaying the sub-generators in the stated
            // order must rebuild the address and leave both at the same point.
            VantrelRng replay = rng;
            const std::string address = generate_address(rng, d);
            INFO(locale_code(loc), " seed ", seed, " ", address);

            const std::string street = generate_street_address(replay, d);
            const std::string_view city = replay.choose(d.cities());
            const std::string_view region = replay.choose(d.regions());
            const std::string_view abbr = replay.choose(d.region_abbrs());
            const std::string postal = generate_zip_code(replay, d);
            // Both sources consumed exactly the same words, unused parts included.
            CHECK(rng.draw_u32() == replay.draw_u32());

            // Only the first occurrence of each key is replaced here. "{region}" cannot match
            // inside "{region_abbr}" because the brace after "region" differs.
            std::string expected(fmt.template_);
            for (auto [key, value] : {std::pair<std::string_view, std::string_view>{"{street}", street},
                                      {"{city}", city}, {"{region}", region}, {"{region_abbr}", abbr},
                                      {"{postal}", postal}}) {
                if (auto pos = expected.find(key); pos != std::string::npos) expected.replace(pos, key.size(), value);
            }
            CHECK(address == expected);
        }
    }
}

TEST_CASE("table patterns: character sets and number ranges, one draw each; malformed ones are literal") {
    VantrelRng rng = VantrelRng::from_seed(5);
    VantrelRng replay = rng;
    // One draw per set and per range, with the set's size and the range's bounds.
    const std::string code = expand_postal_pattern(rng, "[B-DX]<07-12>#");
    std::string want;
    want += "BCDX"[replay.draw_int_in<std::uint32_t>(0, 3)];
    const std::uint32_t v = replay.draw_int_in<std::uint32_t>(7, 12);
    // The upper bound 12 has two digits, so a draw of 7 comes out as "07".
    want += static_cast<char>('0' + v / 10);
    want += static_cast<char>('0' + v % 10);
    want += static_cast<char>('0' + replay.draw_int_in<std::uint32_t>(0, 9));
    CHECK(code == want);
    CHECK(rng.draw_u32() == replay.draw_u32());

    // Every member of a set and of a range comes out, nothing else; the width is the upper bound's.
    std::string seen_set;
    // Indexed directly by the number 1..52. Slot 0 is unused, which is why the count below starts
    // at begin() + 1.
    std::array<int, 53> seen_range{};
    for (int i = 0; i < 4000; ++i) {
        // The set expands to A, B, D, E, F, G, H and J, eight letters, with the range two digits
        // wide: three characters in all.
        const std::string c = expand_postal_pattern(rng, "[ABD-HJ]<01-52>");
        REQUIRE(c.size() == 3);
        REQUIRE(std::string_view("ABDEFGHJ").find(c[0]) != std::string_view::npos);
        const int n = std::stoi(c.substr(1));
        REQUIRE((n >= 1 && n <= 52));
        ++seen_range[static_cast<std::size_t>(n)];
        if (seen_set.find(c[0]) == std::string::npos) seen_set += c[0];
    }
    CHECK(seen_set.size() == 8);
    CHECK(std::count(seen_range.begin() + 1, seen_range.end(), 0) == 0);

    // Unclosed, empty, reversed or non-numeric parts are copied as they are, with no draw.
    VantrelRng untouched = rng;
    for (std::string_view literal : {"[xy", "[]", "[z-a]", "<1-x>", "<5-1>", "<-3>", "<12", "a>b]"}) {
        CHECK(expand_postal_pattern(rng, literal) == literal);
        CHECK(table_pattern_length(literal, true) == literal.size());
    }
    CHECK(rng.draw_u32() == untouched.draw_u32());
    // "+49 " gives 4, the set 1, "##" 2, the space 1 and the range its width of 2: 10 in total.
    CHECK(table_pattern_length("+49 [2-9]## <01-99>", false) == 10);
}

TEST_CASE("postal patterns: digits, uppercase letters, literal text, no draw without placeholders") {
    VantrelRng rng = VantrelRng::from_seed(3);
    VantrelRng untouched = rng;
    // Lowercase letters, '?', spaces and the multi-byte '〒' are all literal. No placeholder means
    // no word is drawn.
    CHECK(expand_postal_pattern(rng, "〒 - x?b") == "〒 - x?b");
    CHECK(rng.draw_u32() == untouched.draw_u32());

    for (int i = 0; i < 200; ++i) {
        // Each placeholder yields one byte, so the size is unchanged. The checks treat '@' like
        // 'A' (byte 6 is a letter), and '〒' takes bytes 9 to 11.
        const std::string code = expand_postal_pattern(rng, "AA## #@A-〒#");
        REQUIRE(code.size() == std::string_view("AA## #@A-〒#").size());
        for (std::size_t k : {0u, 1u, 6u, 7u}) CHECK((code[k] >= 'A' && code[k] <= 'Z'));
        for (std::size_t k : {std::size_t{2}, std::size_t{3}, std::size_t{5}, code.size() - 1}) CHECK((code[k] >= '0' && code[k] <= '9'));
        CHECK(code.substr(4, 1) == " ");
        CHECK(code.substr(8, 4) == "-〒");
    }
    // Every letter and digit can come out.
    std::string seen_letters, seen_digits;
    for (int i = 0; i < 2000; ++i) {
        const std::string c = expand_postal_pattern(rng, "A#");
        if (seen_letters.find(c[0]) == std::string::npos) seen_letters += c[0];
        if (seen_digits.find(c[1]) == std::string::npos) seen_digits += c[1];
    }
    CHECK(seen_letters.size() == 26);
    CHECK(seen_digits.size() == 10);
}

TEST_CASE("empty tables fall back to fixed words without drawing for them") {
    VantrelRng rng = VantrelRng::from_seed(11);
    VantrelRng replay = rng;
    // With no tables at all, only two draws happen: the house number, then a five-digit postal
    // code in 10000..99999. Street, city and region become fixed words with no draw.
    const std::string address = generate_address(rng, kEmptyTables);
    const std::uint32_t number = replay.draw_int_in<std::uint32_t>(1, 9999);
    const std::uint32_t postal = replay.draw_int_in<std::uint32_t>(10000, 99999);
    CHECK(address == std::to_string(number) + " Main Street, City, ST " + std::to_string(postal));
    CHECK(rng.draw_u32() == replay.draw_u32());

    VantrelRng r2 = VantrelRng::from_seed(12);
    VantrelRng r2_replay = r2;
    CHECK(generate_city(r2, kEmptyTables) == "City");
    CHECK(generate_state(r2, kEmptyTables) == "State");
    CHECK(r2.draw_u32() == r2_replay.draw_u32());
}

TEST_CASE("every placeholder occurrence is filled, other text is literal") {
    VantrelRng rng = VantrelRng::from_seed(5);
    VantrelRng replay = rng;
    // The postal code leads the template but is drawn last. Both {street} occurrences get the same
    // text, and the unclosed "{city" stays literal. Region "X" and abbreviation "AB" sit side by
    // side as "XAB".
    const std::string address = generate_address(rng, kRepeatingTables);
    const std::uint32_t number = replay.draw_int_in<std::uint32_t>(1, 9999);
    for (int i = 0; i < 5; ++i) replay.draw_u32();  // name, suffix, city, region, abbreviation: one word each
    replay.draw_u32();                              // postal pattern pick
    const std::uint32_t digit = replay.draw_int_in<std::uint32_t>(0, 9);
    const std::string street = "X-X " + std::to_string(number);
    CHECK(address == std::to_string(digit) + "|" + street + "|" + street + "|XAB|{city");
}

TEST_CASE("countries come from the shared list whatever the locale") {
    for (Locale loc : kLocales) {
        VantrelRng a = VantrelRng::from_seed(99);
        VantrelRng b = VantrelRng::from_seed(99);
        for (int i = 0; i < 20; ++i) {
            const std::string c = generate_country(a, locale_data(loc));
            // The locale-free overload must draw the same countries from the same seed.
            CHECK(c == generate_country(b));
            CHECK(contains(shared::countries, c));
        }
    }
    CHECK(shared::countries.size() == 107);
}

namespace {

// Opening braces and placeholder-like fragments everywhere, but no closing brace outside the placeholders.
constexpr std::array<std::string_view, 3> kOpenCities{"{city", "{", "Ort{region_abbr"};
constexpr std::array<std::string_view, 2> kOpenNames{"{postal", "{{street"};
constexpr std::array<std::string_view, 2> kOpenSuffixes{"{", "Weg"};
constexpr std::array<std::string_view, 2> kOpenPostal{"{#A", "@@{"};
constexpr std::array<std::string_view, 1> kCloseCities{"{postal}"};
constexpr std::array<std::string_view, 1> kOpenPostalName{"{postal"};

// The same draws, and the same text as filling one placeholder after the other.
void check_direct_matches_replacement(const LocaleData& d, int seeds) {
    // No closing brace appears in the table values of these sets, so no value can complete a
    // placeholder with nearby text, and the maker is expected to write parts directly.
    const AddressMaker maker(d);
    CHECK(maker.writes_directly());
    for (int seed = 0; seed < seeds; ++seed) {
        VantrelRng a = VantrelRng::from_seed(static_cast<std::uint64_t>(seed));
        VantrelRng b = a;
        // A non-empty start and 20 appends in a row check that each address is appended after
        // earlier text, not written over it.
        std::string direct = "prefix|", replaced = "prefix|";
        for (int i = 0; i < 20; ++i) {
            maker.append_address(a, direct);
            maker.append_address_by_replacement(b, replaced);
        }
        REQUIRE(direct == replaced);
        CHECK(a.draw_u32() == b.draw_u32());
    }
}

}  // namespace

TEST_CASE("addresses written part by part equal placeholder replacement") {
    for (Locale loc : kLocales) {
        INFO(locale_code(loc));
        check_direct_matches_replacement(locale_data(loc), 200);
    }
    check_direct_matches_replacement(kRepeatingTables, 50);
    check_direct_matches_replacement(kEmptyTables, 50);

    FakeTables open({
        .cities = kOpenCities,
        .regions = kOpenCities,
        .region_abbrs = kOpenNames,
        .street_names = kOpenNames,
        .street_suffixes = kOpenSuffixes,
        .postal_code_format = kOpenPostal,
    });
    for (std::string_view tmpl :
         {"{{city}{street}|{region}{region_abbr {postal}{postal}", "{region}{city}{{{{", "x{street"}) {
        INFO(tmpl);
        // Templates full of stray braces, and "{" as the separator, test that direct writing still
        // matches replacement when braces surround every part.
        open.tables.address_format = AddressFormat{tmpl, "{", false, true};
        check_direct_matches_replacement(open, 30);
    }
    // Without the postal code in the template, its draws are still made.
    open.tables.address_format = AddressFormat{"{city}", " ", true, false};
    check_direct_matches_replacement(open, 30);
}

TEST_CASE("a closing brace outside the placeholders lets a value fill a later placeholder") {
    const FakeTables d({
        .cities = kCloseCities,
        .postal_code_format = kPostal,
        .address_format = AddressFormat{"{street}|{city}|{postal}", " ", true, false},
    });
    const AddressMaker maker(d);
    // The city value "{postal}" can itself be filled by a later replacement, so direct writing is
    // refused.
    CHECK_FALSE(maker.writes_directly());

    VantrelRng rng = VantrelRng::from_seed(21);
    VantrelRng replay = rng;
    const std::string address = generate_address(rng, d);
    // The empty street tables fall back to "Main Street" with no draws. What remains is the
    // number, the city pick, the postal pattern pick and its digit.
    const std::uint32_t number = replay.draw_int_in<std::uint32_t>(1, 9999);
    replay.draw_u32();  // city
    replay.draw_u32();  // postal pattern
    const std::uint32_t digit = replay.draw_int_in<std::uint32_t>(0, 9);
    const std::string postal = std::to_string(digit);
    // The city text "{postal}" was replaced by the postal code too, so the code appears twice.
    CHECK(address == std::to_string(number) + " Main Street|" + postal + "|" + postal);
    CHECK(rng.draw_u32() == replay.draw_u32());

    // A value and the literal text after it can form one too: "{postal" + "}".
    const FakeTables literal({
        .street_names = kOpenPostalName,
        .street_suffixes = kOne,
        .postal_code_format = kPostal,
        .address_format = AddressFormat{"{street}}", "", true, true},
    });
    // The street comes out as "X{postal", suffix then name with an empty separator. The literal
    // "}" after {street} closes it into a placeholder.
    CHECK_FALSE(AddressMaker(literal).writes_directly());
    VantrelRng r2 = VantrelRng::from_seed(22);
    VantrelRng r2_replay = r2;
    const std::string joined = generate_address(r2, literal);
    const std::uint32_t number2 = r2_replay.draw_int_in<std::uint32_t>(1, 9999);
    for (int i = 0; i < 3; ++i) r2_replay.draw_u32();  // name, suffix, postal pattern
    const std::uint32_t digit2 = r2_replay.draw_int_in<std::uint32_t>(0, 9);
    // "N X{postal}" after filling {street}; the postal digit then replaces "{postal}", e.g. "42
    // X7".
    CHECK(joined == std::to_string(number2) + " X" + std::to_string(digit2));
    CHECK(r2.draw_u32() == r2_replay.draw_u32());
}
