// Payment cards, bank identifiers, currencies, prices and transaction ledgers.
#include "providers/finance.hpp"

#include <algorithm>
#include <cmath>

#include "providers/dates.hpp"
#include "providers/person.hpp"

namespace vantrel {

namespace {

// Expects d in 0..9.
char digit_char(std::uint32_t d) { return static_cast<char>('0' + d); }

char draw_digit(VantrelRng& rng) { return digit_char(rng.draw_int_in<std::uint32_t>(0, 9)); }
// Draws an uppercase ASCII letter from A to Z.
char draw_letter(VantrelRng& rng) { return static_cast<char>('A' + rng.draw_int_in<std::uint32_t>(0, 25)); }

// Writes exactly width characters, right to left. A smaller value is zero-padded and higher digits
// are dropped: 7 at width 2 gives "07", 123 at width 2 gives "23".
void write_digits(char* out, std::uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = digit_char(value % 10);
        value /= 10;
    }
}

}  // namespace

// ---- cards ----------------------------------------------------------------------------------

char luhn_check_digit(std::string_view digits) {
    // Walking from the right, the digit next to the check digit is doubled first.
    unsigned sum = 0;
    // The digits passed in exclude the check digit, so the rightmost one is doubled. Example:
    // "7992739871" sums to 67, giving check digit (10 - 7) % 10 = 3.
    bool doubled = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        unsigned d = static_cast<unsigned>(*it - '0');
        if (doubled) {
            d *= 2;
            // Subtracting 9 equals adding the two digits of the doubled value: 8 doubles to 16,
            // and 1 + 6 = 7 = 16 - 9.
            if (d > 9) d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    // The outer % 10 turns a sum already divisible by 10 into check digit 0 instead of 10.
    return digit_char((10 - sum % 10) % 10);
}

void append_card_number_for(VantrelRng& rng, std::string_view prefix, std::size_t length, std::string& out) {
    const std::size_t at = out.size();
    // Leaves room for at least one check digit even when length does not exceed the prefix's
    // length.
    const std::size_t total = std::max(length, prefix.size() + 1);
    // The buffer is grown once and written in place after the existing text; p points at the start
    // of the new number.
    out.resize(at + total);
    char* p = out.data() + at;
    // The Luhn sum is kept while the digits are written: counted from the check digit, every
    // second digit is doubled.
    unsigned sum = 0;
    auto add = [&](std::size_t i, unsigned d) {
        // Parity is counted from the check digit at total - 1: odd distances are doubled. This is
        // the same rule as luhn_check_digit, so both produce the same check digit for these
        // digits.
        if ((total - 1 - i) % 2 == 1) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
    };
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        p[i] = prefix[i];
        add(i, static_cast<unsigned>(prefix[i] - '0'));
    }
    // Random digits fill every slot after the prefix except the last one, which holds the check
    // digit.
    for (std::size_t i = prefix.size(); i + 1 < total; ++i) {
        const std::uint32_t d = rng.draw_int_in<std::uint32_t>(0, 9);
        p[i] = digit_char(d);
        add(i, d);
    }
    p[total - 1] = digit_char((10 - sum % 10) % 10);
}

void append_credit_card(VantrelRng& rng, std::string& out) {
    // A single issuer row supplies both the prefix and the number length.
    const CardIssuer& row = rng.choose(kCardIssuers);
    append_card_number_for(rng, row.prefix, row.number_length, out);
}

void append_credit_card_provider(VantrelRng& rng, std::string& out) { out.append(rng.choose(kCardProviderNames)); }

// Writes exactly five characters, "MM/YY", so the caller must provide kCardExpireWidth bytes. The
// year is 1 to 5 years after kCardReferenceYear, kept to its last two digits.
void write_credit_card_expire(VantrelRng& rng, char* out) {
    const std::uint32_t month = rng.draw_int_in<std::uint32_t>(1, 12);
    const std::uint32_t offset = rng.draw_int_in<std::uint32_t>(1, 5);
    write_digits(out, month, 2);
    out[2] = '/';
    write_digits(out + 3, (kCardReferenceYear + offset) % 100, 2);
}

