// Text, catalogue, file, vehicle and colour providers: draw order, fallbacks and the byte-limit cut.
#include <doctest/doctest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fake_tables.hpp"
#include "locale/locale.hpp"
#include "providers/text.hpp"

using namespace vantrel;
using vantrel::testing::FakeTables;

namespace {

// Whole code points only: lead bytes followed by the right number of continuation bytes.
bool valid_utf8(std::string_view s) {
    // Gets each sequence length from its lead byte: below 0x80 one byte, top bits 110 two, 1110
    // three, 11110 four (0xE6 >> 4 == 14 gives three). A continuation byte as lead gives 0 and
    // fails, as does a sequence running past the end or a trailing byte not of the form 10xxxxxx.
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// Advances both generators by one word; after a provider call and its hand-written replay, equal
// next words are taken to mean both consumed the same number of words.
bool same_next_word(VantrelRng& a, VantrelRng& b) { return a.draw_u32() == b.draw_u32(); }

}  // namespace

TEST_CASE("a sentence picks all its words, capitalises the first and ends with a full stop") {
    const LocaleData& d = EN_US_DATA;
    VantrelRng rng = VantrelRng::from_seed(5);
    VantrelRng r = rng;
    const std::string s = generate_sentence(rng, d, 4);
    std::string expected;
    for (int i = 0; i < 4; ++i) {
        if (i) expected += ' ';
        expected += r.choose(d.text_words());
    }
    // The replay uppercases by ASCII arithmetic, which holds only when the drawn word starts with
    // a lowercase ASCII letter.
    expected[0] = static_cast<char>(expected[0] - 'a' + 'A');
    CHECK(s == expected + ".");
    CHECK(same_next_word(rng, r));
}

TEST_CASE("zero counts and empty word tables draw nothing") {
    // A table with no text words, every other field left at its default.
    const FakeTables none({.text_words = {}});
    VantrelRng rng = VantrelRng::from_seed(1);
    VantrelRng untouched = rng;
    CHECK(generate_sentence(rng, EN_US_DATA, 0).empty());
    CHECK(generate_paragraph(rng, EN_US_DATA, 0).empty());
    CHECK(generate_text(rng, EN_US_DATA, 0, 0).empty());
    // With no words the sentence falls back to a fixed text whatever the count, and generate_text
    // with range 10 to 50 gives only its first word; no call here draws from rng, not even a
    // target length, as the last check shows.
    CHECK(generate_sentence(rng, none, 3) == "Lorem ipsum.");
    CHECK(generate_text(rng, none, 10, 50) == "Lorem");
    CHECK(generate_text(rng, none, 0, 3) == "Lor");  // the fallback keeps the byte limit too
    // With these tables the colour provider also returns its fixed fallback without drawing.
    CHECK(generate_color(rng, none) == "Blue");
    CHECK(same_next_word(rng, untouched));
}

TEST_CASE("a paragraph draws each sentence's word count just before its words") {
    const LocaleData& d = DE_DE_DATA;
    VantrelRng rng = VantrelRng::from_seed(77);
    VantrelRng r = rng;
    const std::string p = generate_paragraph(rng, d, 3);
    std::string expected;
    for (int i = 0; i < 3; ++i) {
        if (i) expected += ' ';
        // Each sentence's word count is a uint32_t in [5, 15] drawn just before that sentence's
        // words, so the replay interleaves count and sentence; sentences are joined by one space.
        const std::uint32_t words = r.draw_int_in<std::uint32_t>(5, 15);
        expected += generate_sentence(r, d, words);
    }
    CHECK(p == expected);
    CHECK(same_next_word(rng, r));
}

TEST_CASE("a text draws its target with the 32-bit width, then words until the target is reached") {
    const LocaleData& d = EN_US_DATA;
    VantrelRng rng = VantrelRng::from_seed(9);
    VantrelRng r = rng;
    // Target in [40, 90] drawn as uint32_t; the first word is capitalised, then a space and a word
    // are added while the length is below the target, so the text can overshoot by up to one word
    // before the 90-byte cut.
    const std::string t = generate_text(rng, d, 40, 90);
    const std::uint32_t target = r.draw_int_in<std::uint32_t>(40, 90);
    std::string expected(r.choose(d.text_words()));
    expected[0] = static_cast<char>(expected[0] - 'a' + 'A');
    while (expected.size() < target) {
        expected += ' ';
        expected += r.choose(d.text_words());
    }
    if (expected.size() > 90) expected.resize(90);
    CHECK(t == expected);
    CHECK(same_next_word(rng, r));

    // No draw for the target when min >= max: the text is exactly max bytes of ASCII words.
    VantrelRng a = VantrelRng::from_seed(3);
    VantrelRng b = a;
    // Both this call (min 500 over max 64) and the (64, 64) call skip the target draw, so a and b
    // pick the same words and the bytes after the capital letter match.
    const std::string fixed = generate_text(a, d, 500, 64);
    CHECK(fixed.size() == 64);
    CHECK(fixed.substr(1, 5) == generate_text(b, d, 64, 64).substr(1, 5));
}

TEST_CASE("a cut inside a multi-byte character backs off to the character boundary") {
    // Three-byte characters; the first word starts with a lowercase accented letter.
    static constexpr std::array<std::string_view, 3> kWords{"éclair", "日本語", "ことば"};
    // Every max_chars from 1 to 40 is tried on 20 seeds, so cuts land at many offsets inside the
    // multi-byte characters.
    const FakeTables d({.text_words = kWords});
    for (std::uint64_t max_chars = 1; max_chars <= 40; ++max_chars) {
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            VantrelRng rng = VantrelRng::from_seed(seed);
            VantrelRng r = rng;
            const std::string t = generate_text(rng, d, 0, max_chars);
            INFO("max_chars " << max_chars << " seed " << seed << ": " << t);
            CHECK(t.size() <= max_chars);
            CHECK(valid_utf8(t));
            // Uncut, the text reaches its target; a cut keeps the longest whole-character prefix.
            const std::uint32_t target = r.draw_int_in<std::uint32_t>(0, static_cast<std::uint32_t>(max_chars));
            std::string full;
            std::string_view first = r.choose(std::span<const std::string_view>(kWords));
            // Only the first word is capitalised; é maps to É, both two bytes, and the other two
            // words have no case change.
            full = first == "éclair" ? "Éclair" : std::string(first);
            while (full.size() < target) {
                full += ' ';
                full += r.choose(std::span<const std::string_view>(kWords));
            }
            if (full.size() <= max_chars) {
                CHECK(t == full);
            } else {
                // A cut keeps a prefix of the full text less than 3 bytes short of max_chars, the
                // widest character here being 3 bytes, and the full text's next byte must start a
                // character. For example, a full text starting 日本語 with max_chars 4 cuts inside 本
                // and backs off to 日, 3 bytes, 1 short.
                CHECK(full.starts_with(t));
                CHECK(max_chars - t.size() < 3);
                CHECK((static_cast<unsigned char>(full[t.size()]) & 0xC0) != 0x80);
            }
        }
    }
}

