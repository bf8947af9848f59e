// Payment cards, bank identifiers, currencies, prices and transaction ledgers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.hpp"
#include "core/rng.hpp"
#include "core/text.hpp"
#include "locale/locale.hpp"

namespace vantrel {

// ---- cards ----------------------------------------------------------------------------------

struct CardIssuer {
    std::string_view prefix;
    std::string_view name;
    std::uint8_t number_length;
    std::uint8_t code_length;
};

// Drawn with equal weight, so half of all cards are Mastercard.
inline constexpr std::array<CardIssuer, 10> kCardIssuers{{
    {"4", "Visa", 16, 3},
    {"51", "Mastercard", 16, 3},
    {"52", "Mastercard", 16, 3},
    {"53", "Mastercard", 16, 3},
    {"54", "Mastercard", 16, 3},
    {"55", "Mastercard", 16, 3},
    {"34", "American Express", 15, 4},
    {"37", "American Express", 15, 4},
    {"6011", "Discover", 16, 3},
    {"65", "Discover", 16, 3},
}};

inline constexpr std::array<std::string_view, 4> kCardProviderNames{"Visa", "Mastercard", "American Express",
                                                                     "Discover"};

// Expiry years count from this year, whatever the clock says.
inline constexpr std::uint32_t kCardReferenceYear = 2025;

// The prefix, random digits up to length - 1, and the Luhn check digit (length > prefix size).
void append_card_number_for(VantrelRng& rng, std::string_view prefix, std::size_t length, std::string& out);
inline std::string generate_card_number_for(VantrelRng& rng, std::string_view prefix, std::size_t length) {
    std::string out;
    append_card_number_for(rng, prefix, length, out);
    return out;
}

// Check digit that makes the digits followed by it pass the Luhn test.
char luhn_check_digit(std::string_view digits);

// An issuer row, then a number of that row.
void append_credit_card(VantrelRng& rng, std::string& out);
inline std::string generate_credit_card(VantrelRng& rng) { return returning<append_credit_card>(rng); }

// One of the four issuer names, each a quarter of the time, drawn apart from the issuer rows.
void append_credit_card_provider(VantrelRng& rng, std::string& out);

// "MM/YY": a month, then a year one to five years after the reference year.
inline constexpr std::size_t kCardExpireWidth = 5;
void write_credit_card_expire(VantrelRng& rng, char* out);
void append_credit_card_expire(VantrelRng& rng, std::string& out);

// `length` digits, leading zeros kept.
void append_security_code_with_length(VantrelRng& rng, std::size_t length, std::string& out);
inline std::string generate_security_code_with_length(VantrelRng& rng, std::size_t length) {
    std::string out;
    append_security_code_with_length(rng, length, out);
    return out;
}
// A code as long as a drawn issuer row's (four digits one time in five).
void append_credit_card_security_code(VantrelRng& rng, std::string& out);

struct CreditCardFull {
    std::string_view provider;
    std::string number;
    std::string expire;
    std::string security_code;
    std::string name;
};

// An issuer row, its number, the expiry, a code of the row's length and the holder's name.
CreditCardFull generate_credit_card_full(VantrelRng& rng, const LocaleData& data);

// ---- banks ----------------------------------------------------------------------------------

// Check characters some countries put inside the account part, computed from its other characters.
enum class NationalCheck : std::uint8_t { None, France, Spain, Italy, Belgium, Poland };

struct IbanCountry {
    std::string_view code;
    // The account part, one letter per character: 'n' a digit drawn, 'a' a capital letter drawn,
    // 'b' the first digit of a Belgian bank code (0, 3 or 4: wholly assigned ranges), 'c' a
    // check character computed once the others are drawn.
    std::string_view layout;
    NationalCheck check;
    std::uint8_t iban_length;
};

inline constexpr std::array<IbanCountry, 10> kIbanCountries{{
    {"DE", "nnnnnnnnnnnnnnnnnn", NationalCheck::None, 22},
    {"FR", "nnnnnnnnnnnnnnnnnnnnncc", NationalCheck::France, 27},
    {"GB", "aaaannnnnnnnnnnnnn", NationalCheck::None, 22},
    {"ES", "nnnnnnnnccnnnnnnnnnn", NationalCheck::Spain, 24},
    {"IT", "cnnnnnnnnnnnnnnnnnnnnnn", NationalCheck::Italy, 27},
    {"NL", "aaaannnnnnnnnn", NationalCheck::None, 18},
    {"BE", "bnnnnnnnnncc", NationalCheck::Belgium, 16},
    {"AT", "nnnnnnnnnnnnnnnn", NationalCheck::None, 20},
    {"CH", "nnnnnnnnnnnnnnnnn", NationalCheck::None, 21},
    {"PL", "nnnnnnncnnnnnnnnnnnnnnnn", NationalCheck::Poland, 28},
}};
static_assert([] {
    for (const IbanCountry& c : kIbanCountries)
        if (c.layout.size() + 4 != c.iban_length) return false;
    return true;
}());

// A country row, its account part left to right (check characters computed, not drawn), then the
// country code and the two mod-97 check digits in front.
void append_iban(VantrelRng& rng, std::string& out);
inline std::string generate_iban(VantrelRng& rng) { return returning<append_iban>(rng); }

// Mod-97 check digits of an IBAN whose check digits are still to be placed ("DE00" + BBAN
// counts as the BBAN followed by the country code and "00").
unsigned iban_check_digits(std::string_view country, std::string_view bban);

// 8 or 11 characters: bank code, a country code of the IBAN rows, location and optional branch.
void append_bic(VantrelRng& rng, std::string& out);
inline std::string generate_bic(VantrelRng& rng) { return returning<append_bic>(rng); }

// 8 to 17 digits.
void append_bank_account(VantrelRng& rng, std::string& out);
inline std::string generate_bank_account(VantrelRng& rng) { return returning<append_bank_account>(rng); }

// "12-34-56".
inline constexpr std::size_t kSortCodeWidth = 8;
void write_sort_code(VantrelRng& rng, char* out);
void append_sort_code(VantrelRng& rng, std::string& out);
inline std::string generate_sort_code(VantrelRng& rng) { return returning<append_sort_code>(rng); }

inline constexpr std::size_t kUkAccountNumberWidth = 8;
void write_uk_account_number(VantrelRng& rng, char* out);
void append_uk_account_number(VantrelRng& rng, std::string& out);
inline std::string generate_uk_account_number(VantrelRng& rng) { return returning<append_uk_account_number>(rng); }

// A bank of the locale; "Unknown Bank" without drawing when the locale lists none.
void append_bank_name(VantrelRng& rng, const LocaleData& data, std::string& out);

// ---- currencies -----------------------------------------------------------------------------

struct Currency {
    std::string_view code;
    std::string_view name;
};
extern const std::array<Currency, 39> kCurrencies;

inline std::pair<std::string_view, std::string_view> generate_currency(VantrelRng& rng) {
    const Currency& c = rng.choose(kCurrencies);
    return {c.code, c.name};
}
inline std::string_view generate_currency_code(VantrelRng& rng) { return rng.choose(kCurrencies).code; }
inline std::string_view generate_currency_name(VantrelRng& rng) { return rng.choose(kCurrencies).name; }
inline void append_currency_code(VantrelRng& rng, std::string& out) { out.append(generate_currency_code(rng)); }
inline void append_currency_name(VantrelRng& rng, std::string& out) { out.append(generate_currency_name(rng)); }

// ---- money ----------------------------------------------------------------------------------

// Finite bounds with min <= max.
std::optional<Error> check_money_range(double min, double max);

// x to the nearest cent, halves away from zero. Values too large to scale by 100 are whole
// numbers already and come back unchanged, as do NaN and infinities.
double round_cents(double x);

// One draw w in [0, 1000000] and min + (max - min) * w / 1000000 to the cent; a price is then
// clamped into [min, max], an amount is not.
double draw_money(VantrelRng& rng, double min, double max);
inline double draw_price(VantrelRng& rng, double min, double max) {
    const double v = draw_money(rng, min, max);
    return v < min ? min : (v > max ? max : v);
}
inline double draw_transaction_amount(VantrelRng& rng, double min, double max) { return draw_money(rng, min, max); }

Result<double> generate_price(VantrelRng& rng, double min, double max);
Result<double> generate_transaction_amount(VantrelRng& rng, double min, double max);

// ---- ledgers --------------------------------------------------------------------------------

inline constexpr std::size_t kReferenceLength = 8;

struct Transaction {
    std::array<char, kReferenceLength> reference;
    std::int32_t day;                 // day number of the date
    double amount;                    // rounded to the cent, negative for debits
    std::uint8_t type;                // index into kTransactionTypes
    std::uint16_t description;        // index into the description catalogue
    double balance;                   // the running balance rounded to the cent
};

// Credit types first (indices 0-6), then debit types (7-15), as the ledger draws them.
extern const std::array<std::string_view, 16> kTransactionTypes;
inline constexpr std::size_t kCreditTypeCount = 7;
inline constexpr std::size_t kDebitTypeCount = 9;

// Every description a ledger can hold, indexed by Transaction::description.
inline constexpr std::size_t kMerchantCount = 25;
inline constexpr std::size_t kSenderInitialCount = 15;
inline constexpr std::size_t kSenderSurnameCount = 15;
inline constexpr std::size_t kDescriptionCount =
    3 * kMerchantCount + 3 + kSenderInitialCount * kSenderSurnameCount;
void append_description(std::size_t index, std::string& out);

// count transactions dated within [first, last] (a validated range), in date order, starting from
// the given balance. The dates are drawn first, then each row's fields in date order.
std::vector<Transaction> generate_transactions_in(VantrelRng& rng, std::uint64_t count, double starting_balance,
                                                  std::int32_t first, std::int32_t last);
// The same after validating the date texts (a bad range fails even for count 0).
Result<std::vector<Transaction>> generate_transactions(VantrelRng& rng, std::uint64_t count, double starting_balance,
                                                       std::string_view start_date, std::string_view end_date);

}  // namespace vantrel