void append_credit_card_expire(VantrelRng& rng, std::string& out) {
    const std::size_t at = out.size();
    // The output is grown first, and then the characters are written directly into it.
    out.resize(at + kCardExpireWidth);
    write_credit_card_expire(rng, out.data() + at);
}

void append_security_code_with_length(VantrelRng& rng, std::size_t length, std::string& out) {
    for (std::size_t i = 0; i < length; ++i) out.push_back(draw_digit(rng));
}

void append_credit_card_security_code(VantrelRng& rng, std::string& out) {
    // The code length comes from its own issuer draw, unrelated to any card number.
    // generate_credit_card_full uses one row for both instead.
    append_security_code_with_length(rng, rng.choose(kCardIssuers).code_length, out);
}

CreditCardFull generate_credit_card_full(VantrelRng& rng, const LocaleData& data) {
    // One row keeps the provider, number length and code length consistent. The draws run in this
    // order: number, expiry, code, then holder name.
    const CardIssuer& row = rng.choose(kCardIssuers);
    CreditCardFull card;
    card.provider = row.name;
    append_card_number_for(rng, row.prefix, row.number_length, card.number);
    append_credit_card_expire(rng, card.expire);
    append_security_code_with_length(rng, row.code_length, card.security_code);
    append_name(rng, data, card.name);
    return card;
}

// ---- banks ----------------------------------------------------------------------------------

