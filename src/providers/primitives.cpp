// UUID and hex formatting and the float-range check.
#include "providers/primitives.hpp"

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

namespace {

typedef std::uint8_t u8x16 __attribute__((vector_size(16)));

// 16 bytes to 32 hex characters with byte shuffles: the nibbles index a 16-entry digit table.
__attribute__((target("avx2"))) void hex16_shuffle(const std::uint8_t* in, char* out) {
    const u8x16 digits = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    u8x16 v;
    std::memcpy(&v, in, 16);
    const u8x16 hi = __builtin_shuffle(digits, static_cast<u8x16>(v >> 4));
    const u8x16 lo = __builtin_shuffle(digits, static_cast<u8x16>(v & 15));
    const u8x16 first = __builtin_shuffle(hi, lo, u8x16{0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23});
    const u8x16 second =
        __builtin_shuffle(hi, lo, u8x16{8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31});
    std::memcpy(out, &first, 16);
    std::memcpy(out + 16, &second, 16);
}

void hex16_portable(const std::uint8_t* in, char* out) { write_hex(out, in, 16); }

using Hex16 = void (*)(const std::uint8_t*, char*);
const Hex16 kHex16 = detail::cpu_has_avx2() ? &hex16_shuffle : &hex16_portable;

void write_uuid_text(char* p, const std::uint8_t* b) {
    char hex[32];
    kHex16(b, hex);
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

std::string format_uuid(const std::uint8_t (&b)[16]) {
    std::string s(kUuidWidth, '\0');
    write_uuid_text(s.data(), b);
    return s;
}

void write_uuid(VantrelRng& rng, char* out) {
    std::uint8_t b[16];
    rng.draw_bytes(b, 16);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    write_uuid_text(out, b);
}

void write_md5(VantrelRng& rng, char* out) {
    std::uint8_t b[16];
    rng.draw_bytes(b, 16);
    kHex16(b, out);
}

void write_sha256(VantrelRng& rng, char* out) {
    std::uint8_t b[32];
    rng.draw_bytes(b, 32);
    kHex16(b, out);
    kHex16(b + 16, out + 32);
}

}  // namespace vantrel
