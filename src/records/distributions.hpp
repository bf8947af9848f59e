// Numeric distributions of range fields: parameters, samplers built once per field, ziggurat draws.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

#include "core/error.hpp"
#include "core/rng.hpp"

namespace vantrel {

struct Uniform {
    friend bool operator==(const Uniform&, const Uniform&) = default;
};
struct Zipf {
    double s;
    friend bool operator==(const Zipf&, const Zipf&) = default;
};
struct Normal {
    double mean;
    double std_dev;
    friend bool operator==(const Normal&, const Normal&) = default;
};
struct Exponential {
    double lambda;
    friend bool operator==(const Exponential&, const Exponential&) = default;
};

using NumericDistribution = std::variant<Uniform, Zipf, Normal, Exponential>;

// Uniform, Zipf { s: 1.0 }, Normal { mean: 0.5, std_dev: 1.0 }, Exponential { lambda: 2.0 }.
void render_distribution(std::string& out, const NumericDistribution& d);

// The distribution a bare name stands for on a range [min, max]; the parser's messages otherwise.
Result<NumericDistribution> default_distribution(std::string_view name, double min, double max);

// Top 53 bits of one 64-bit draw, as a double in [0, 1).
inline double draw_u53(VantrelRng& rng) { return static_cast<double>(rng.draw_u64() >> 11) * 0x1p-53; }

// Standard normal and unit exponential draws by 256-layer ziggurats, in the construction of
// Marsaglia and Tsang ("The Ziggurat Method for Generating Random Variables", 2000) with the
// layer table laid out as in Doornik's ZIGNOR (2005): x[0] is the base layer's virtual width
// V / f(r), x[1] = r is where the tail starts, x[256] = 0, and f[i] = f(x[i]) for the unnormalised
// densities exp(-x^2 / 2) and exp(-x). One 64-bit draw gives the layer (its low 8 bits) and the
// position in it (its top 52 bits); a point inside the next narrower layer is returned at once,
// which is the common path and uses no exp or log. Points in a layer's wedge are accepted by
// comparing a second uniform against the density; the base layer's overhang is the tail, sampled
// exactly by Marsaglia's method for the normal and by memorylessness for the exponential.
struct ZigguratTable {
    std::array<double, 257> x;
    std::array<double, 257> f;
};
const ZigguratTable& normal_ziggurat();
const ZigguratTable& exponential_ziggurat();
inline constexpr double kNormalTailStart = 3.654152885361009;
inline constexpr double kExponentialTailStart = 7.69711747013105;

namespace detail {
double normal_slow(VantrelRng& rng, const ZigguratTable& t, std::size_t i, double x);
double exponential_slow(VantrelRng& rng, const ZigguratTable& t, std::size_t i, double x);
}  // namespace detail

inline double draw_standard_normal(VantrelRng& rng, const ZigguratTable& t) {
    const std::uint64_t bits = rng.draw_u64();
    const std::size_t i = bits & 0xFF;
    // Uniform in (-1, 1), symmetric: 2u - 1 with u in [0, 1) shifted by half a step.
    const double u = std::bit_cast<double>(0x3FF0000000000000ull | (bits >> 12)) - 1.0;
    const double sym = 2.0 * u - 1.0 + 0x1p-52;
    const double x = sym * t.x[i];
    if (std::fabs(x) < t.x[i + 1]) [[likely]]
        return x;
    return detail::normal_slow(rng, t, i, x);
}

inline double draw_unit_exponential(VantrelRng& rng, const ZigguratTable& t) {
    const std::uint64_t bits = rng.draw_u64();
    const std::size_t i = bits & 0xFF;
    const double u = std::bit_cast<double>(0x3FF0000000000000ull | (bits >> 12)) - 1.0;
    const double x = u * t.x[i];
    if (x < t.x[i + 1]) [[likely]]
        return x;
    return detail::exponential_slow(rng, t, i, x);
}

// A distribution prepared for sampling.
struct SamplerKind {
    enum class Tag : std::uint8_t { Uniform, Zipf, Normal, Exponential } tag = Tag::Uniform;
    double a = 0, b = 0, c = 0;  // Zipf: s, t, q; Normal: mean, std_dev; Exponential: 1 / lambda

    // Checks the parameters; n is the number of integers of an integer range (Zipf only).
    static Result<SamplerKind> make(const NumericDistribution& d, bool is_integer, double n);
};

class IntSampler {
public:
    static Result<IntSampler> make(std::int64_t min, std::int64_t max, const NumericDistribution& d);
    std::int64_t sample(VantrelRng& rng) const {
        if (kind_.tag == SamplerKind::Tag::Uniform) return rng.draw_int_in<std::int64_t>(min_, max_);
        return sample_shaped(rng);
    }
    std::int64_t min() const { return min_; }
    std::int64_t max() const { return max_; }

private:
    std::int64_t sample_shaped(VantrelRng& rng) const;
    SamplerKind kind_;
    std::int64_t min_ = 0, max_ = 0;
};

class FloatSampler {
public:
    static Result<FloatSampler> make(const NumericDistribution& d, double min, double max);
    double sample(VantrelRng& rng) const;

private:
    SamplerKind kind_;
    double min_ = 0, max_ = 0;
};

// Nearest integer, halves away from zero, saturating at the ends of the 64-bit range.
std::int64_t round_saturating(double x);

}  // namespace vantrel