namespace {

// Up to 19 digits as one number, reduced once.
unsigned digits_value_mod(std::string_view digits, unsigned mod) {
    // A uint64_t holds up to 19 decimal digits exactly; the callers pass 5, 10 or 11 digits.
    std::uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
    return static_cast<unsigned>(value % mod);
}

// French account key: 97 - (89 * bank + 15 * branch + 3 * account) mod 97 (digits only here).
void french_key(char* bban) {
    // The layout is bank 0..4, branch 5..9, account 10..20, with the key written at 21..22.
    // Reducing each part mod 97 first leaves the key unchanged.
    const std::string_view s(bban, 21);
    const unsigned bank = digits_value_mod(s.substr(0, 5), 97);
    const unsigned branch = digits_value_mod(s.substr(5, 5), 97);
    const unsigned account = digits_value_mod(s.substr(10, 11), 97);
    // The key lies in 1..97, so it always fits the two digits written below.
    const unsigned key = 97 - (89 * bank + 15 * branch + 3 * account) % 97;
    write_digits(bban + 21, key, 2);
}

// Spanish control digits: one over "00" + bank + branch, one over the account, each the weighted
// sum's complement to 11 (11 gives 0, 10 gives 1).
void spanish_controls(char* bban) {
    // The first control uses the weights starting at index 2 over the eight bank and branch
    // digits, which is the same as weighting "00" in front of them.
    constexpr unsigned kWeights[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    auto control = [&](const char* digits, std::size_t n, std::size_t first_weight) {
        unsigned sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += kWeights[first_weight + i] * static_cast<unsigned>(digits[i] - '0');
        const unsigned d = 11 - sum % 11;
        // A complement of 11 (sum divisible by 11) gives 0, and a complement of 10 gives 1.
        return d == 11 ? 0u : (d == 10 ? 1u : d);
    };
    // Reads bban[0..7] and bban[10..19] only, so the placeholders at 8 and 9 do not affect the
    // result.
    bban[8] = digit_char(control(bban, 8, 2));
    bban[9] = digit_char(control(bban + 10, 10, 0));
}

// Italian CIN over bank, branch and account: characters at odd positions (1st, 3rd, ...) through
// the odd-position table, the others by their value; the sum mod 26 as a letter.
void italian_cin(char* bban) {
    constexpr unsigned kOdd[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18,
                                   20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    unsigned sum = 0;
    for (std::size_t i = 0; i < 22; ++i) {
        // The CIN at bban[0] is computed from the 22 characters after it.
        const char c = bban[1 + i];
        // A letter maps to 0..25 and a digit to 0..9, so '5' and 'F' are treated the same.
        const unsigned v = (c >= 'A' && c <= 'Z') ? static_cast<unsigned>(c - 'A') : static_cast<unsigned>(c - '0');
        // i starts at 0, so even i are the 1st, 3rd and later characters, which go through kOdd.
        sum += (i % 2 == 0) ? kOdd[v] : v;
    }
    bban[0] = static_cast<char>('A' + sum % 26);
}

// Polish bank and branch check digit: weights 3, 9, 7, 1, 3, 9, 7 over the seven digits before it.
void polish_check(char* bban) {
    constexpr unsigned kWeights[7] = {3, 9, 7, 1, 3, 9, 7};
    unsigned sum = 0;
    // The seven digits bban[0..6] are weighted, and the check digit goes to bban[7].
    for (std::size_t i = 0; i < 7; ++i) sum += kWeights[i] * static_cast<unsigned>(bban[i] - '0');
    bban[7] = digit_char((10 - sum % 10) % 10);
}

// Belgian check: the first ten digits mod 97, where 0 becomes 97.
void belgian_check(char* bban) {
    const unsigned r = digits_value_mod(std::string_view(bban, 10), 97);
    // r lies in 0..96. Mapping 0 to 97 means the check is never "00".
    write_digits(bban + 10, r == 0 ? 97 : r, 2);
}

// Drawn for layout positions marked 'b'.
constexpr std::array<char, 3> kBelgianBankLeads{'0', '3', '4'};

}  // namespace

// The number checked is the account part, then the country letters with A = 10 .. Z = 35, then
// "00". The result 98 - rem lies in 2..98.
unsigned iban_check_digits(std::string_view country, std::string_view bban) {
    // The number is taken up to 16 decimal digits at a time: a remainder below 97 followed by 16
    // more digits still fits 64 bits, and the chain of dependent divisions gets short.
    constexpr std::uint64_t kPow10[17] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull};
    std::uint64_t rem = 0, chunk = 0;
    unsigned width = 0;
    auto add = [&](unsigned value, unsigned digits) {
        // A pending chunk is folded into rem before it would exceed 16 digits. At most 96 * 10^16
        // + (10^16 - 1), which fits in 64 bits.
        if (width + digits > 16) {
            rem = (rem * kPow10[width] + chunk) % 97;
            chunk = 0;
            width = 0;
        }
        chunk = chunk * kPow10[digits] + value;
        width += digits;
    };
    auto add_char = [&](char c) {
        if (c >= 'A' && c <= 'Z') {
            add(static_cast<unsigned>(c - 'A') + 10, 2);
        } else {
            add(static_cast<unsigned>(c - '0'), 1);
        }
    };
    for (char c : bban) add_char(c);
    for (char c : country) add_char(c);
    // Appends the two "00" digits that stand for the check digits.
    add(0, 2);
    // Folds in whatever chunk is still pending.
    rem = (rem * kPow10[width] + chunk) % 97;
    return static_cast<unsigned>(98 - rem);
}

namespace {

// The mod-97 remainder of an IBAN's check number is a sum of each character's value times a weight
// that depends only on its position: 10 to the power of the decimal digits after it (letters count
// as two digits, then come the country letters and "00"). Summing independent products avoids the
// long chain of dependent divisions a digit-by-digit remainder needs.
struct IbanWeights {
    // Each entry is a position's weight mod 97, so it fits in a byte. The static_assert below
    // checks that every layout fits in 32 positions.
    std::array<std::uint8_t, 32> bban{};  // per account-part character
    std::uint32_t country = 0;            // the country letters and "00", already weighted
};

static_assert([] {
    for (const IbanCountry& c : kIbanCountries)
        if (c.layout.size() > IbanWeights{}.bban.size()) return false;
    return true;
}());

constexpr std::array<IbanWeights, kIbanCountries.size()> make_iban_weights() {
    std::array<IbanWeights, kIbanCountries.size()> all{};
    for (std::size_t k = 0; k < kIbanCountries.size(); ++k) {
        const IbanCountry& c = kIbanCountries[k];
        const auto l1 = static_cast<std::uint32_t>(c.code[0] - 'A' + 10);
        const auto l2 = static_cast<std::uint32_t>(c.code[1] - 'A' + 10);
        // The country letters are followed by "00", so they are weighted by 10^4 and 10^2: l1 *
        // 10000 + l2 * 100.
        all[k].country = (l1 * 10000 + l2 * 100) % 97;
        // The last account character is followed by six digits: four for the country letters and
        // two for "00".
        std::uint32_t power = 1000000 % 97;  // 10^6: the four country digits and "00" follow
        for (std::size_t i = c.layout.size(); i-- > 0;) {
            all[k].bban[i] = static_cast<std::uint8_t>(power);
            // Positions that hold letters count as two digits: 'a' positions, and the Italian 'c'
            // position because the CIN is a letter. Other check positions hold digits.
            const bool letter = c.layout[i] == 'a' || (c.layout[i] == 'c' && c.check == NationalCheck::Italy);
            power = power * (letter ? 100 : 10) % 97;
        }
    }
    return all;
}

// Built once at compile time, in the same row order as kIbanCountries.
constexpr std::array<IbanWeights, kIbanCountries.size()> kIbanWeights = make_iban_weights();

unsigned iban_check_digits_of_row(std::size_t row, const char* bban, std::size_t length) {
    const IbanWeights& w = kIbanWeights[row];
    // Even 32 positions of value 35 times a weight of 96 stay far below 2^32, so one % 97 at the
    // end is enough.
    std::uint32_t sum = w.country;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bban[i]);
        // Digits sort below letters in ASCII, so c <= '9' separates the two; letters must be
        // uppercase.
        const std::uint32_t value = c <= '9' ? c - '0' : c - 'A' + 10;
        sum += value * w.bban[i];
    }
    // This gives the same result as iban_check_digits for the row's country and account part.
    return 98 - sum % 97;
}

}  // namespace

