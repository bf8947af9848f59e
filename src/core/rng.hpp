// The ChaCha8 random source and the draw operations every generator uses.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/error.hpp"

namespace vantrel {

// One ChaCha block function (64-bit counter, 64-bit nonce) with a chosen number of rounds,
// computing four consecutive blocks side by side. Output: out[b * 16 + i] is word i of block b.
void chacha_blocks4(const std::array<std::uint32_t, 8>& key, std::uint64_t counter, std::uint64_t nonce,
                    int rounds, std::uint32_t* out);

namespace detail {
// The two builds behind chacha_blocks4, exposed so tests can hold them to each other.
void chacha_blocks4_portable(const std::array<std::uint32_t, 8>& key, std::uint64_t counter, std::uint64_t nonce,
                             int rounds, std::uint32_t* out);
void chacha_blocks4_avx2(const std::array<std::uint32_t, 8>& key, std::uint64_t counter, std::uint64_t nonce,
                         int rounds, std::uint32_t* out);
void chacha_blocks4_avx512(const std::array<std::uint32_t, 8>& key, std::uint64_t counter, std::uint64_t nonce,
                           int rounds, std::uint32_t* out);
bool cpu_has_avx2();
bool cpu_has_avx512();
}  // namespace detail

// Key words of the PCG32-driven seed expansion.
std::array<std::uint32_t, 8> expand_seed(std::uint64_t seed);

class VantrelRng {
public:
    static constexpr int kRounds = 8;
    static constexpr std::size_t kBufferWords = 64;

    static VantrelRng from_seed(std::uint64_t seed) { return VantrelRng(expand_seed(seed)); }
    // Keys a source from 32 bytes of the operating system's cryptographic entropy.
    static Result<VantrelRng> from_entropy();

    explicit VantrelRng(const std::array<std::uint32_t, 8>& key) : key_(key) {}

    std::uint32_t draw_u32() {
        if (index_ >= kBufferWords) refill();
        return buffer_[index_++];
    }

    std::uint64_t draw_u64() {
        if (index_ + 2 <= kBufferWords) [[likely]] {
            const std::uint64_t lo = buffer_[index_];
            const std::uint64_t hi = buffer_[index_ + 1];
            index_ += 2;
            return lo | (hi << 32);
        }
        // Straddles a refill: the high half is the first word of the next blocks.
        const std::uint64_t lo = draw_u32();
        const std::uint64_t hi = draw_u32();
        return lo | (hi << 32);
    }

    // k bytes from ceil(k / 4) words, little-endian, the last word cut.
    void draw_bytes(std::uint8_t* out, std::size_t k) {
        while (k >= 4) {
            const std::uint32_t w = draw_u32();
            store_le(out, w);
            out += 4;
            k -= 4;
        }
        if (k > 0) {
            const std::uint32_t w = draw_u32();
            for (std::size_t i = 0; i < k; ++i) out[i] = static_cast<std::uint8_t>(w >> (8 * i));
        }
    }

    // Uniform integer in [low, high], low <= high. Types up to 32 bits sample 32-bit words,
    // 64-bit types sample 64-bit values; the range wraps in the value's own width.
    template <class T>
    T draw_int_in(T low, T high) {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        using UT = std::make_unsigned_t<T>;
        const UT range_t = static_cast<UT>(static_cast<UT>(high) - static_cast<UT>(low) + UT{1});
        if constexpr (sizeof(T) <= 4) {
            const std::uint32_t range = range_t;
            if (range == 0) return static_cast<T>(static_cast<UT>(draw_u32()));
            const std::uint64_t m = std::uint64_t{draw_u32()} * range;
            const auto hi = static_cast<std::uint32_t>(m >> 32);
            const auto lo = static_cast<std::uint32_t>(m);
            std::uint32_t add = hi;
            if (lo > static_cast<std::uint32_t>(0u - range)) {
                const auto hi2 = static_cast<std::uint32_t>((std::uint64_t{draw_u32()} * range) >> 32);
                if (static_cast<std::uint32_t>(lo + hi2) < lo) add = hi + 1;
            }
            return static_cast<T>(static_cast<UT>(static_cast<UT>(low) + static_cast<UT>(add)));
        } else {
            const std::uint64_t range = range_t;
            if (range == 0) return static_cast<T>(draw_u64());
            const unsigned __int128 m = static_cast<unsigned __int128>(draw_u64()) * range;
            const auto hi = static_cast<std::uint64_t>(m >> 64);
            const auto lo = static_cast<std::uint64_t>(m);
            std::uint64_t add = hi;
            if (lo > 0 - range) {
                const auto hi2 =
                    static_cast<std::uint64_t>((static_cast<unsigned __int128>(draw_u64()) * range) >> 64);
                if (lo + hi2 < lo) add = hi + 1;
            }
            return static_cast<T>(static_cast<UT>(static_cast<UT>(low) + add));
        }
    }

    // [0, 1) in steps of 2^-52.
    double draw_unit_float() {
        const std::uint64_t v = draw_u64();
        return std::bit_cast<double>(0x3FF0000000000000ull | (v >> 12)) - 1.0;
    }

    // u * (high - low) + low, rounded twice (no fused multiply-add; the build forbids contraction).
    double draw_float_in(double low, double high) {
        const double u = draw_unit_float();
        const double scaled = u * (high - low);
        return scaled + low;
    }

    bool draw_bool(double p) {
        if (p == 0.0) return false;
        if (p == 1.0) return true;
        return draw_float_in(0.0, 1.0) < p;
    }

    // Index of a pick from a non-empty list.
    std::size_t choose_index(std::size_t length) {
        if (length <= std::size_t{0xFFFFFFFFu}) {
            return draw_int_in<std::uint32_t>(0, static_cast<std::uint32_t>(length - 1));
        }
        return static_cast<std::size_t>(draw_int_in<std::uint64_t>(0, length - 1));
    }

    template <class T>
    const T& choose(std::span<const T> list) {
        return list[choose_index(list.size())];
    }
    template <class T, std::size_t N>
    const T& choose(const std::array<T, N>& list) {
        return list[choose_index(N)];
    }

    // k seeds for child sources, in draw order (2k words).
    std::vector<std::uint64_t> derive_child_seeds(std::size_t k) {
        std::vector<std::uint64_t> seeds(k);
        for (auto& s : seeds) s = draw_u64();
        return seeds;
    }

private:
    static void store_le(std::uint8_t* p, std::uint32_t w) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &w, 4);
        } else {
            for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(w >> (8 * i));
        }
    }

    void refill() {
        chacha_blocks4(key_, counter_, stream_, kRounds, buffer_.data());
        counter_ += 4;
        index_ = 0;
    }

    std::array<std::uint32_t, 8> key_;
    std::uint64_t counter_ = 0;
    std::uint64_t stream_ = 0;
    std::size_t index_ = kBufferWords;
    std::array<std::uint32_t, kBufferWords> buffer_{};
};

}  // namespace vantrel
