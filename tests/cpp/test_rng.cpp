// Known answers and stream-shape properties of the ChaCha8 source and its draw operations.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "core/rng.hpp"

using namespace vantrel;

namespace {

// Formats the first nbytes bytes of one four-block call (value-initialised key, counter 0, third
// argument 0, given rounds) as lowercase hex; the 64-word buffer holds 256 bytes, so nbytes must
// not exceed that.
std::string keystream_hex(int rounds, std::size_t nbytes) {
    std::uint32_t out[64];
    chacha_blocks4({}, 0, 0, rounds, out);
    std::string hex;
    for (std::size_t i = 0; i < nbytes; ++i) {
        char b[3];
        // Bytes leave each word least significant first: byte i is bits 8*(i%4) of word i/4, so
        // byte 6 is (out[1] >> 16) & 0xFF; the three-char buffer fits two hex digits and the
        // terminator.
        std::snprintf(b, sizeof b, "%02x", (out[i / 4] >> (8 * (i % 4))) & 0xFF);
        hex += b;
    }
    return hex;
}

// Takes the generator by value, so the caller's generator keeps its position and can be replayed;
// returns its next n 32-bit words in draw order.
std::vector<std::uint32_t> words(VantrelRng rng, std::size_t n) {
    std::vector<std::uint32_t> w(n);
    for (auto& x : w) x = rng.draw_u32();
    return w;
}

}  // namespace

// The expected strings pin the first 16 keystream bytes for 8 and 20 rounds, so a change to the
// round function or to the byte order of keystream_hex breaks both checks.
TEST_CASE("block function matches the published all-zero keystreams") {
    CHECK(keystream_hex(8, 16) == "3e00ef2f895f40d67f5bb8e81f09a5a1");
    CHECK(keystream_hex(20, 16) == "76b8e0ada0f13d90405d6ae55386bd28");
}

TEST_CASE("four blocks computed together equal blocks computed one counter apart") {
    std::array<std::uint32_t, 8> key{1, 2, 3, 4, 5, 6, 7, 0xFFFFFFFFu};
    std::uint32_t a[64], b[64];
    chacha_blocks4(key, 0xFFFFFFFEull, 0, 8, a);  // crosses the 32-bit counter boundary
    for (int blk = 0; blk < 4; ++blk) {
        // A single call at counter 0xFFFFFFFE + blk puts its first block in b[0..15], which must
        // equal block blk of the joint call, so the joint call advances the 64-bit counter by one
        // per 16-word block.
        chacha_blocks4(key, 0xFFFFFFFEull + blk, 0, 8, b);
        for (int i = 0; i < 16; ++i) CHECK(a[blk * 16 + i] == b[i]);
    }
}

TEST_CASE("the portable, AVX2 and AVX-512 block builds agree") {
    std::uint32_t a[64], b[64];
    chacha_blocks4({}, 0, 0, 8, a);
    detail::chacha_blocks4_portable({}, 0, 0, 8, b);
    CHECK(std::equal(a, a + 64, b));
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        const auto key = expand_seed(seed);
        // The multiplication wraps modulo 2^64, spreading the counters over the whole 64-bit range
        // so both counter halves vary; the seed also goes in as the third argument.
        const std::uint64_t counter = seed * 0x9E3779B97F4A7C15ull;
        for (int rounds : {8, 20}) {
            detail::chacha_blocks4_portable(key, counter, seed, rounds, a);
            // A wide build is compared only when the CPU reports it, so on a machine with neither
            // AVX2 nor AVX-512 this loop runs the portable build alone.
            if (detail::cpu_has_avx2()) {
                detail::chacha_blocks4_avx2(key, counter, seed, rounds, b);
                REQUIRE(std::equal(a, a + 64, b));
            }
            if (detail::cpu_has_avx512()) {
                detail::chacha_blocks4_avx512(key, counter, seed, rounds, b);
                REQUIRE(std::equal(a, a + 64, b));
            }
        }
    }
}

TEST_CASE("seed expansion known answers") {
    const std::array<std::uint32_t, 8> k0{0xf973f2ec, 0x45cdb581, 0x7346f087, 0xad6cad06,
                                          0xe3a3d0d0, 0x67e71733, 0x72ea9bf2, 0xfe7d8ad7};
    const std::array<std::uint32_t, 8> k42{0x7ba18fa4, 0x0a3d3258, 0xcca1b8ea, 0xb8140169,
                                           0x75c88c2b, 0x54f7b418, 0xa16e448d, 0xf220dfe4};
    CHECK(expand_seed(0) == k0);
    CHECK(expand_seed(42) == k42);
}

// Eight blocks at counters 0 to 7 give 128 words; words 63 and 64 lie on either side of the
// boundary between the two four-block calls, so the generator must continue the counter across it.
TEST_CASE("word stream is the keystream of consecutive blocks") {
    auto key = expand_seed(7);
    VantrelRng rng(key);
    std::uint32_t blocks[128];
    chacha_blocks4(key, 0, 0, 8, blocks);
    chacha_blocks4(key, 4, 0, 8, blocks + 64);
    for (int i = 0; i < 128; ++i) REQUIRE(rng.draw_u32() == blocks[i]);
}

TEST_CASE("seeding is deterministic and seeds differ") {
    CHECK(words(VantrelRng::from_seed(5), 100) == words(VantrelRng::from_seed(5), 100));
    CHECK(words(VantrelRng::from_seed(5), 100) != words(VantrelRng::from_seed(6), 100));
}