void append_iban(VantrelRng& rng, std::string& out) {
    // The row is chosen by index so the same index selects the matching precomputed weights.
    const std::size_t row_index = rng.choose_index(kIbanCountries.size());
    const IbanCountry& row = kIbanCountries[row_index];
    const std::size_t at = out.size();
    const std::size_t bban_length = row.layout.size();
    // The first four characters are the country code and two check digits; the account part
    // follows them.
    out.resize(at + 4 + bban_length);
    char* bban = out.data() + at + 4;
    // Check characters are placeholders until every drawn character is in place.
    for (std::size_t i = 0; i < bban_length; ++i) {
        switch (row.layout[i]) {
            case 'n': bban[i] = draw_digit(rng); break;
            case 'a': bban[i] = draw_letter(rng); break;
            case 'b': bban[i] = rng.choose(kBelgianBankLeads); break;
            default: bban[i] = '0'; break;
        }
    }
    // National checks run after every drawn character is in place, because they read those
    // characters.
    switch (row.check) {
        case NationalCheck::France: french_key(bban); break;
        case NationalCheck::Spain: spanish_controls(bban); break;
        case NationalCheck::Italy: italian_cin(bban); break;
        case NationalCheck::Belgium: belgian_check(bban); break;
        case NationalCheck::Poland: polish_check(bban); break;
        case NationalCheck::None: break;
    }
    char* head = out.data() + at;
    head[0] = row.code[0];
    head[1] = row.code[1];
    // The IBAN check digits come last because they also cover the national check characters.
    write_digits(head + 2, iban_check_digits_of_row(row_index, bban, bban_length), 2);
}

