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

std::string format_uuid(const std::uint8_t (&b)[16]) {
    std::string s;
    s.reserve(36);
    append_hex(s, b, 4);
    s.push_back('-');
    append_hex(s, b + 4, 2);
    s.push_back('-');
    append_hex(s, b + 6, 2);
    s.push_back('-');
    append_hex(s, b + 8, 2);
    s.push_back('-');
    append_hex(s, b + 10, 6);
    return s;
}

std::string generate_uuid(VantrelRng& rng) {
    std::uint8_t b[16];
    rng.draw_bytes(b, 16);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    return format_uuid(b);
}

std::string generate_md5(VantrelRng& rng) {
    std::uint8_t b[16];
    rng.draw_bytes(b, 16);
    return format_hex(b, 16);
}

std::string generate_sha256(VantrelRng& rng) {
    std::uint8_t b[32];
    rng.draw_bytes(b, 32);
    return format_hex(b, 32);
}

}  // namespace vantrel
