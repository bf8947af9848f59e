// Display texts of the engine's errors and the float format used inside messages.
#include "core/error.hpp"

#include <charconv>
#include <cmath>

#include "locale/locale.hpp"

namespace vantrel {

void append_float(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
        return;
    }
    // Fixed notation without precision is the shortest text that reads back exactly.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    out.append(buf, res.ptr);
}

std::string format_float(double v) {
    std::string s;
    append_float(s, v);
    return s;
}

namespace {

struct Display {
    std::string operator()(const BatchSizeError& e) const {
        return "batch size " + std::to_string(e.requested) + " exceeds maximum allowed size of " +
               std::to_string(e.max);
    }
    std::string operator()(const LocaleError& e) const {
        std::string s = "unsupported locale '" + e.code + "', supported locales: ";
        for (std::size_t i = 0; i < kLocaleCatalogue.size(); ++i) {
            if (i) s += ", ";
            s += kLocaleCatalogue[i].code;
        }
        return s;
    }
    std::string operator()(const RangeError& e) const {
        return "min (" + std::to_string(e.min) + ") must be less than or equal to max (" + std::to_string(e.max) + ")";
    }
    std::string operator()(const FloatRangeError& e) const {
        if (e.reason == FloatRangeReason::MinGreaterThanMax) {
            return "min (" + format_float(e.min) + ") must be less than or equal to max (" + format_float(e.max) + ")";
        }
        return "min (" + format_float(e.min) + ") and max (" + format_float(e.max) +
               ") must be finite values (not NaN or infinity)";
    }
    std::string operator()(const DateRangeError& e) const {
        return "invalid date range '" + e.start + "' to '" + e.end + "': " + e.reason;
    }
    std::string operator()(const ProbabilityError& e) const {
        return "probability must be between 0.0 and 1.0 (inclusive), got " + format_float(e.value);
    }
    std::string operator()(const UniqueExhaustedError& e) const {
        return "unique value generation exhausted: requested " + std::to_string(e.requested) +
               " but could only generate " + std::to_string(e.generated) + " unique values";
    }
};

}  // namespace

std::string display(const VantrelError& e) { return std::visit(Display{}, e); }

}  // namespace vantrel
