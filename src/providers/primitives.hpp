// Locale-free primitive values: ranged numbers, booleans, UUIDs, digest-shaped hex, coordinates.
#pragma once

#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/error.hpp"
#include "core/rng.hpp"
#include "core/text.hpp"

namespace vantrel {

inline std::optional<Error> check_integer_range(std::int64_t min, std::int64_t max) {
    if (min > max) return to_error(RangeError{min, max});
    return std::nullopt;
}

// A finite range whose width overflows a double is refused: no scaling of it would keep the
// distribution the same as for every other range.
std::optional<Error> check_float_range(double min, double max);

inline std::optional<Error> check_probability(double p) {
    if (!std::isfinite(p) || p < 0.0 || p > 1.0) return to_error(ProbabilityError{p});
    return std::nullopt;
}

inline std::int64_t draw_integer(VantrelRng& rng, std::int64_t min, std::int64_t max) {
    return rng.draw_int_in<std::int64_t>(min, max);
}

inline Result<std::int64_t> generate_integer(VantrelRng& rng, std::int64_t min, std::int64_t max) {
    if (auto e = check_integer_range(min, max)) return std::move(*e);
    return draw_integer(rng, min, max);
}

inline Result<double> generate_float(VantrelRng& rng, double min, double max) {
    if (auto e = check_float_range(min, max)) return std::move(*e);
    return rng.draw_float_in(min, max);
}

inline Result<bool> generate_boolean(VantrelRng& rng, double probability) {
    if (auto e = check_probability(probability)) return std::move(*e);
    return rng.draw_bool(probability);
}

namespace detail {
constexpr std::array<char, 512> make_hex_pairs() {
    std::array<char, 512> t{};
    constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 256; ++i) {
        t[2 * i] = kDigits[i >> 4];
        t[2 * i + 1] = kDigits[i & 0x0F];
    }
    return t;
}
inline constexpr std::array<char, 512> kHexPairs = make_hex_pairs();
}  // namespace detail

// Lowercase hex of bytes, high nibble first, written to p (2n characters).
inline char* write_hex(char* p, const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(p, &detail::kHexPairs[2 * bytes[i]], 2);
        p += 2;
    }
    return p;
}

// Grows out by n characters and returns where they start.
inline char* grow(std::string& out, std::size_t n) {
    const std::size_t at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

inline void append_hex(std::string& out, const std::uint8_t* bytes, std::size_t n) {
    write_hex(grow(out, 2 * n), bytes, n);
}

std::string format_hex(const std::uint8_t* bytes, std::size_t n);
std::string format_uuid(const std::uint8_t (&bytes)[16]);

namespace detail {
// Text of sixteen bytes given as little-endian halves: 32 hex digits, or the 36-character UUID form.
// Two builds of each, exposed so tests can hold them to each other.
void hex16_portable(std::uint64_t lo, std::uint64_t hi, char* out);
void hex16_avx2(std::uint64_t lo, std::uint64_t hi, char* out);
void uuid_text_portable(std::uint64_t lo, std::uint64_t hi, char* out);
void uuid_text_avx2(std::uint64_t lo, std::uint64_t hi, char* out);
}  // namespace detail

// Fixed-width forms write exactly their width of characters to out.
inline constexpr std::size_t kUuidWidth = 36, kMd5Width = 32, kSha256Width = 64;
void write_uuid(VantrelRng& rng, char* out);
void write_md5(VantrelRng& rng, char* out);
void write_sha256(VantrelRng& rng, char* out);

// Appending forms add one value to a string; the generate_ forms return one value.
inline void append_uuid(VantrelRng& rng, std::string& out) { write_uuid(rng, grow(out, kUuidWidth)); }
inline void append_md5(VantrelRng& rng, std::string& out) { write_md5(rng, grow(out, kMd5Width)); }
inline void append_sha256(VantrelRng& rng, std::string& out) { write_sha256(rng, grow(out, kSha256Width)); }

inline std::string generate_uuid(VantrelRng& rng) { return returning<append_uuid>(rng); }
inline std::string generate_md5(VantrelRng& rng) { return returning<append_md5>(rng); }
inline std::string generate_sha256(VantrelRng& rng) { return returning<append_sha256>(rng); }

inline double generate_latitude(VantrelRng& rng) {
    const double u = rng.draw_unit_float();
    const double scaled = u * 180.0;
    return scaled + -90.0;
}

inline double generate_longitude(VantrelRng& rng) {
    const double u = rng.draw_unit_float();
    const double scaled = u * 360.0;
    return scaled + -180.0;
}

inline std::pair<double, double> generate_coordinate(VantrelRng& rng) {
    const double lat = generate_latitude(rng);
    const double lon = generate_longitude(rng);
    return {lat, lon};
}

}  // namespace vantrel
