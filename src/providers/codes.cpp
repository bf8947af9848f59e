// Product barcodes, book numbers and vehicle identification numbers, each with its check character.
#include "providers/codes.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace vantrel {

namespace {

std::uint32_t draw_digit(VantrelRng& rng) { return rng.draw_int_in<std::uint32_t>(0, 9); }

char digit_char(std::uint32_t d) { return static_cast<char>('0' + d); }

// (10 - sum mod 10) mod 10, the check digit of the EAN and UPC family.
char mod10_check(std::uint32_t weighted_sum) { return digit_char((10 - weighted_sum % 10) % 10); }

// Draws N digits to out and returns their weighted sum, the first digit weighted `first` and
// the weights alternating between `first` and 4 - `first` (1 and 3). The digits are all drawn before
// any is written: a character store may alias the source's state and would make every draw reload it.
template <int N>
std::uint32_t draw_weighted_digits(VantrelRng& rng, char* out, std::uint32_t first) {
    std::uint32_t d[N];
    for (auto& x : d) x = draw_digit(rng);
    std::uint32_t sum = 0, weight = first;
    for (int i = 0; i < N; ++i) {
        out[i] = digit_char(d[i]);
        sum += d[i] * weight;
        weight = 4 - weight;
    }
    return sum;
}

// Check digit of the eleven leading digits of a UPC-A number.
char upc_a_check(const std::array<std::uint32_t, 11>& digits) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) sum += digits[i] * (i % 2 == 0 ? 3 : 1);
    return mod10_check(sum);
}

// Six UPC-E digits are a real zero-suppressed form only when no other rule of the compression
// would have applied to their UPC-A number; encoders refuse the other forms.
bool upc_e_canonical(const std::array<std::uint32_t, 6>& x) {
    switch (x[5]) {
        case 0:
        case 1:
        case 2:
            return true;
        case 3:
            return x[2] >= 3;
        case 4:
            return x[3] != 0;
        default:
            return x[4] != 0;
    }
}

// The UPC-A digits (number system 0, before the check digit) that six UPC-E digits stand for.
std::array<std::uint32_t, 11> expand_upc_e(const std::array<std::uint32_t, 6>& x) {
    switch (x[5]) {
        case 0:
        case 1:
        case 2:
            return {0, x[0], x[1], x[5], 0, 0, 0, 0, x[2], x[3], x[4]};
        case 3:
            return {0, x[0], x[1], x[2], 0, 0, 0, 0, 0, x[3], x[4]};
        case 4:
            return {0, x[0], x[1], x[2], x[3], 0, 0, 0, 0, 0, x[4]};
        default:
            return {0, x[0], x[1], x[2], x[3], x[4], 0, 0, 0, 0, x[5]};
    }
}

// Registration groups of one digit, by prefix. The first digit after the prefix is shown as the
// group, so it must be a group of its own: 6, 8 and 9 only begin longer groups under 978, and
// under 979 only 8 is a one-digit group (979-0 belongs to printed music).
constexpr std::array<char, 7> kOneDigitGroups978{'0', '1', '2', '3', '4', '5', '7'};
constexpr std::array<char, 1> kOneDigitGroups979{'8'};

// Writes the nine digits of a book number grouped as "G-PPP-TTTTT" (11 characters) and returns
// them in digits[]; the group is one pick from `groups`, the other eight are digits.
template <std::size_t N>
void draw_isbn_body(VantrelRng& rng, const std::array<char, N>& groups, char* out, std::uint32_t (&digits)[9]) {
    const char group = rng.choose(groups);
    digits[0] = static_cast<std::uint32_t>(group - '0');
    for (int i = 1; i < 9; ++i) digits[i] = draw_digit(rng);
    out[0] = group;
    out[1] = '-';
    for (int i = 1; i < 4; ++i) out[1 + i] = digit_char(digits[i]);
    out[5] = '-';
    for (int i = 4; i < 9; ++i) out[2 + i] = digit_char(digits[i]);
    out[11] = '-';
}

