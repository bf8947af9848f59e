// ChaCha block computation, seed expansion and entropy keying for the random source.
#include "core/rng.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "core/vector_ops.hpp"

namespace vantrel {

namespace {

#if VANTREL_X86_VECTOR_PATHS

// Four lanes, one block per lane.
typedef std::uint32_t u32x4 __attribute__((vector_size(16)));
// Views of the same 128 bits as eight halfwords and as sixteen bytes, so the whole-byte rotations
// below can be done as lane shuffles.
typedef std::uint16_t u16x8 __attribute__((vector_size(16)));
typedef std::uint8_t u8x16 __attribute__((vector_size(16)));

// Rotates each of the four 32-bit lanes left by n; n is only ever 16, 12, 8 or 7 here, so the
// shift by 32 - n never reaches 32.
template <bool ByteShuffles>
VANTREL_ALWAYS_INLINE u32x4 rotl(u32x4 v, int n) {
    if constexpr (ByteShuffles) {
        // Rotations by whole bytes are single shuffles where the processor has them.
        if (n == 16) {
            // A left rotation by 16 swaps the two halfwords of each word, so each pair of adjacent
            // halfword lanes is exchanged.
            const u16x8 w = reinterpret_cast<u16x8>(v);
            return reinterpret_cast<u32x4>(VANTREL_SHUFFLE(u16x8, w, w, 1, 0, 3, 2, 5, 4, 7, 6));
        }
        if (n == 8) {
            // Each byte moves up one place within its word and the top byte wraps to the bottom:
            // for 0x11223344 (bytes 44 33 22 11) the result bytes are 11 44 33 22, which is
            // 0x22334411, the rotation left by 8.
            const u8x16 w = reinterpret_cast<u8x16>(v);
            return reinterpret_cast<u32x4>(
                VANTREL_SHUFFLE(u8x16, w, w, 3, 0, 1, 2, 7, 4, 5, 6, 11, 8, 9, 10, 15, 12, 13, 14));
        }
    }
    // Used for 12 and 7, and for every amount when ByteShuffles is false.
    return (v << n) | (v >> (32 - n));
}

template <bool ByteShuffles>
VANTREL_ALWAYS_INLINE void quarter(u32x4& a, u32x4& b, u32x4& c, u32x4& d) {
    // The ChaCha quarter round, add, xor, rotate, with rotations of 16, 12, 8 and 7, applied to
    // four blocks at once, one per lane.
    a += b; d ^= a; d = rotl<ByteShuffles>(d, 16);
    c += d; b ^= c; b = rotl<ByteShuffles>(b, 12);
    a += b; d ^= a; d = rotl<ByteShuffles>(d, 8);
    c += d; b ^= c; b = rotl<ByteShuffles>(b, 7);
}

// The state holds the constant words in 0-3, the key in 4-11, the block counter in 12-13 and the
// nonce in 14-15; only the counter differs between lanes.
template <bool ByteShuffles>
VANTREL_ALWAYS_INLINE void blocks4(const std::array<std::uint32_t, 8>& key, std::uint64_t counter,
                                   std::uint64_t nonce, int rounds, std::uint32_t* out) {
    u32x4 x[16];
    const std::uint32_t constants[4] = {0x61707865u, 0x3320646eu, 0x79622d32u, 0x6b206574u};
    for (int i = 0; i < 4; ++i) x[i] = u32x4{constants[i], constants[i], constants[i], constants[i]};
    for (int i = 0; i < 8; ++i) x[4 + i] = u32x4{key[i], key[i], key[i], key[i]};
    u32x4 lo, hi;
    for (int b = 0; b < 4; ++b) {
        // The 64-bit add carries into the high word: with counter 0xFFFFFFFF, lane 1 gets low word
        // 0 and high word 1.
        const std::uint64_t c = counter + static_cast<std::uint64_t>(b);
        lo[b] = static_cast<std::uint32_t>(c);
        hi[b] = static_cast<std::uint32_t>(c >> 32);
    }
    x[12] = lo;
    x[13] = hi;
    const auto n0 = static_cast<std::uint32_t>(nonce), n1 = static_cast<std::uint32_t>(nonce >> 32);
    x[14] = u32x4{n0, n0, n0, n0};
    x[15] = u32x4{n1, n1, n1, n1};

    // Rounds run on the copy s; x is kept for the final addition, without which the output would
    // reveal the permuted state.
    u32x4 s[16];
    for (int i = 0; i < 16; ++i) s[i] = x[i];
    // rounds counts single rounds and each pass does two, a column round and then a diagonal
    // round, so kRounds = 8 takes four passes.
    for (int r = 0; r < rounds; r += 2) {
        quarter<ByteShuffles>(s[0], s[4], s[8], s[12]);
        quarter<ByteShuffles>(s[1], s[5], s[9], s[13]);
        quarter<ByteShuffles>(s[2], s[6], s[10], s[14]);
        quarter<ByteShuffles>(s[3], s[7], s[11], s[15]);
        quarter<ByteShuffles>(s[0], s[5], s[10], s[15]);
        quarter<ByteShuffles>(s[1], s[6], s[11], s[12]);
        quarter<ByteShuffles>(s[2], s[7], s[8], s[13]);
        quarter<ByteShuffles>(s[3], s[4], s[9], s[14]);
    }
    // Lane b of vector i is word i of block b: transpose each group of four vectors so that every
    // block's four words leave in one store.
    for (int i = 0; i < 16; i += 4) {
        const u32x4 a0 = s[i] + x[i], a1 = s[i + 1] + x[i + 1], a2 = s[i + 2] + x[i + 2], a3 = s[i + 3] + x[i + 3];
        // Interleaving then pairing gives rows[0] = (a0[0], a1[0], a2[0], a3[0]), the words i..i+3
        // of block 0, and likewise rows[1..3] for blocks 1..3.
        const u32x4 t0 = VANTREL_SHUFFLE(u32x4, a0, a1, 0, 4, 1, 5);
        const u32x4 t1 = VANTREL_SHUFFLE(u32x4, a0, a1, 2, 6, 3, 7);
        const u32x4 t2 = VANTREL_SHUFFLE(u32x4, a2, a3, 0, 4, 1, 5);
        const u32x4 t3 = VANTREL_SHUFFLE(u32x4, a2, a3, 2, 6, 3, 7);
        const u32x4 rows[4] = {VANTREL_SHUFFLE(u32x4, t0, t2, 0, 1, 4, 5), VANTREL_SHUFFLE(u32x4, t0, t2, 2, 3, 6, 7),
                               VANTREL_SHUFFLE(u32x4, t1, t3, 0, 1, 4, 5), VANTREL_SHUFFLE(u32x4, t1, t3, 2, 3, 6, 7)};
        // Block b's words occupy out[b * 16, b * 16 + 16), and this group fills positions i..i+3
        // of each.
        for (int b = 0; b < 4; ++b) std::memcpy(out + b * 16 + i, &rows[b], sizeof(u32x4));
    }
}

#else

// Without vector extensions: the same four blocks, one after another, one word at a time.
inline void quarter_words(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d) {
    a += b; d ^= a; d = std::rotl(d, 16);
    c += d; b ^= c; b = std::rotl(b, 12);
    a += b; d ^= a; d = std::rotl(d, 8);
    c += d; b ^= c; b = std::rotl(b, 7);
}

template <bool ByteShuffles>
void blocks4(const std::array<std::uint32_t, 8>& key, std::uint64_t counter, std::uint64_t nonce, int rounds,
             std::uint32_t* out) {
    // Each block gets its own counter value, matching lane b of the vector build, so both builds
    // produce the same output.
    for (int b = 0; b < 4; ++b) {
        const std::uint64_t c = counter + static_cast<std::uint64_t>(b);
        std::uint32_t x[16] = {0x61707865u, 0x3320646eu, 0x79622d32u, 0x6b206574u,
                               key[0], key[1], key[2], key[3], key[4], key[5], key[6], key[7],
                               static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(c >> 32),
                               static_cast<std::uint32_t>(nonce), static_cast<std::uint32_t>(nonce >> 32)};
        std::uint32_t s[16];
        for (int i = 0; i < 16; ++i) s[i] = x[i];
        for (int r = 0; r < rounds; r += 2) {
            quarter_words(s[0], s[4], s[8], s[12]);
            quarter_words(s[1], s[5], s[9], s[13]);
            quarter_words(s[2], s[6], s[10], s[14]);
            quarter_words(s[3], s[7], s[11], s[15]);
            quarter_words(s[0], s[5], s[10], s[15]);
            quarter_words(s[1], s[6], s[11], s[12]);
            quarter_words(s[2], s[7], s[8], s[13]);
            quarter_words(s[3], s[4], s[9], s[14]);
        }
        // Feed-forward of the input state, as in the vector build.
        for (int i = 0; i < 16; ++i) out[b * 16 + i] = s[i] + x[i];
    }
}

#endif

}  // namespace

namespace detail {

// Compiled for AVX2 and taking the byte-shuffle rotations, which AVX2 provides as single
// instructions.
VANTREL_TARGET("avx2") void chacha_blocks4_avx2(const std::array<std::uint32_t, 8>& key, std::uint64_t counter,
                                                std::uint64_t nonce, int rounds, std::uint32_t* out) {
    blocks4<true>(key, counter, nonce, rounds, out);
}

// AVX-512 has a single-instruction rotation, which the compiler uses for every rotation amount.
VANTREL_TARGET("avx512f,avx512vl") void chacha_blocks4_avx512(const std::array<std::uint32_t, 8>& key,
                                                              std::uint64_t counter, std::uint64_t nonce,
                                                              int rounds, std::uint32_t* out) {
    // Plain shifts, since the compiler turns them into the AVX-512 rotate.
    blocks4<false>(key, counter, nonce, rounds, out);
}

void chacha_blocks4_portable(const std::array<std::uint32_t, 8>& key, std::uint64_t counter, std::uint64_t nonce, int rounds,
                  std::uint32_t* out) {
    // Built for the baseline target with no extra instruction sets, so any processor can run it.
    blocks4<false>(key, counter, nonce, rounds, out);
}

#if VANTREL_X86_VECTOR_PATHS
// __builtin_cpu_init is called first because these run during static initialization (for kBlocks),
// which may precede the runtime's own CPU detection.
bool cpu_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool cpu_has_avx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}
#else
// The vector builds fall back to the plain code, so no caller picks them.
bool cpu_has_avx2() { return false; }
bool cpu_has_avx512() { return false; }
#endif

}  // namespace detail

