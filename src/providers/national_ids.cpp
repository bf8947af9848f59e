// National identification numbers and vehicle licence plates in the format of each locale.
#include "providers/national_ids.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "providers/primitives.hpp"

namespace vantrel {

namespace {

std::uint32_t draw_in(VantrelRng& rng, std::uint32_t low, std::uint32_t high) {
    return rng.draw_int_in<std::uint32_t>(low, high);
}
std::uint32_t draw_digit(VantrelRng& rng) { return draw_in(rng, 0, 9); }
char draw_letter(VantrelRng& rng) { return static_cast<char>('A' + draw_in(rng, 0, 25)); }
char digit_char(std::uint32_t d) { return static_cast<char>('0' + d); }

char draw_from(VantrelRng& rng, std::string_view chars) {
    return chars[draw_in(rng, 0, static_cast<std::uint32_t>(chars.size() - 1))];
}

// v with exactly `width` digits, leading zeros included.
void write_padded(char* p, std::uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) {
        p[i] = digit_char(v % 10);
        v /= 10;
    }
}

// ---- national numbers -----------------------------------------------------------------------

// Social Security numbers that were printed in advertisements and on sample cards and were voided
// for that reason: area, group, serial.
constexpr std::array<std::array<std::uint32_t, 3>, 3> kVoidedSsns{{{78, 5, 1120}, {219, 9, 9999}, {457, 55, 5462}}};

void write_us_ssn(VantrelRng& rng, char* out) {
    std::uint32_t area, group, serial;
    bool voided;
    do {
        area = draw_in(rng, 1, 898);
        if (area == 666) area = 667;
        group = draw_in(rng, 1, 99);
        serial = draw_in(rng, 1, 9999);
        voided = false;
        for (const auto& v : kVoidedSsns) voided = voided || (v[0] == area && v[1] == group && v[2] == serial);
    } while (voided);
    write_padded(out, area, 3);
    out[3] = '-';
    write_padded(out + 4, group, 2);
    out[6] = '-';
    write_padded(out + 7, serial, 4);
}

// One step of ISO 7064 MOD 11,10 from the running product (1 to 10) and a digit: the sum
// (digit + product) mod 10, taken as 10 when 0, gives the next product (sum * 2) mod 11. A table,
// because the steps form a chain and two divisions per step would dominate it.
constexpr auto kMod11_10Step = [] {
    std::array<std::array<std::uint8_t, 10>, 11> t{};
    for (std::uint32_t product = 1; product <= 10; ++product) {
        for (std::uint32_t digit = 0; digit < 10; ++digit) {
            std::uint32_t sum = (digit + product) % 10;
            if (sum == 0) sum = 10;
            t[product][digit] = static_cast<std::uint8_t>((sum * 2) % 11);
        }
    }
    return t;
}();

// Ten digits in which one digit occurs twice and one not at all, never starting with 0, and the
// ISO 7064 MOD 11,10 check digit.
void write_de_tax_id(VantrelRng& rng, char* out) {
    std::array<std::uint32_t, 10> d{};
    const std::uint32_t removed = draw_in(rng, 0, 9);
    for (std::uint32_t i = 0, k = 0; i < 10; ++i) {
        if (i != removed) d[k++] = i;
    }
    d[9] = d[draw_in(rng, 0, 8)];
    for (std::uint32_t i = 9; i >= 1; --i) std::swap(d[i], d[draw_in(rng, 0, i)]);
    if (d[0] == 0) {
        std::size_t k = 1;
        while (d[k] == 0) ++k;  // at most two zeros, so a non-zero digit follows
        std::swap(d[0], d[k]);
    }
    std::uint32_t product = 10;
    for (std::size_t i = 0; i < d.size(); ++i) {
        product = kMod11_10Step[product][d[i]];
        out[i] = digit_char(d[i]);
    }
    const std::uint32_t check = 11 - product;
    out[10] = digit_char(check == 10 ? 0 : check);
}

// Sex, year, month, department, commune and order number (13 digits), then 97 minus their
// remainder mod 97 as two digits.
void write_fr_nir(VantrelRng& rng, char* out) {
    const std::uint32_t sex = draw_in(rng, 1, 2);
    const std::uint32_t year = draw_in(rng, 0, 99);
    const std::uint32_t month = draw_in(rng, 1, 12);
    const std::uint32_t department = draw_in(rng, 1, 95);
    const std::uint32_t commune = draw_in(rng, 1, 999);
    const std::uint32_t order = draw_in(rng, 1, 999);
    // The fields are written one by one: short 32-bit conversions instead of one of 13 digits.
    out[0] = digit_char(sex);
    write_padded(out + 1, year, 2);
    write_padded(out + 3, month, 2);
    write_padded(out + 5, department, 2);
    write_padded(out + 7, commune, 3);
    write_padded(out + 10, order, 3);
    const std::uint64_t number =
        (std::uint64_t{sex * 1'000'000 + year * 10'000 + month * 100 + department} * 1'000'000) + commune * 1000 + order;
    write_padded(out + 13, 97 - static_cast<std::uint32_t>(number % 97), 2);
}

constexpr std::string_view kDniLetters = "TRWAGMYFPDXBNJZSQVHLCKE";
static_assert(kDniLetters.size() == 23);

void write_es_dni(VantrelRng& rng, char* out) {
    const std::uint32_t number = draw_in(rng, 0, 99'999'999);
    write_padded(out, number, 8);
    out[8] = kDniLetters[number % 23];
}

constexpr std::string_view kCfConsonants = "BCDFGHJKLMNPQRSTVWXYZ";
constexpr std::string_view kCfVowels = "AEIOU";
constexpr std::string_view kCfMonths = "ABCDEHLMPRST";
static_assert(kCfConsonants.size() == 21 && kCfVowels.size() == 5 && kCfMonths.size() == 12);

// Values of characters at odd positions (1, 3, ..., 15) of a codice fiscale: digits 0-9, then A-Z.
constexpr std::array<std::uint8_t, 10> kCfOddDigits{1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
constexpr std::array<std::uint8_t, 26> kCfOddLetters{1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                                     20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

std::uint32_t cf_odd_value(char c) {
    return c <= '9' ? kCfOddDigits[static_cast<std::size_t>(c - '0')] : kCfOddLetters[static_cast<std::size_t>(c - 'A')];
}
std::uint32_t cf_even_value(char c) {
    return c <= '9' ? static_cast<std::uint32_t>(c - '0') : static_cast<std::uint32_t>(c - 'A');
}

// Days of a month (0 = January) in a two-digit birth year. The century is not written, so
// 29 February is given only where every reading of the year has it: 00 may stand for 1900.
std::uint32_t cf_days_in_month(std::uint32_t month, std::uint32_t year) {
    constexpr std::array<std::uint32_t, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 1 && year % 4 == 0 && year != 0) return 29;
    return kDays[month];
}

// Six name letters, year, month letter, day (plus 40 for women), municipality code, check letter.
// The day is drawn within its month, so the birth date always exists. Everything is drawn before
// anything is written: a character store may alias the source's state.
void write_it_fiscal_code(VantrelRng& rng, char* out) {
    char names[6];
    for (char& c : names) c = draw_in(rng, 0, 1) == 1 ? draw_from(rng, kCfVowels) : draw_from(rng, kCfConsonants);
    const std::uint32_t year = draw_in(rng, 0, 99);
    const std::uint32_t month = draw_in(rng, 0, 11);
    const std::uint32_t sex = draw_in(rng, 0, 1);
    const std::uint32_t day = draw_in(rng, 1, cf_days_in_month(month, year));
    const char municipality = draw_letter(rng);
    const std::uint32_t municipality_number = draw_in(rng, 1, 999);
    for (int i = 0; i < 6; ++i) out[i] = names[i];
    write_padded(out + 6, year, 2);
    out[8] = kCfMonths[month];
    write_padded(out + 9, sex == 1 ? day + 40 : day, 2);
    out[11] = municipality;
    write_padded(out + 12, municipality_number, 3);
    std::uint32_t sum = 0;
    for (int i = 0; i < 15; ++i) sum += i % 2 == 0 ? cf_odd_value(out[i]) : cf_even_value(out[i]);
    out[15] = static_cast<char>('A' + sum % 26);
}

void write_jp_individual_number(VantrelRng& rng, char* out) {
    constexpr std::array<std::uint32_t, 11> kWeights{6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    std::uint32_t d[11];
    d[0] = draw_in(rng, 1, 9);
    for (std::size_t i = 1; i < 11; ++i) d[i] = draw_digit(rng);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 11; ++i) {
        out[i] = digit_char(d[i]);
        sum += d[i] * kWeights[i];
    }
    const std::uint32_t r = sum % 11;
    out[11] = digit_char(r <= 1 ? 0 : 11 - r);
}

// Prefixes in use: no D, F, I, Q, U or V in either place, no O second, and none of BG, GB, KN,
// NK, NT, TN and ZZ.
constexpr std::array<std::string_view, 205> kNinoPrefixes{
    "AA", "AB", "AE", "AH", "AK", "AL", "AM", "AP", "AR", "AS", "AT", "AW", "AX", "AY", "AZ", "BA", "BB", "BE",
    "BH", "BK", "BL", "BM", "CA", "CB", "CE", "CH", "CK", "CL", "CR", "EA", "EB", "EE", "EH", "EK", "EL", "EM",
    "EP", "ER", "ES", "ET", "EW", "EX", "EY", "HA", "HB", "HE", "HH", "HK", "HL", "HM", "HP", "HR", "HS", "HT",
    "HW", "HX", "HY", "JA", "JB", "JC", "JE", "JG", "JH", "JK", "JL", "JM", "JN", "JP", "JR", "JS", "JT", "JW",
    "JX", "JY", "JZ", "KA", "KB", "KE", "KH", "KK", "KL", "KM", "LA", "LB", "LE", "LH", "LK", "LL", "LM", "LP",
    "LR", "LS", "LT", "LW", "LX", "LY", "MA", "MW", "MX", "NA", "NB", "NE", "NH", "NL", "NM", "NP", "NR", "NS",
    "NW", "NX", "NY", "NZ", "OA", "OB", "OE", "OH", "OK", "OL", "OM", "OP", "OR", "PA", "PB", "PC", "PE", "PG",
    "PH", "PK", "PL", "PM", "PN", "PP", "PR", "PS", "PT", "PW", "PX", "PY", "RA", "RB", "RE", "RH", "RK", "RM",
    "RP", "RR", "RS", "RT", "RW", "RX", "RY", "RZ", "SA", "SB", "SC", "SE", "SG", "SH", "SK", "SL", "SM", "SN",
    "SP", "SR", "SS", "ST", "SW", "SX", "SY", "SZ", "WA", "WB", "WE", "WK", "WL", "WM", "WP", "YA", "YB", "YE",
    "YH", "YK", "YL", "YM", "YP", "YR", "YS", "YT", "YW", "YX", "YY", "ZA", "ZB", "ZE", "ZH", "ZK", "ZL", "ZM",
    "ZP", "ZR", "ZS", "ZT", "ZW", "ZX", "ZY",
};
constexpr std::string_view kNinoSuffixes = "ABCD";

void write_gb_nino(VantrelRng& rng, char* out) {
    const std::string_view prefix = rng.choose(kNinoPrefixes);
    std::uint32_t d[6];
    for (auto& x : d) x = draw_digit(rng);
    const char suffix = kNinoSuffixes[rng.draw_u32() >> 30];
    out[0] = prefix[0];
    out[1] = prefix[1];
    for (int pair = 0; pair < 3; ++pair) {
        char* p = out + 2 + 3 * pair;
        p[0] = ' ';
        p[1] = digit_char(d[2 * pair]);
        p[2] = digit_char(d[2 * pair + 1]);
    }
    out[11] = ' ';
    out[12] = suffix;
}

struct NationalScheme {
    std::size_t width;
    FixedWidthWriter write;
};

// In catalogue order of the locales.
constexpr std::array<NationalScheme, kLocaleCount> kNationalSchemes{{
    {11, write_us_ssn},
    {11, write_de_tax_id},
    {15, write_fr_nir},
    {9, write_es_dni},
    {16, write_it_fiscal_code},
    {12, write_jp_individual_number},
    {13, write_gb_nino},
}};

// ---- licence plates -------------------------------------------------------------------------

void append_letters(VantrelRng& rng, char* p, int count) {
    for (int i = 0; i < count; ++i) p[i] = draw_letter(rng);
}

void plate_us(VantrelRng& rng, std::string& out) {  // LLL-NNNN
    char* p = grow(out, 8);
    append_letters(rng, p, 3);
    p[3] = '-';
    write_padded(p + 4, draw_in(rng, 1000, 9999), 4);
}

void plate_de(VantrelRng& rng, std::string& out) {  // district, one or two letters, 1 to 4 digits
    const std::uint32_t district = draw_in(rng, 0, 2) + 1;
    append_letters(rng, grow(out, district), static_cast<int>(district));
    const bool two_letters = (rng.draw_u32() >> 31) != 0;
    out += ' ';
    out += draw_letter(rng);
    if (two_letters) out += draw_letter(rng);
    out += ' ';
    const std::uint32_t number = draw_in(rng, 1, 9999);
    const int digits = number >= 1000 ? 4 : number >= 100 ? 3 : number >= 10 ? 2 : 1;
    write_padded(grow(out, static_cast<std::size_t>(digits)), number, digits);
}

void plate_fr(VantrelRng& rng, std::string& out) {  // LL-NNN-LL
    char* p = grow(out, 9);
    append_letters(rng, p, 2);
    p[2] = '-';
    write_padded(p + 3, draw_in(rng, 100, 999), 3);
    p[6] = '-';
    append_letters(rng, p + 7, 2);
}

constexpr std::string_view kSpanishPlateLetters = "BCDFGHJKLMNPRSTVWXYZ";
static_assert(kSpanishPlateLetters.size() == 20);

void plate_es(VantrelRng& rng, std::string& out) {  // NNNN LLL
    char* p = grow(out, 8);
    write_padded(p, draw_in(rng, 0, 9999), 4);
    p[4] = ' ';
    for (int i = 5; i < 8; ++i) p[i] = draw_from(rng, kSpanishPlateLetters);
}

void plate_it(VantrelRng& rng, std::string& out) {  // LL NNN LL
    char* p = grow(out, 9);
    append_letters(rng, p, 2);
    p[2] = ' ';
    write_padded(p + 3, draw_in(rng, 100, 999), 3);
    p[6] = ' ';
    append_letters(rng, p + 7, 2);
}

void plate_jp(VantrelRng& rng, std::string& out) {  // NNN NN-NN
    char* p = grow(out, 9);
    write_padded(p, draw_in(rng, 100, 999), 3);
    p[3] = ' ';
    p[4] = digit_char(draw_digit(rng));
    p[5] = digit_char(draw_digit(rng));
    p[6] = '-';
    p[7] = digit_char(draw_digit(rng));
    p[8] = digit_char(draw_digit(rng));
}

void plate_gb(VantrelRng& rng, std::string& out) {  // LLNN LLL
    char* p = grow(out, 8);
    append_letters(rng, p, 2);
    p[2] = digit_char(draw_digit(rng));
    p[3] = digit_char(draw_digit(rng));
    p[4] = ' ';
    append_letters(rng, p + 5, 3);
}

using PlateAppender = void (*)(VantrelRng&, std::string&);
constexpr std::array<PlateAppender, kLocaleCount> kPlates{plate_us, plate_de, plate_fr, plate_es,
                                                          plate_it, plate_jp, plate_gb};

}  // namespace

std::size_t ssn_width(Locale locale) { return kNationalSchemes[static_cast<std::size_t>(locale)].width; }

FixedWidthWriter ssn_writer(Locale locale) { return kNationalSchemes[static_cast<std::size_t>(locale)].write; }

void append_ssn(VantrelRng& rng, Locale locale, std::string& out) {
    const NationalScheme& s = kNationalSchemes[static_cast<std::size_t>(locale)];
    s.write(rng, grow(out, s.width));
}

void append_license_plate(VantrelRng& rng, Locale locale, std::string& out) {
    kPlates[static_cast<std::size_t>(locale)](rng, out);
}

}  // namespace vantrel
