// The two builds of the hex and UUID text writers agree.
#include <doctest/doctest.h>

#include <string>

#include "core/rng.hpp"
#include "providers/primitives.hpp"

using namespace vantrel;

// The test returns early on CPUs without AVX2. Iteration 0 uses all-zero halves, iteration 1
// all-ones halves, and later iterations random ones.
TEST_CASE("portable and AVX2 hex and UUID text agree") {
    if (!detail::cpu_has_avx2()) return;
    VantrelRng rng = VantrelRng::from_seed(1);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t lo = i < 2 ? (i ? ~0ull : 0ull) : rng.draw_u64();
        const std::uint64_t hi = i < 2 ? (i ? ~0ull : 0ull) : rng.draw_u64();
        std::string a(32, ' '), b(32, ' ');
        detail::hex16_portable(lo, hi, a.data());
        detail::hex16_avx2(lo, hi, b.data());
        REQUIRE(a == b);
        std::string c(36, ' '), d(36, ' ');
        detail::uuid_text_portable(lo, hi, c.data());
        detail::uuid_text_avx2(lo, hi, d.data());
        REQUIRE(c == d);
        // The UUID text holds the same nibbles as the hex text with dashes inserted. The first 8
        // characters match, and from index 24 the UUID equals the hex text from index 20.
        REQUIRE(c.substr(0, 8) == a.substr(0, 8));
        REQUIRE(c[8] == '-');
        REQUIRE(c.substr(24) == a.substr(20));
    }
}
