// Distribution checks, ziggurat tables and the shaped samplers of range fields.
#include "records/distributions.hpp"

#include <algorithm>
#include <limits>
#include <numbers>

#include "records/value.hpp"

namespace vantrel {

namespace {

// Appends the formatted value to the message text, for the parameter errors below.
std::string with_float(const char* text, double v) {
    std::string s(text);
    append_float(s, v);
    return s;
}

// Rejects NaN, both infinities, zero and negatives; NaN fails isfinite, so it never reaches the
// comparison.
bool valid_positive(double v) { return std::isfinite(v) && v > 0.0; }

// Layers of equal area V under f, from the tail start r down to the peak at 0.
template <class F, class FInv>
ZigguratTable build_ziggurat(double r, double v, F f, FInv f_inv) {
    ZigguratTable t{};
    // The base layer is one rectangle of height f(r) plus the tail; a virtual width of v / f(r)
    // gives it the same area v as the other layers.
    t.x[0] = v / f(r);
    t.x[1] = r;
    // Each layer has area v, so x[i] * (f(x[i+1]) - f(x[i])) = v, and this solves for x[i+1]; it
    // runs for i from 1 to 255 and fills x[2] to x[256].
    for (std::size_t i = 1; i < 256; ++i) t.x[i + 1] = f_inv(v / t.x[i] + f(t.x[i]));
    // The recurrence only lands near the peak, so the last edge is set to exactly 0.
    t.x[256] = 0.0;
    for (std::size_t i = 0; i < 257; ++i) t.f[i] = f(t.x[i]);
    // f(0) is exactly 1 for both densities; it is written directly rather than left to the
    // computed edge.
    t.f[256] = 1.0;
    return t;
}

}  // namespace

const ZigguratTable& normal_ziggurat() {
    // A function-local static is built once, on the first call, and later calls return the same
    // table.
    static const ZigguratTable table = [] {
        const double r = kNormalTailStart;
        auto f = [](double x) { return std::exp(-0.5 * x * x); };
        auto f_inv = [](double y) { return std::sqrt(-2.0 * std::log(y)); };
        // The base layer: the rectangle up to r and the whole tail beyond it.
        const double v = r * f(r) + std::sqrt(std::numbers::pi / 2.0) * std::erfc(r / std::sqrt(2.0));
        return build_ziggurat(r, v, f, f_inv);
    }();
    return table;
}

const ZigguratTable& exponential_ziggurat() {
    static const ZigguratTable table = [] {
        const double r = kExponentialTailStart;
        auto f = [](double x) { return std::exp(-x); };
        auto f_inv = [](double y) { return -std::log(y); };
        // The rectangle up to r has area r * exp(-r), and the tail beyond r integrates to exp(-r),
        // which gives (r + 1) * f(r).
        const double v = (r + 1.0) * f(r);
        return build_ziggurat(r, v, f, f_inv);
    }();
    return table;
}

namespace detail {

// i and x are the layer and point that the fast path could not accept; each pass either accepts
// the wedge point or draws again exactly as the fast path does.
double normal_slow(VantrelRng& rng, const ZigguratTable& t, std::size_t i, double x) {
    for (;;) {
        if (i == 0) {
            // Beyond r: Marsaglia's tail method, with the side the first draw fell on.
            const double r = t.x[1];
            double tx, ty;
            do {
                // 1 - draw_u53 lies in (0, 1], so the log is never taken of zero; tx is
                // exponential with rate r.
                tx = -std::log(1.0 - draw_u53(rng)) / r;
                ty = -std::log(1.0 - draw_u53(rng));
            } while (ty + ty < tx * tx);
            return x < 0.0 ? -(r + tx) : r + tx;
        }
        // A uniform height between the layer's lower edge f[i+1] and upper edge f[i] is compared
        // with the true density at x.
        if (t.f[i + 1] + (t.f[i] - t.f[i + 1]) * draw_u53(rng) < std::exp(-0.5 * x * x)) return x;
        const std::uint64_t bits = rng.draw_u64();
        // The low 8 bits pick a layer from 0 to 255, so i + 1 is at most 256 and stays inside both
        // arrays.
        i = bits & 0xFF;
        const double u = std::bit_cast<double>(0x3FF0000000000000ull | (bits >> 12)) - 1.0;
        // 2u - 1 is a multiple of 2^-51, so adding 2^-52 gives an odd multiple that is never zero
        // and ranges symmetrically from -1 + 2^-52 to 1 - 2^-52.
        x = (2.0 * u - 1.0 + 0x1p-52) * t.x[i];
        if (std::fabs(x) < t.x[i + 1]) return x;
    }
}

// The same loop as the normal one, but one-sided: x is never negative, so the tail needs no sign.
double exponential_slow(VantrelRng& rng, const ZigguratTable& t, std::size_t i, double x) {
    for (;;) {
        // Beyond r the distribution is r plus a fresh unit exponential.
        if (i == 0) return t.x[1] - std::log(1.0 - draw_u53(rng));
        // The wedge test against exp(-x), the unnormalised exponential density.
        if (t.f[i + 1] + (t.f[i] - t.f[i + 1]) * draw_u53(rng) < std::exp(-x)) return x;
        const std::uint64_t bits = rng.draw_u64();
        i = bits & 0xFF;
        const double u = std::bit_cast<double>(0x3FF0000000000000ull | (bits >> 12)) - 1.0;
        x = u * t.x[i];
        if (x < t.x[i + 1]) return x;
    }
}

}  // namespace detail

void render_distribution(std::string& out, const NumericDistribution& d) {
    if (std::holds_alternative<Uniform>(d)) {
        out += "Uniform";
    } else if (const auto* z = std::get_if<Zipf>(&d)) {
        out += "Zipf { s: ";
        append_debug_float(out, z->s);
        out += " }";
    } else if (const auto* n = std::get_if<Normal>(&d)) {
        out += "Normal { mean: ";
        append_debug_float(out, n->mean);
        out += ", std_dev: ";
        append_debug_float(out, n->std_dev);
        out += " }";
    } else if (const auto* e = std::get_if<Exponential>(&d)) {
        out += "Exponential { lambda: ";
        append_debug_float(out, e->lambda);
        out += " }";
    }
}

// For the range [0, 60], normal gives mean 30 and std_dev 10, so three standard deviations reach
// each end, and exponential gives lambda 1/6, a mean of one tenth of the width; zipf ignores the
// range.
Result<NumericDistribution> default_distribution(std::string_view name, double min, double max) {
    auto defaults_error = [&] {
        std::string n(name);
        return Error{ErrorClass::Value, "default " + n + " parameters require max > min; pass explicit parameters like (\"" +
                                            n + "\", ...) instead"};
    };
    if (name == "zipf") return NumericDistribution(Zipf{1.0});
    if (name == "normal") {
        // With min >= max the derived std_dev or lambda would be zero, negative or infinite, so
        // the explicit form is asked for instead.
        if (min >= max) return defaults_error();
        return NumericDistribution(Normal{(min + max) * 0.5, (max - min) / 6.0});
    }
    if (name == "exponential") {
        if (min >= max) return defaults_error();
        return NumericDistribution(Exponential{10.0 / (max - min)});
    }
    return Error{ErrorClass::Value,
                 "Unknown distribution: '" + std::string(name) + "'. Valid distributions: zipf, normal, exponential"};
}

// A Uniform distribution leaves the tag Uniform and a, b, c at zero; the checks run in order, so a
// bad Zipf exponent is reported before the integer-only rule.
Result<SamplerKind> SamplerKind::make(const NumericDistribution& d, bool is_integer, double n) {
    SamplerKind k;
    if (const auto* z = std::get_if<Zipf>(&d)) {
        const double s = z->s;
        if (!valid_positive(s)) return Error{ErrorClass::Value, with_float("zipf exponent must be finite and > 0, got ", s)};
        if (!is_integer) return Error{ErrorClass::Value, "zipf distribution is only supported on int specs"};
        if (!(s >= 0.0 && n >= 1.0)) return Error{ErrorClass::Value, with_float("invalid zipf parameters: ", s)};
        k.tag = Tag::Zipf;
        k.a = s;
        // b is the bound on the integral of x^-s used by the sampler, and c is the inverse
        // exponent; for s = 2 and n = 10, c = -1 and b = (0.1 - 2) * -1 = 1.9.
        if (s == 1.0) {
            k.b = std::log(n) + 1.0;
            k.c = 0.0;
        } else {
            k.c = 1.0 / (1.0 - s);
            k.b = (std::pow(n, 1.0 - s) - s) * k.c;
        }
    } else if (const auto* nd = std::get_if<Normal>(&d)) {
        if (!std::isfinite(nd->mean)) return Error{ErrorClass::Value, with_float("normal mean must be finite, got ", nd->mean)};
        if (!valid_positive(nd->std_dev))
            return Error{ErrorClass::Value, with_float("normal std_dev must be finite and > 0, got ", nd->std_dev)};
        k.tag = Tag::Normal;
        k.a = nd->mean;
        k.b = nd->std_dev;
        // Calling the table getter here builds the table while the sampler is set up, so its cost
        // is not paid on the first sample.
        normal_ziggurat();
    } else if (const auto* e = std::get_if<Exponential>(&d)) {
        if (!valid_positive(e->lambda))
            return Error{ErrorClass::Value, with_float("exponential lambda must be finite and > 0, got ", e->lambda)};
        k.tag = Tag::Exponential;
        k.a = 1.0 / e->lambda;
        k.b = e->lambda;
        exponential_ziggurat();
    }
    return k;
}

namespace {

// The scale of a unit exponential draw. A rate so small that its inverse is infinite divides
// instead, so that a zero draw stays zero rather than becoming NaN.
double scale_exponential(const SamplerKind& k, double z) { return std::isfinite(k.a) ? z * k.a : z / k.b; }

}  // namespace

// NaN maps to 0; 2^63 is the first double above the int64 range, while -2^63 is exactly the
// minimum, so that value itself converts without saturating.
std::int64_t round_saturating(double x) {
    if (std::isnan(x)) return 0;
    const double r = std::round(x);
    if (r >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    if (r < -0x1p63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

Result<IntSampler> IntSampler::make(std::int64_t min, std::int64_t max, const NumericDistribution& d) {
    if (max < min) {
        std::string m = "Invalid int range: ";
        append_int(m, min);
        m += " > ";
        append_int(m, max);
        return Error{ErrorClass::Value, std::move(m)};
    }
    // Counted in 128 bits because the full range from INT64_MIN to INT64_MAX holds 2^64 integers,
    // which overflows int64.
    const __int128 count = static_cast<__int128>(max) - static_cast<__int128>(min) + 1;
    Result<SamplerKind> k = SamplerKind::make(d, true, static_cast<double>(count));
    if (!k.ok()) return k.take_error();
    IntSampler s;
    s.kind_ = *k;
    s.min_ = min;
    s.max_ = max;
    return s;
}

// The Uniform tag falls through to the plain uniform draw at the end; sample() already handles it
// before calling here.
std::int64_t IntSampler::sample_shaped(VantrelRng& rng) const {
    switch (kind_.tag) {
        case SamplerKind::Tag::Uniform: break;
        case SamplerKind::Tag::Zipf: {
            // Rejection-inversion over k in 1..N.
            const double s = kind_.a, t = kind_.b, q = kind_.c;
            for (;;) {
                // p is uniform in [0, t); p up to 1 covers the mass of rank 1, and a larger p is
                // mapped back through the inverse of the integral of x^-s.
                const double p = t * draw_u53(rng);
                double v;
                if (p <= 1.0) {
                    v = p;
                } else if (s == 1.0) {
                    v = std::exp(p - 1.0);
                } else {
                    v = std::pow(s + (1.0 - s) * p, q);
                }
                // A v below 1 gives k = 1, whose ratio r is 1, so that rank is always accepted;
                // larger ranks are accepted with probability k^-s * v^s.
                const double k = std::floor(v + 1.0);
                double r = std::pow(k, -s);
                if (k > 1.0) r *= std::pow(v, s);
                if (draw_u53(rng) < r) {
                    const __int128 value = static_cast<__int128>(min_) + static_cast<__int128>(k) - 1;
                    // The clamp keeps the result inside [min, max] whatever k the floating-point
                    // steps produce.
                    return static_cast<std::int64_t>(std::clamp<__int128>(value, min_, max_));
                }
            }
        }
        case SamplerKind::Tag::Normal: {
            const double x = kind_.a + kind_.b * draw_standard_normal(rng, normal_ziggurat());
            // Draws are rounded and then clamped, so mass outside the range piles onto the ends;
            // with mean 30, std_dev 10 and range [0, 60], a draw of 7 standard deviations gives
            // 100, which becomes 60.
            return std::clamp(round_saturating(x), min_, max_);
        }
        case SamplerKind::Tag::Exponential: {
            const double e = scale_exponential(kind_, draw_unit_exponential(rng, exponential_ziggurat()));
            // The draw is never negative, so only the upper clamp changes values; with lambda 0.5
            // and min 10, a unit draw of 1.3 scales to 2.6 and rounds from 12.6 to 13.
            return std::clamp(round_saturating(static_cast<double>(min_) + e), min_, max_);
        }
    }
    return rng.draw_int_in<std::int64_t>(min_, max_);
}

Result<FloatSampler> FloatSampler::make(const NumericDistribution& d, double min, double max) {
    // Finiteness is checked first because a NaN makes min > max false and would slip past the
    // order check.
    if (!std::isfinite(min) || !std::isfinite(max)) {
        std::string m = "min (";
        append_float(m, min);
        m += ") and max (";
        append_float(m, max);
        m += ") must be finite values (not NaN or infinity)";
        return Error{ErrorClass::Value, std::move(m)};
    }
    if (min > max) {
        std::string m = "Invalid float range: ";
        append_float(m, min);
        m += " > ";
        append_float(m, max);
        return Error{ErrorClass::Value, std::move(m)};
    }
    // No count is passed because Zipf is refused on the integer-only check before n is read.
    Result<SamplerKind> k = SamplerKind::make(d, false, 0.0);
    if (!k.ok()) return k.take_error();
    FloatSampler s;
    s.kind_ = *k;
    s.min_ = min;
    s.max_ = max;
    return s;
}

double FloatSampler::sample(VantrelRng& rng) const {
    switch (kind_.tag) {
        case SamplerKind::Tag::Uniform: {
            const double u = rng.draw_unit_float();
            const double width = max_ - min_;
            if (std::isfinite(width)) [[likely]]
                return min_ + width * u;
            // A width beyond the largest double (say -1e308 to 1e308) is scaled at half size, so
            // the value stays finite and inside the range.
            return std::min((min_ * 0.5 + (max_ * 0.5 - min_ * 0.5) * u) * 2.0, max_);
        }
        case SamplerKind::Tag::Zipf: break;
        case SamplerKind::Tag::Normal: {
            const double x = kind_.a + kind_.b * draw_standard_normal(rng, normal_ziggurat());
            // Unlike the integer sampler there is no rounding; values outside the range are
            // clamped to the nearer end.
            return std::min(std::max(x, min_), max_);
        }
        case SamplerKind::Tag::Exponential: {
            const double x = min_ + scale_exponential(kind_, draw_unit_exponential(rng, exponential_ziggurat()));
            // The draw adds a non-negative offset to min, so only the upper end needs capping.
            return x > max_ ? max_ : x;
        }
    }
    // Zipf is refused when a float sampler is made.
    return min_;
}

}  // namespace vantrel