namespace {

// Location and branch characters are letters or digits, one draw in [0, 1] choosing which.
// The location code never starts with 0 or 1, never has the letter O second and avoids 0 second
// (the test form); a branch code other than "XXX" does not start with X.
constexpr std::string_view kLettersWithoutO = "ABCDEFGHIJKLMNPQRSTUVWXYZ";
constexpr std::string_view kLettersWithoutX = "ABCDEFGHIJKLMNOPQRSTUVWYZ";

char draw_code_char(VantrelRng& rng, std::uint32_t min_digit, std::string_view letters) {
    // A coin flip picks a digit from min_digit..9 or a letter from the given set.
    if (rng.draw_int_in<std::uint32_t>(0, 1) == 1) return digit_char(rng.draw_int_in<std::uint32_t>(min_digit, 9));
    return letters[rng.draw_int_in<std::uint32_t>(0, static_cast<std::uint32_t>(letters.size() - 1))];
}

constexpr std::string_view kAllLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

void append_bic(VantrelRng& rng, std::string& out) {
    // The branch decision is drawn before any character, so the code is 8 characters long, or 11
    // when a branch is added.
    const bool branch = rng.draw_int_in<std::uint32_t>(0, 1) == 1;
    for (int i = 0; i < 4; ++i) out.push_back(draw_letter(rng));
    // The country code is taken from the IBAN country table.
    out.append(rng.choose(kIbanCountries).code);
    out.push_back(draw_code_char(rng, 2, kAllLetters));
    out.push_back(draw_code_char(rng, 1, kLettersWithoutO));
    if (branch) {
        out.push_back(draw_code_char(rng, 0, kLettersWithoutX));
        out.push_back(draw_code_char(rng, 0, kAllLetters));
        out.push_back(draw_code_char(rng, 0, kAllLetters));
    }
}

void append_bank_account(VantrelRng& rng, std::string& out) {
    // Between 8 and 17 digits.
    const std::uint32_t length = 8 + rng.draw_int_in<std::uint32_t>(0, 9);
    for (std::uint32_t i = 0; i < length; ++i) out.push_back(draw_digit(rng));
}

void write_sort_code(VantrelRng& rng, char* out) {
    // Writes "NN-NN-NN", 8 characters, with a dash only between the pairs.
    for (int pair = 0; pair < 3; ++pair) {
        out[3 * pair] = draw_digit(rng);
        out[3 * pair + 1] = draw_digit(rng);
        if (pair < 2) out[3 * pair + 2] = '-';
    }
}

void append_sort_code(VantrelRng& rng, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + kSortCodeWidth);
    write_sort_code(rng, out.data() + at);
}

void write_uk_account_number(VantrelRng& rng, char* out) {
    for (std::size_t i = 0; i < kUkAccountNumberWidth; ++i) out[i] = draw_digit(rng);
}

void append_uk_account_number(VantrelRng& rng, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + kUkAccountNumberWidth);
    write_uk_account_number(rng, out.data() + at);
}

void append_bank_name(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const StrList banks = data.bank_names();
    // A locale without bank names gets a fixed fallback.
    out.append(banks.empty() ? std::string_view("Unknown Bank") : rng.choose(banks));
}

// ---- currencies -----------------------------------------------------------------------------

