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

void write_uuid_text(char* p, const std::uint8_t* b) {
    p = write_hex(p, b, 4);
    *p++ = '-';
    p = write_hex(p, b + 4, 2);
    *p++ = '-';
    p = write_hex(p, b + 6, 2);
    *p++ = '-';
    p = write_hex(p, b + 8, 2);
    *p++ = '-';
    write_hex(p, b + 10, 6);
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
    write_hex(out, b, 16);
}

void write_sha256(VantrelRng& rng, char* out) {
    std::uint8_t b[32];
    rng.draw_bytes(b, 32);
    write_hex(out, b, 32);
}

}  // namespace vantrel
