// Passwords: class order of the pool and of the guaranteed characters, the shuffle and the two errors.
#include <doctest/doctest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "providers/password.hpp"

using namespace vantrel;

// The pool is concatenated in the order lowercase, uppercase, digits, symbols, and count is the
// number of enabled sets. With only the first and fourth flags set, classes holds just uppercase
// then symbols, compacted in pool order.
TEST_CASE("the pool follows the class order whatever the argument order") {
    auto all = build_char_pool(true, true, true, true);
    REQUIRE(all.ok());
    CHECK(all.value().pool ==
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()-_=+[]{}|;:,.<>?");
    CHECK(all.value().count == 4);
    auto upper_symbols = build_char_pool(true, false, false, true);
    REQUIRE(upper_symbols.ok());
    CHECK(upper_symbols.value().pool == std::string(kUppercase) + std::string(kSymbols));
    CHECK(upper_symbols.value().classes[0] == kUppercase);
    CHECK(upper_symbols.value().classes[1] == kSymbols);
}

// The copy r replays the steps. First one character from each enabled class in class order, then
// pool picks up to the length, then a swap from the last index down to 1. Length 3 gives exactly
// the three guaranteed characters and no pool picks.
TEST_CASE("guaranteed characters come first in class order, then pool picks, then a Fisher-Yates shuffle") {
    auto classes = build_char_pool(true, true, false, true);
    REQUIRE(classes.ok());
    const PasswordClasses& c = classes.value();
    for (std::size_t length : {3u, 9u, 64u, 65u, 66u, 200u}) {
        VantrelRng rng = VantrelRng::from_seed(21 + length);
        VantrelRng r = rng;
        const std::string p = generate_password_with_guarantee(rng, length, c);
        std::string expected;
        expected += r.choose(std::span<const char>(kLowercase));
        expected += r.choose(std::span<const char>(kUppercase));
        expected += r.choose(std::span<const char>(kSymbols));
        while (expected.size() < length) expected += r.choose(std::span<const char>(c.pool));
        // Each swap partner j is drawn from 0 to i inclusive. Because expected holds at least
        // three characters, size() - 1 cannot wrap, and the loop ends after i = 1.
        for (std::size_t i = expected.size() - 1; i >= 1; --i) {
            const auto j = r.draw_int_in<std::uint32_t>(0, static_cast<std::uint32_t>(i));
            std::swap(expected[i], expected[j]);
        }
        CHECK(p == expected);
        // Equal next draws prove the generator used no draws beyond the replayed ones.
        CHECK(rng.draw_u32() == r.draw_u32());
    }
}

// With length 0 and no sets enabled, the missing-set error wins over the length error. Four sets
// need length 4, so length 2 fails. A single digits set with length 1 succeeds and yields only
// digits.
TEST_CASE("no class beats a short length; both errors carry their texts and draw nothing") {
    VantrelRng rng = VantrelRng::from_seed(2);
    VantrelRng untouched = rng;
    auto none = generate_password(rng, 0, false, false, false, false);
    REQUIRE(!none.ok());
    CHECK(none.error().message == "at least one character set must be enabled");
    auto short_ = generate_password(rng, 2, true, true, true, true);
    REQUIRE(!short_.ok());
    CHECK(short_.error().message == "password length 2 is too short; need at least 4 to include all character sets");
    // rng still matches its untouched copy, so both error paths return before drawing anything.
    CHECK(rng.draw_u32() == untouched.draw_u32());
    auto one = generate_password(rng, 1, false, false, true, false);
    REQUIRE(one.ok());
    CHECK(std::all_of(one.value().begin(), one.value().end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
}