TEST_CASE("sentences capitalise a non-ASCII first letter with the full case mapping") {
    static constexpr std::array<std::string_view, 1> kOne{"ßig"};
    static constexpr std::array<std::string_view, 1> kAccent{"élan"};
    VantrelRng rng = VantrelRng::from_seed(1);
    // Each table holds one word, so every choice returns it whatever rng yields; only the first
    // word changes, and ß uppercases to the two letters SS, so the full mapping can lengthen the
    // first word.
    CHECK(generate_sentence(rng, FakeTables({.text_words = kAccent}), 2) == "Élan élan.");
    CHECK(generate_sentence(rng, FakeTables({.text_words = kOne}), 1) == "SSig.");
}

TEST_CASE("catalogue, file and vehicle values draw their picks in order") {
    VantrelRng rng = VantrelRng::from_seed(31);
    VantrelRng r = rng;
    const std::string product = generate_product_name(rng);
    // The product name takes adjective, material and noun in that order, space-separated; the
    // replay picks must follow the same order for the words to line up.
    const std::string adjective(r.choose(kProductAdjectives));
    const std::string material(r.choose(kProductMaterials));
    const std::string noun(r.choose(kProductNouns));
    CHECK(product == adjective + " " + material + " " + noun);

    for (int i = 0; i < 200; ++i) {
        const std::string path = generate_file_path(rng);
        const std::string_view dir = r.choose(kDirectories);
        const std::string_view base = r.choose(kFileBaseNames);
        const std::string_view ext = r.choose(kFileTypes).extension;
        // A directory starting with C: gets a backslash before the base name, any other a slash;
        // 200 paths reach many directories.
        const char sep = dir.starts_with("C:") ? '\\' : '/';
        CHECK(path == std::string(dir) + sep + std::string(base) + "." + std::string(ext));
    }

    const std::string model = generate_vehicle_model(rng);
    // The model is two picks: a make, then one of that make's models.
    const VehicleMake& make = r.choose(kVehicleMakes);
    CHECK(model == r.choose(make.models()));

    // The year is a 64-bit draw: two words per sample.
    const std::int64_t year = generate_vehicle_year(rng);
    CHECK(year == r.draw_int_in<std::int64_t>(1990, 2025));
    CHECK(same_next_word(rng, r));
}