const std::array<Currency, 39> kCurrencies{{
    {"AED", "United Arab Emirates Dirham"},
    {"ARS", "Argentine Peso"},
    {"AUD", "Australian Dollar"},
    {"BRL", "Brazilian Real"},
    {"CAD", "Canadian Dollar"},
    {"CHF", "Swiss Franc"},
    {"CLP", "Chilean Peso"},
    {"CNY", "Chinese Yuan"},
    {"COP", "Colombian Peso"},
    {"CZK", "Czech Koruna"},
    {"DKK", "Danish Krone"},
    {"EGP", "Egyptian Pound"},
    {"EUR", "Euro"},
    {"GBP", "British Pound"},
    {"HKD", "Hong Kong Dollar"},
    {"HUF", "Hungarian Forint"},
    {"IDR", "Indonesian Rupiah"},
    {"ILS", "Israeli New Shekel"},
    {"INR", "Indian Rupee"},
    {"JPY", "Japanese Yen"},
    {"KRW", "South Korean Won"},
    {"MXN", "Mexican Peso"},
    {"MYR", "Malaysian Ringgit"},
    {"NGN", "Nigerian Naira"},
    {"NOK", "Norwegian Krone"},
    {"NZD", "New Zealand Dollar"},
    {"PEN", "Peruvian Sol"},
    {"PHP", "Philippine Peso"},
    {"PLN", "Polish Zloty"},
    {"RON", "Romanian Leu"},
    {"RUB", "Russian Ruble"},
    {"SAR", "Saudi Riyal"},
    {"SEK", "Swedish Krona"},
    {"SGD", "Singapore Dollar"},
    {"THB", "Thai Baht"},
    {"TRY", "Turkish Lira"},
    {"TWD", "New Taiwan Dollar"},
    {"USD", "United States Dollar"},
    {"ZAR", "South African Rand"},
}};

// ---- money ----------------------------------------------------------------------------------

std::optional<Error> check_money_range(double min, double max) {
    // The finiteness test comes first, because every comparison with NaN is false and min > max
    // would not catch it.
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return to_error(FloatRangeError{min, max, FloatRangeReason::NonFiniteValue});
    }
    if (min > max) return to_error(FloatRangeError{min, max, FloatRangeReason::MinGreaterThanMax});
    return std::nullopt;
}

double round_cents(double x) {
    const double scaled = x * 100.0;
    // If scaling overflows to infinity, the value is returned unrounded.
    if (!std::isfinite(scaled)) return x;
    // Example: 3.14159 scales to 314.159, rounds to 314, and becomes 3.14.
    return std::round(scaled) / 100.0;
}

double draw_money(VantrelRng& rng, double min, double max) {
    // There are 1,000,001 evenly spaced steps with both ends included, so t = 0 gives min and t =
    // 1 gives max before rounding.
    const std::uint32_t w = rng.draw_int_in<std::uint32_t>(0, 1'000'000);
    const double t = static_cast<double>(w) / 1'000'000.0;
    const double width = max - min;
    // A range wider than the largest double is walked from both ends instead, so it gives no
    // infinity (and no NaN from infinity times zero).
    const double value = std::isfinite(width) ? min + width * t : min * (1.0 - t) + max * t;
    return round_cents(value);
}

Result<double> generate_price(VantrelRng& rng, double min, double max) {
    if (auto e = check_money_range(min, max)) return std::move(*e);
    return draw_price(rng, min, max);
}

Result<double> generate_transaction_amount(VantrelRng& rng, double min, double max) {
    if (auto e = check_money_range(min, max)) return std::move(*e);
    return draw_transaction_amount(rng, min, max);
}

// ---- ledgers --------------------------------------------------------------------------------

const std::array<std::string_view, 16> kTransactionTypes{
    // credits
    "Faster Payment", "Bank Transfer", "BACS Payment", "Interest Payment", "Refund", "Salary", "Dividend",
    // debits
    "Direct Debit", "Standing Order", "Card Payment", "Cash Withdrawal", "Bank Transfer", "BACS Payment",
    "CHAPS Payment", "Cheque", "Faster Payment",
};

