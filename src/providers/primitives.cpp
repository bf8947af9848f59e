// UUID and hex formatting and the float-range check.
#include "providers/primitives.hpp"

#include "core/vector_ops.hpp"

#if VANTREL_X86_VECTOR_PATHS
#include <immintrin.h>
#endif

namespace vantrel {

std::optional<Error> check_float_range(double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return to_error(FloatRangeError{min, max, FloatRangeReason::NonFiniteValue});
    }
    if (max < min) return to_error(FloatRangeError{min, max, FloatRangeReason::MinGreaterThanMax});
    if (!std::isfinite(max - min)) {
        return Error{ErrorClass::Value, "the width of the range min (" + format_float(min) + ") to max (" +
                                            format_float(max) + ") is too large to represent as a float"};
    }
    return std::nullopt;
}

std::string format_hex(const std::uint8_t* bytes, std::size_t n) {
    std::string s;
    s.reserve(2 * n);
    append_hex(s, bytes, n);
    return s;
}

#if VANTREL_X86_VECTOR_PATHS

namespace {

typedef std::uint8_t u8x16 __attribute__((vector_size(16)));
typedef std::uint64_t u64x2 __attribute__((vector_size(16)));

// Sixteen bytes, as the little-endian halves lo and hi, to 32 hex digits held in two registers:
// the nibbles index a 16-entry digit table through byte shuffles.
struct Hex32 {
    u8x16 first, second;
};

VANTREL_TARGET("avx2") VANTREL_ALWAYS_INLINE u8x16 lookup16(u8x16 table, u8x16 index) {
    return reinterpret_cast<u8x16>(
        _mm_shuffle_epi8(reinterpret_cast<__m128i>(table), reinterpret_cast<__m128i>(index)));
}

VANTREL_TARGET("avx2") VANTREL_ALWAYS_INLINE Hex32 hex32_shuffle(std::uint64_t lo, std::uint64_t hi) {
    const u8x16 digits = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    const u8x16 v = reinterpret_cast<u8x16>(u64x2{lo, hi});
    const u8x16 high = lookup16(digits, static_cast<u8x16>(v >> 4));
    const u8x16 low = lookup16(digits, static_cast<u8x16>(v & 15));
    return Hex32{VANTREL_SHUFFLE(u8x16, high, low, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23),
                 VANTREL_SHUFFLE(u8x16, high, low, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31)};
}

}  // namespace

namespace detail {

// The draws stay in the portable code (the source's own inline operations); only the text
// building differs between the two builds.
VANTREL_TARGET("avx2") void hex16_avx2(std::uint64_t lo, std::uint64_t hi, char* out) {
    const Hex32 h = hex32_shuffle(lo, hi);
    std::memcpy(out, &h.first, 16);
    std::memcpy(out + 16, &h.second, 16);
}

// 8-4-4-4-12 with dashes: the two registers are rearranged with the dash positions zeroed, then
// the dashes are or-ed in.
VANTREL_TARGET("avx2") void uuid_text_avx2(std::uint64_t lo, std::uint64_t hi, char* out) {
    const Hex32 h = hex32_shuffle(lo, hi);
    // Output bytes 0..15: hex 0..7, '-', hex 8..11, '-', hex 12..14.
    const u8x16 a = VANTREL_SHUFFLE(u8x16, h.first, h.second, 0, 1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10, 11, 0, 12, 13);
    // Output bytes 16..31: hex 14..15, '-', hex 16..19, '-', hex 20..27; bytes 32..35: hex 28..31.
    const u8x16 b = VANTREL_SHUFFLE(u8x16, h.first, h.second, 14, 15, 0, 16, 17, 18, 19, 0, 20, 21, 22, 23, 24, 25, 26, 27);
    const u8x16 dash_a = {0, 0, 0, 0, 0, 0, 0, 0, '-', 0, 0, 0, 0, '-', 0, 0};
    const u8x16 keep_a = {255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 0, 255, 255};
    const u8x16 dash_b = {0, 0, '-', 0, 0, 0, 0, '-', 0, 0, 0, 0, 0, 0, 0, 0};
    const u8x16 keep_b = {255, 255, 0, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255};
    const u8x16 first = (a & keep_a) | dash_a;
    const u8x16 second = (b & keep_b) | dash_b;
    std::memcpy(out, &first, 16);
    std::memcpy(out + 16, &second, 16);
    std::memcpy(out + 32, reinterpret_cast<const char*>(&h.second) + 12, 4);
}

}  // namespace detail