TEST_CASE("fixed lists keep their sizes and shapes") {
    CHECK(kProductCategories.front() == "Automotive");
    CHECK(kProductCategories.back() == "Toys");
    // Pins list contents: every make has 5 or 6 non-empty models, 116 in total, and each directory
    // contains one kind of separator, never both or neither, with exactly 3 using backslashes.
    std::size_t models = 0;
    for (const VehicleMake& m : kVehicleMakes) {
        CHECK((m.models().size() == 5 || m.models().size() == 6));
        for (std::string_view model : m.models()) CHECK(!model.empty());
        models += m.models().size();
    }
    CHECK(models == 116);
    std::size_t windows = 0;
    for (std::string_view dir : kDirectories) {
        const bool backslash = dir.find('\\') != std::string_view::npos;
        CHECK(backslash != (dir.find('/') != std::string_view::npos));
        windows += backslash;
    }
    CHECK(windows == 3);
}

TEST_CASE("a hex colour is the RGB colour's three low bytes in lowercase hex") {
    VantrelRng a = VantrelRng::from_seed(12);
    VantrelRng b = a;
    VantrelRng w = a;
    const std::string hex = generate_hex_color(a);
    const auto rgb = generate_rgb_color(b);
    // Each channel is the low byte of one 32-bit word, in red, green, blue order, printed as two
    // lowercase hex digits; the buffer holds # plus six digits plus the terminator.
    char expected[8];
    std::snprintf(expected, sizeof expected, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    CHECK(hex == expected);
    CHECK(rgb[0] == static_cast<std::uint8_t>(w.draw_u32()));
    CHECK(rgb[1] == static_cast<std::uint8_t>(w.draw_u32()));
    CHECK(rgb[2] == static_cast<std::uint8_t>(w.draw_u32()));
    // The hex colour also consumes exactly three words.
    CHECK(same_next_word(a, w));
}

TEST_CASE("the shared words give the same texts as any other list holding the same words") {
    // The shared list is joined through its padded layout; a copy of it goes the plain way.
    const std::vector<std::string_view> copy(shared::text_words.begin(), shared::text_words.end());
    const FakeTables plain({.text_words = copy});
    const LocaleData& fast = IT_IT_DATA;
    // a and b run through every call in turn, so a call that used a different number of words on
    // one side would spoil every later comparison for that seed; the final word check catches a
    // difference in the last call.
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        VantrelRng a = VantrelRng::from_seed(seed);
        VantrelRng b = a;
        for (std::uint64_t words : {1u, 2u, 10u, 255u, 256u, 257u, 700u}) {
            CHECK(generate_sentence(a, fast, words) == generate_sentence(b, plain, words));
        }
        CHECK(generate_paragraph(a, fast, 7) == generate_paragraph(b, plain, 7));
        // Text ranges include a reversed pair (300, 100), a narrow pair and a 9000-byte maximum,
        // for short and long outputs through both lists.
        for (auto [lo, hi] : {std::pair<std::uint64_t, std::uint64_t>{0, 1}, {50, 200}, {300, 100}, {0, 9000},
                              {4000, 4100}, {1, 2}}) {
            CHECK(generate_text(a, fast, lo, hi) == generate_text(b, plain, lo, hi));
        }
        CHECK(a.draw_u32() == b.draw_u32());
    }
}