TEST_CASE("multi-word draws straddle a refill as if unbuffered") {
    auto w = words(VantrelRng::from_seed(3), 70);
    VantrelRng rng = VantrelRng::from_seed(3);
    // w holds words 0 to 69 of the seed-3 stream; after 63 draws, rng and its copy both sit at
    // word 63, the last word of the first four-block call.
    for (int i = 0; i < 63; ++i) rng.draw_u32();
    VantrelRng copy = rng;
    // draw_u64 puts the earlier word in the low half: w[63] | w[64] << 32.
    CHECK(rng.draw_u64() == (std::uint64_t{w[63]} | (std::uint64_t{w[64]} << 32)));
    std::uint8_t bytes[7];
    copy.draw_bytes(bytes, 7);
    for (int i = 0; i < 7; ++i) {
        // Bytes 0 to 3 come from w[63] and bytes 4 to 6 from w[64], each least significant byte
        // first; the high byte of w[64] is dropped, not saved for a later draw.
        const std::uint32_t src = i < 4 ? w[63] : w[64];
        CHECK(bytes[i] == ((src >> (8 * (i % 4))) & 0xFF));
    }
    CHECK(copy.draw_u32() == w[65]);  // seven bytes consume two words
}

TEST_CASE("draw_int_in follows the widening-multiply rule") {
    // With lo == hi the result is fixed, yet the 32-bit type still uses one word and the 64-bit
    // type one draw_u64 (two words), checked by advancing b the same way and comparing next words.
    SUBCASE("single value still consumes one sample") {
        VantrelRng a = VantrelRng::from_seed(9), b = a;
        CHECK(a.draw_int_in<std::int32_t>(5, 5) == 5);
        b.draw_u32();
        CHECK(a.draw_u32() == b.draw_u32());
        CHECK(a.draw_int_in<std::int64_t>(5, 5) == 5);
        b.draw_u64();
        CHECK(a.draw_u32() == b.draw_u32());
    }
    SUBCASE("whole signed 64-bit range is one raw draw") {
        VantrelRng a = VantrelRng::from_seed(11), b = a;
        const auto lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
        // The full signed 64-bit span is the raw draw_u64 reinterpreted as int64_t, and both
        // streams are two words further on afterwards.
        CHECK(a.draw_int_in<std::int64_t>(lo, hi) == static_cast<std::int64_t>(b.draw_u64()));
        CHECK(a.draw_u32() == b.draw_u32());
    }
    SUBCASE("32-bit draws agree with the reference arithmetic") {
        VantrelRng a = VantrelRng::from_seed(13), b = a;
        for (int i = 0; i < 2000; ++i) {
            // range = 503002 - (-500000) + 1; 0u - range wraps to 2^32 - 1003003 = 4293964293, and
            // a second sample is taken only when the low half exceeds that, a chance of about 2.3
            // in 10,000 per draw.
            const std::uint32_t range = 1003003u;  // large enough to hit the second sample now and then
            const std::uint64_t m = std::uint64_t{b.draw_u32()} * range;
            std::uint32_t hi = m >> 32, lo = static_cast<std::uint32_t>(m);
            if (lo > 0u - range) {
                const std::uint32_t hi2 = (std::uint64_t{b.draw_u32()} * range) >> 32;
                // Only a 32-bit carry out of the low half plus the second sample's high half
                // raises the result by one; since b draws that extra word only in this case, a
                // mismatch in word use shows up as diverging results in later iterations.
                if (static_cast<std::uint32_t>(lo + hi2) < lo) ++hi;
            }
            REQUIRE(a.draw_int_in<std::int32_t>(-500000, 503002) == -500000 + static_cast<std::int32_t>(hi));
        }
    }
    // int8_t in [-3, 4] and int64_t in [-10, -1] interleaved on one stream; only the bounds are
    // checked, not the distribution.
    SUBCASE("results stay in range for narrow and signed types") {
        VantrelRng a = VantrelRng::from_seed(17);
        for (int i = 0; i < 5000; ++i) {
            const auto v = a.draw_int_in<std::int8_t>(-3, 4);
            REQUIRE(v >= -3);
            REQUIRE(v <= 4);
            const auto w = a.draw_int_in<std::int64_t>(-10, -1);
            REQUIRE(w >= -10);
            REQUIRE(w <= -1);
        }
    }
}

TEST_CASE("floats and booleans consume the stated words") {
    VantrelRng a = VantrelRng::from_seed(21), b = a;
    const double u = a.draw_unit_float();
    const std::uint64_t v = b.draw_u64();
    // The unit float takes the top 52 bits of one draw_u64 (v >> 12) and divides by 2^52, so its
    // largest value is 1 - 2^-52 and the next check holds.
    CHECK(u == static_cast<double>(v >> 12) / 4503599627370496.0);
    CHECK(u < 1.0);
    VantrelRng c = VantrelRng::from_seed(21), d = c;
    CHECK_FALSE(c.draw_bool(0.0));
    CHECK(c.draw_bool(1.0));
    CHECK(c.draw_u32() == d.draw_u32());  // neither certain outcome draws
    VantrelRng e = VantrelRng::from_seed(21), f = e;
    // A probability strictly between 0 and 1 uses one draw_u64, two words, whatever the outcome.
    e.draw_bool(0.5);
    f.draw_u64();
    CHECK(e.draw_u32() == f.draw_u32());
}

TEST_CASE("child seeds come from the parent's next 2k words") {
    VantrelRng a = VantrelRng::from_seed(99);
    // words copies a, so a is still at word 0 and the four child seeds are built from w[0..7], two
    // words each with the earlier word low; using those eight words leaves a at w[8].
    auto w = words(a, 10);
    auto seeds = a.derive_child_seeds(4);
    REQUIRE(seeds.size() == 4);
    for (std::size_t i = 0; i < 4; ++i) CHECK(seeds[i] == (std::uint64_t{w[2 * i]} | (std::uint64_t{w[2 * i + 1]} << 32)));
    CHECK(a.draw_u32() == w[8]);
}
