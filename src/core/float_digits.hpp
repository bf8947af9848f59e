// Shortest round-trip digits of a double, for the engine's own positional and JSON float formats.
#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

namespace vantrel {

// v = (negative ? -1 : 1) x d1.d2d3... x 10^exp, with d1..dn the fewest digits that read back as v.
// Trailing zeros of the digits are kept (the scientific form of 100 is "1e+02", so there are none
// except for zero itself, whose digits are "0").
struct ShortestDigits {
    bool negative = false;
    char digits[24] = {};
    std::size_t count = 0;
    int exp = 0;

    std::string_view view() const { return std::string_view(digits, count); }
};

// `v` must be finite.
inline ShortestDigits shortest_digits(double v) {
    ShortestDigits out;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    if (sci.front() == '-') {
        out.negative = true;
        sci.remove_prefix(1);
    }
    const std::size_t e_pos = sci.find('e');
    for (char c : sci.substr(0, e_pos)) {
        if (c != '.') out.digits[out.count++] = c;
    }
    std::from_chars(sci.data() + e_pos + 1 + (sci[e_pos + 1] == '+'), sci.data() + sci.size(), out.exp);
    return out;
}

}  // namespace vantrel