namespace {

using BlocksFn = void (*)(const std::array<std::uint32_t, 8>&, std::uint64_t, std::uint64_t, int, std::uint32_t*);

// Chosen once at load, preferring AVX-512, then AVX2, then the portable build; every later
// chacha_blocks4 call goes through this pointer.
const BlocksFn kBlocks = detail::cpu_has_avx512() ? &detail::chacha_blocks4_avx512
                         : detail::cpu_has_avx2() ? &detail::chacha_blocks4_avx2
                                                  : &detail::chacha_blocks4_portable;

}  // namespace

void chacha_blocks4(const std::array<std::uint32_t, 8>& key, std::uint64_t counter, std::uint64_t nonce,
                    int rounds, std::uint32_t* out) {
    kBlocks(key, counter, nonce, rounds, out);
}

// Each key word comes from one step of a PCG32 generator seeded with the seed itself; the state is
// advanced before each output, so eight steps give eight words.
std::array<std::uint32_t, 8> expand_seed(std::uint64_t seed) {
    constexpr std::uint64_t kMul = 6364136223846793005ull;
    constexpr std::uint64_t kInc = 11634580027462260723ull;
    std::array<std::uint32_t, 8> key{};
    std::uint64_t s = seed;
    for (auto& word : key) {
        s = s * kMul + kInc;
        // The output xors the state with itself shifted by 18, keeps 32 bits starting at bit 27,
        // and rotates them by the top five bits of the state, an amount from 0 to 31.
        const auto x = static_cast<std::uint32_t>(((s >> 18) ^ s) >> 27);
        const auto r = static_cast<int>(s >> 59);
        word = std::rotr(x, r);
    }
    return key;
}

Result<VantrelRng> VantrelRng::from_entropy() {
    std::uint8_t bytes[32];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal; the loop keeps
    // reading until all 32 bytes are in, retries on EINTR and turns any other failure into an OS
    // error.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{ErrorClass::OS,
                         std::string("cannot read entropy from the operating system: ") + std::strerror(errno)};
        }
        got += static_cast<std::size_t>(n);
    }
    std::array<std::uint32_t, 8> key{};
    for (std::size_t i = 0; i < 8; ++i) {
        // Bytes are assembled little-endian whatever the host order: bytes 4i to 4i+3 form key[i],
        // with byte 4i lowest.
        key[i] = std::uint32_t{bytes[4 * i]} | (std::uint32_t{bytes[4 * i + 1]} << 8) |
                 (std::uint32_t{bytes[4 * i + 2]} << 16) | (std::uint32_t{bytes[4 * i + 3]} << 24);
    }
    return VantrelRng(key);
}

}  // namespace vantrel
