// Display texts of the engine's errors and the float format used inside messages.
#include "core/error.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/float_digits.hpp"
#include "locale/locale.hpp"

namespace vantrel {

char* write_float(char* out, double v) {
    auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    if (std::isnan(v)) {
        put("NaN");
        return out;
    }
    if (std::isinf(v)) {
        put(v < 0 ? "-inf" : "inf");
        return out;
    }
    // The shortest digits that read back exactly are written out positionally (1e300 becomes a 1
    // and 300 zeros, 2.5e-7 becomes 0.00000025). Below 2^53 the shortest form, where it is not
    // in scientific notation, is already that: integral values print all their digits (which is
    // then the shortest form too), others their shortest digits around the point.
    if (std::fabs(v) < 0x1p53) {
        char* const end = std::to_chars(out, out + 32, v).ptr;
        if (std::memchr(out, 'e', static_cast<std::size_t>(end - out)) == nullptr) return end;
    }
    const ShortestDigits sd = shortest_digits(v);
    if (sd.negative) *out++ = '-';
    std::string_view digits = sd.view();
    while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
    if (digits == "0") {
        *out++ = '0';
        return out;
    }
    // The value is 0.d1d2d3... x 10^(exp + 1).
    const long point = static_cast<long>(sd.exp) + 1;
    const long ndigits = static_cast<long>(digits.size());
    if (point <= 0) {
        put("0.");
        out = std::fill_n(out, -point, '0');
        put(digits);
    } else if (point >= ndigits) {
        put(digits);
        out = std::fill_n(out, point - ndigits, '0');
    } else {
        put(digits.substr(0, static_cast<std::size_t>(point)));
        *out++ = '.';
        put(digits.substr(static_cast<std::size_t>(point)));
    }
    return out;
}

void append_float(std::string& out, double v) {
    char buf[kFloatTextMax];
    out.append(buf, write_float(buf, v));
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