namespace {

constexpr std::array<std::string_view, kMerchantCount> kMerchants{
    "Tesco",       "Sainsbury's",  "Amazon UK", "British Gas", "EDF Energy",  "Sky UK",        "Netflix",
    "Spotify",     "Apple",        "Google",    "TfL",         "National Rail", "Costa Coffee", "Greggs",
    "McDonald's",  "BP",           "Shell",     "Vodafone",    "EE",          "Three",         "HMRC",
    "Council Tax", "Thames Water", "Virgin Media", "BT",
};
constexpr std::array<std::string_view, kSenderInitialCount> kSenderInitials{
    "J", "M", "S", "A", "R", "T", "D", "C", "L", "E", "P", "K", "N", "B", "G",
};
constexpr std::array<std::string_view, kSenderSurnameCount> kSenderSurnames{
    "SMITH",  "JONES",    "TAYLOR",   "BROWN",  "WILLIAMS", "WILSON", "JOHNSON", "DAVIES",
    "ROBINSON", "WRIGHT", "THOMPSON", "EVANS",  "WALKER",   "WHITE",  "ROBERTS",
};
// The static_assert below ties the size to 36 characters.
constexpr std::string_view kReferenceAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
static_assert(kReferenceAlphabet.size() == 36);

// Layout of the description catalogue.
constexpr std::uint16_t kMerchantPlain = 0;
// Description indices are laid out as: [0, M) merchant, [M, 2M) merchant + " DD", [2M, 3M)
// merchant + " REFUND", then salary, interest and dividend, then one index per sender initial and
// surname pair. The static_assert checks the total.
constexpr std::uint16_t kMerchantDirectDebit = kMerchantCount;
constexpr std::uint16_t kMerchantRefund = 2 * kMerchantCount;
constexpr std::uint16_t kSalary = 3 * kMerchantCount;
constexpr std::uint16_t kInterest = kSalary + 1;
constexpr std::uint16_t kDividend = kSalary + 2;
constexpr std::uint16_t kTransferFrom = kSalary + 3;
static_assert(kTransferFrom + kSenderInitialCount * kSenderSurnameCount == kDescriptionCount);

std::uint16_t draw_merchant(VantrelRng& rng) {
    return static_cast<std::uint16_t>(rng.choose_index(kMerchantCount));
}

// The description of a row of the given type, drawing what it needs.
std::uint16_t draw_description(VantrelRng& rng, std::string_view type, bool credit) {
    if (!credit) {
        // Direct debits and standing orders get the " DD" form. Every other debit type gets the
        // plain merchant name.
        if (type == "Direct Debit" || type == "Standing Order") return kMerchantDirectDebit + draw_merchant(rng);
        return kMerchantPlain + draw_merchant(rng);
    }
    if (type == "Salary") return kSalary;
    if (type == "Interest Payment") return kInterest;
    if (type == "Dividend") return kDividend;
    // A refund draws the merchant it comes from.
    if (type == "Refund") return kMerchantRefund + draw_merchant(rng);
    // Any other credit type becomes a transfer from a sender. The initial is drawn before the
    // surname.
    const auto initial = rng.choose_index(kSenderInitialCount);
    const auto surname = rng.choose_index(kSenderSurnameCount);
    // Example: initial index 2 and surname index 5 give kTransferFrom + 2 * kSenderSurnameCount +
    // 5. append_description reverses this with / and % to print "S WILSON".
    return static_cast<std::uint16_t>(kTransferFrom + initial * kSenderSurnameCount + surname);
}

// Day order is the order of the date texts for four-digit years, and still date order for the
// others (whose texts would not sort by date). Short ranges are counted rather than compared.
void sort_days(std::vector<Transaction>& rows, std::int32_t first, std::int32_t last) {
    // The span is computed in 64-bit, so the full DayNumber range cannot overflow it.
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{last} - first) + 1;
    // Ranges much wider than the row count use a comparison sort. Otherwise a count of each day is
    // cheaper.
    if (span > 4 * static_cast<std::uint64_t>(rows.size()) + 4096) {
        std::sort(rows.begin(), rows.end(), [](const Transaction& a, const Transaction& b) { return a.day < b.day; });
        return;
    }
    // One counter per day in the range, indexed by day - first.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(span), 0);
    for (const Transaction& t : rows) ++counts[static_cast<std::size_t>(t.day - first)];
    std::size_t i = 0;
    for (std::size_t d = 0; d < counts.size(); ++d) {
        // Only day values are rewritten, in ascending order, and no rows are moved. This is
        // correct only because no other field has been filled yet.
        for (std::uint32_t c = counts[d]; c > 0; --c) rows[i++].day = static_cast<std::int32_t>(first + static_cast<std::int64_t>(d));
    }
}

}  // namespace