constexpr std::string_view kVinAlphabet = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";
// Model-year codes: the alphabet without U, Z and 0.
constexpr std::string_view kVinYearCodes = "ABCDEFGHJKLMNPRSTVWXY123456789";
constexpr std::array<std::uint32_t, 17> kVinWeights{8, 7, 6, 5, 4, 3, 2, 10, 0, 9, 8, 7, 6, 5, 4, 3, 2};

// Check-digit values of the VIN characters, by character code.
constexpr std::array<std::uint8_t, 128> kVinValues = [] {
    std::array<std::uint8_t, 128> t{};
    constexpr std::string_view letters = "ABCDEFGHJKLMNPRSTUVWXYZ";
    constexpr std::uint8_t values[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 7, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    for (std::size_t i = 0; i < letters.size(); ++i) t[static_cast<unsigned char>(letters[i])] = values[i];
    for (std::uint8_t d = 0; d < 10; ++d) t['0' + d] = d;
    return t;
}();

}  // namespace

void write_ean13(VantrelRng& rng, char* out) { out[12] = mod10_check(draw_weighted_digits<12>(rng, out, 1)); }

void write_ean8(VantrelRng& rng, char* out) { out[7] = mod10_check(draw_weighted_digits<7>(rng, out, 3)); }

void write_upc_a(VantrelRng& rng, char* out) { out[11] = mod10_check(draw_weighted_digits<11>(rng, out, 3)); }

void write_upc_e(VantrelRng& rng, char* out) {
    std::array<std::uint32_t, 6> x;
    do {
        for (auto& d : x) d = draw_digit(rng);
    } while (!upc_e_canonical(x));
    out[0] = '0';
    for (std::size_t i = 0; i < x.size(); ++i) out[1 + i] = digit_char(x[i]);
    out[7] = upc_a_check(expand_upc_e(x));
}

void write_isbn10(VantrelRng& rng, char* out) {
    std::uint32_t digits[9];
    draw_isbn_body(rng, kOneDigitGroups978, out, digits);
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < 9; ++i) sum += digits[i] * (10 - i);
    const std::uint32_t check = (11 - sum % 11) % 11;
    out[12] = check == 10 ? 'X' : digit_char(check);
}

void write_isbn13(VantrelRng& rng, char* out) {
    const bool prefix_979 = rng.draw_int_in<std::uint32_t>(0, 1) == 1;
    out[0] = '9';
    out[1] = '7';
    out[2] = prefix_979 ? '9' : '8';
    out[3] = '-';
    std::uint32_t digits[9];
    if (prefix_979) {
        draw_isbn_body(rng, kOneDigitGroups979, out + 4, digits);
    } else {
        draw_isbn_body(rng, kOneDigitGroups978, out + 4, digits);
    }
    // The prefix 97x weighs 9 + 3 * 7 + x; the digits after it continue with weight 3.
    std::uint32_t sum = 9 + 21 + (prefix_979 ? 9 : 8);
    for (int i = 0; i < 9; ++i) sum += digits[i] * (i % 2 == 0 ? 3 : 1);
    out[16] = mod10_check(sum);
}

void write_vin(VantrelRng& rng, char* out) {
    constexpr auto kLast = static_cast<std::uint32_t>(kVinAlphabet.size() - 1);
    constexpr auto kLastYear = static_cast<std::uint32_t>(kVinYearCodes.size() - 1);
    std::uint32_t picks[kVinWidth];
    for (std::size_t i = 0; i < kVinWidth; ++i) picks[i] = rng.draw_int_in<std::uint32_t>(0, i == 9 ? kLastYear : kLast);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < kVinWidth; ++i) {
        const char c = i == 9 ? kVinYearCodes[picks[i]] : kVinAlphabet[picks[i]];
        out[i] = c;
        sum += kVinValues[static_cast<unsigned char>(c)] * kVinWeights[i];
    }
    // Position 9 is drawn like the others, then replaced by the check; its weight is 0.
    const std::uint32_t check = sum % 11;
    out[8] = check == 10 ? 'X' : digit_char(check);
}

}  // namespace vantrel