#else

namespace detail {

// Without the vector paths the AVX2 names are the plain code, which no caller picks.
void hex16_avx2(std::uint64_t lo, std::uint64_t hi, char* out) { hex16_portable(lo, hi, out); }
void uuid_text_avx2(std::uint64_t lo, std::uint64_t hi, char* out) { uuid_text_portable(lo, hi, out); }

}  // namespace detail

#endif

namespace detail {

void hex16_portable(std::uint64_t lo, std::uint64_t hi, char* out) {
    std::uint8_t b[16];
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<std::uint8_t>(lo >> (8 * i));
        b[8 + i] = static_cast<std::uint8_t>(hi >> (8 * i));
    }
    write_hex(out, b, 16);
}

}  // namespace detail

namespace {

void write_uuid_text(char* p, const std::uint8_t* b) {
    char hex[32];
    write_hex(hex, b, 16);
    std::memcpy(p, hex, 8);
    p[8] = '-';
    std::memcpy(p + 9, hex + 8, 4);
    p[13] = '-';
    std::memcpy(p + 14, hex + 12, 4);
    p[18] = '-';
    std::memcpy(p + 19, hex + 16, 4);
    p[23] = '-';
    std::memcpy(p + 24, hex + 20, 12);
}

}  // namespace

namespace detail {

void uuid_text_portable(std::uint64_t lo, std::uint64_t hi, char* out) {
    std::uint8_t b[16];
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<std::uint8_t>(lo >> (8 * i));
        b[8 + i] = static_cast<std::uint8_t>(hi >> (8 * i));
    }
    write_uuid_text(out, b);
}

}  // namespace detail

namespace {

using TextFn = void (*)(std::uint64_t, std::uint64_t, char*);
const bool kAvx2 = detail::cpu_has_avx2();
const TextFn kHex16 = kAvx2 ? &detail::hex16_avx2 : &detail::hex16_portable;
const TextFn kUuidText = kAvx2 ? &detail::uuid_text_avx2 : &detail::uuid_text_portable;

}  // namespace

std::string format_uuid(const std::uint8_t (&b)[16]) {
    std::string s(kUuidWidth, '\0');
    write_uuid_text(s.data(), b);
    return s;
}

// Sixteen drawn bytes are the little-endian bytes of two 64-bit draws, so the values stay in
// registers. Byte 6 carries the version (4), byte 8 the RFC 4122 variant.
void write_uuid(VantrelRng& rng, char* out) {
    std::uint64_t lo = rng.draw_u64();
    std::uint64_t hi = rng.draw_u64();
    lo = (lo & ~(std::uint64_t{0xF0} << 48)) | (std::uint64_t{0x40} << 48);
    hi = (hi & ~std::uint64_t{0xC0}) | std::uint64_t{0x80};
    kUuidText(lo, hi, out);
}

void write_md5(VantrelRng& rng, char* out) {
    const std::uint64_t lo = rng.draw_u64();
    const std::uint64_t hi = rng.draw_u64();
    kHex16(lo, hi, out);
}

void write_sha256(VantrelRng& rng, char* out) {
    const std::uint64_t a = rng.draw_u64();
    const std::uint64_t b = rng.draw_u64();
    const std::uint64_t c = rng.draw_u64();
    const std::uint64_t d = rng.draw_u64();
    kHex16(a, b, out);
    kHex16(c, d, out + 32);
}

}  // namespace vantrel