void append_description(std::size_t index, std::string& out) {
    // The index ranges follow the catalogue layout above, checked in ascending order.
    if (index < kMerchantDirectDebit) {
        out.append(kMerchants[index]);
    } else if (index < kMerchantRefund) {
        out.append(kMerchants[index - kMerchantDirectDebit]);
        out.append(" DD");
    } else if (index < kSalary) {
        out.append(kMerchants[index - kMerchantRefund]);
        out.append(" REFUND");
    } else if (index == kSalary) {
        out.append("SALARY PAYMENT");
    } else if (index == kInterest) {
        out.append("INTEREST");
    } else if (index == kDividend) {
        out.append("DIVIDEND PAYMENT");
    } else {
        // sender / kSenderSurnameCount selects the initial and the remainder selects the surname.
        const std::size_t sender = index - kTransferFrom;
        out.append("TRANSFER FROM ");
        out.append(kSenderInitials[sender / kSenderSurnameCount]);
        out.push_back(' ');
        out.append(kSenderSurnames[sender % kSenderSurnameCount]);
    }
}

std::vector<Transaction> generate_transactions_in(VantrelRng& rng, std::uint64_t count, double starting_balance,
                                                  std::int32_t first, std::int32_t last) {
    std::vector<Transaction> rows(static_cast<std::size_t>(count));
    // All days are drawn and sorted first. Each row's other fields are then drawn in date order,
    // so the running balance follows the calendar.
    for (Transaction& t : rows) t.day = random_date_from_range(rng, first, last);
    sort_days(rows, first, last);
    double balance = starting_balance;
    for (Transaction& t : rows) {
        for (char& c : t.reference) c = kReferenceAlphabet[rng.choose_index(kReferenceAlphabet.size())];
        // A draw below 2 out of 0..9 makes the row a credit, with probability 2 in 10.
        const bool credit = rng.draw_int_in<std::uint32_t>(0, 9) < 2;
        double amount;
        if (credit) {
            // Credits are 50.00 to 5000.99; debits below are -(1.00 to 500.99).
            const std::uint32_t whole = rng.draw_int_in<std::uint32_t>(50, 5000);
            const std::uint32_t cents = rng.draw_int_in<std::uint32_t>(0, 99);
            // Credit types take the first kCreditTypeCount entries of kTransactionTypes and debit
            // types the entries after them.
            t.type = static_cast<std::uint8_t>(rng.choose_index(kCreditTypeCount));
            amount = static_cast<double>(whole) + static_cast<double>(cents) / 100.0;
        } else {
            const std::uint32_t whole = rng.draw_int_in<std::uint32_t>(1, 500);
            const std::uint32_t cents = rng.draw_int_in<std::uint32_t>(0, 99);
            t.type = static_cast<std::uint8_t>(kCreditTypeCount + rng.choose_index(kDebitTypeCount));
            amount = -(static_cast<double>(whole) + static_cast<double>(cents) / 100.0);
        }
        t.description = draw_description(rng, kTransactionTypes[t.type], credit);
        // The balance keeps the unrounded sum; only the stored amount and balance are rounded to
        // cents.
        balance += amount;
        t.amount = round_cents(amount);
        t.balance = round_cents(balance);
    }
    return rows;
}

Result<std::vector<Transaction>> generate_transactions(VantrelRng& rng, std::uint64_t count, double starting_balance,
                                                       std::string_view start_date, std::string_view end_date) {
    // The texts are validated and ordered before any row is generated.
    auto range = validate_date_range(start_date, end_date);
    if (!range.ok()) return range.take_error();
    return generate_transactions_in(rng, count, starting_balance, range->first, range->second);
}

}  // namespace vantrel
