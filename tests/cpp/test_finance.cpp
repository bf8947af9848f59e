// Finance providers: draw order replayed draw by draw, known check digits, rounding and fallbacks.
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fake_tables.hpp"
#include "providers/dates.hpp"
#include "providers/finance.hpp"

using namespace vantrel;
using vantrel::testing::FakeTables;

namespace {

// Replays one digit draw: a uniform integer from 0 to 9, turned into its ASCII character.
char replay_digit(VantrelRng& r) { return static_cast<char>('0' + r.draw_int_in<std::uint32_t>(0, 9)); }

}  // namespace

// Each Luhn input is the number without its check digit; the trailing comments give the full
// number. iban_check_digits takes a country code and the account part, and returns the two digits
// that follow the country code, e.g. 82 in "GB82WEST…".
TEST_CASE("Luhn and mod-97 check digits of published examples") {
    CHECK(luhn_check_digit("7992739871") == '3');
    CHECK(luhn_check_digit("401288888888188") == '1');  // 4012888888881881
    CHECK(luhn_check_digit("37828224631000") == '5');   // 378282246310005
    CHECK(iban_check_digits("GB", "WEST12345698765432") == 82);
    CHECK(iban_check_digits("DE", "370400440532013000") == 89);
    CHECK(iban_check_digits("BE", "539007547034") == 68);
}

// The generator is copied before generating, and the copy redraws the expected sequence by hand:
// an issuer row from 0 to 9, then one digit per position up to one short of the full length. The
// final Luhn digit is computed without a draw.
TEST_CASE("a card number draws its row, then the digits after the prefix") {
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        VantrelRng rng = VantrelRng::from_seed(seed);
        VantrelRng replay = rng;
        const std::string number = generate_credit_card(rng);
        const CardIssuer& row = kCardIssuers[replay.draw_int_in<std::uint32_t>(0, 9)];
        std::string expected(row.prefix);
        while (expected.size() + 1 < row.number_length) expected.push_back(replay_digit(replay));
        expected.push_back(luhn_check_digit(expected));
        CHECK(number == expected);
        // Comparing the next draw of both generators proves the generator used exactly the
        // replayed draws, no more and no fewer.
        CHECK(rng.draw_u32() == replay.draw_u32());
    }
}

TEST_CASE("an IBAN draws its country row, then only the drawn characters of its account part") {
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        VantrelRng rng = VantrelRng::from_seed(seed);
        VantrelRng replay = rng;
        const std::string iban = generate_iban(rng);
        const IbanCountry& row = kIbanCountries[replay.draw_int_in<std::uint32_t>(0, 9)];
        REQUIRE(iban.size() == row.iban_length);
        CHECK(iban.substr(0, 2) == row.code);
        // The account part starts at index 4, after the two code letters and the two check digits.
        // Each layout character says how that position was drawn: 'n' a digit, 'a' an uppercase
        // letter, 'b' one of '0', '3', '4'. Any other layout character marks a position filled
        // without a draw.
        for (std::size_t i = 0; i < row.layout.size(); ++i) {
            const char c = iban[4 + i];
            switch (row.layout[i]) {
                case 'n': CHECK(c == replay_digit(replay)); break;
                case 'a': CHECK(c == static_cast<char>('A' + replay.draw_int_in<std::uint32_t>(0, 25))); break;
                case 'b': CHECK(c == "034"[replay.draw_int_in<std::uint32_t>(0, 2)]); break;
                default: break;  // computed
            }
        }
        CHECK(rng.draw_u32() == replay.draw_u32());
        // The check digits at positions 2 and 3 must match the value computed from the country
        // code and the account part.
        CHECK(static_cast<unsigned>(std::stoi(iban.substr(2, 2))) ==
              iban_check_digits(row.code, std::string_view(iban).substr(4)));
    }
}

TEST_CASE("a BIC draws length, bank letters, country, then location and branch characters") {
    bool saw_branch = false, saw_short = false;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        VantrelRng rng = VantrelRng::from_seed(seed);
        VantrelRng replay = rng;
        const std::string bic = generate_bic(rng);
        // The first draw decides between the 8-character form and the 11-character form that adds
        // three branch characters.
        const bool branch = replay.draw_int_in<std::uint32_t>(0, 1) == 1;
        std::string expected;
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<char>('A' + replay.draw_int_in<std::uint32_t>(0, 25)));
        // The country letters come from a row of kIbanCountries, drawn from 0 to 9 as in
        // generate_iban.
        expected.append(kIbanCountries[replay.draw_int_in<std::uint32_t>(0, 9)].code);
        // (lowest digit, letters) of each drawn character
        struct Pick { std::uint32_t min_digit; std::string_view letters; };
        // Each remaining character first draws a coin. On 1 it draws a digit from min_digit to 9;
        // on 0 it draws a letter from the listed set. The location pair starts digits at 2 and
        // then 1, and its second set leaves out 'O'. The first branch set leaves out 'X'.
        std::vector<Pick> picks{{2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {1, "ABCDEFGHIJKLMNPQRSTUVWXYZ"}};
        if (branch) {
            picks.push_back({0, "ABCDEFGHIJKLMNOPQRSTUVWYZ"});
            picks.push_back({0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
            picks.push_back({0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
        }
        for (const Pick& p : picks) {
            if (replay.draw_int_in<std::uint32_t>(0, 1) == 1) {
                expected.push_back(static_cast<char>('0' + replay.draw_int_in<std::uint32_t>(p.min_digit, 9)));
            } else {
                expected.push_back(p.letters[replay.draw_int_in<std::uint32_t>(0, static_cast<std::uint32_t>(p.letters.size() - 1))]);
            }
        }
        CHECK(bic == expected);
        CHECK(rng.draw_u32() == replay.draw_u32());
        (branch ? saw_branch : saw_short) = true;
    }
    // Across the 40 seeds, both forms must occur so that both branches of the replay are
    // exercised.
    CHECK((saw_branch && saw_short));
}

TEST_CASE("a full card record draws row, number, expiry, code and holder name in that order") {
    const LocaleData& d = locale_data(Locale::EnGb);
    VantrelRng rng = VantrelRng::from_seed(5);
    VantrelRng replay = rng;
    const CreditCardFull card = generate_credit_card_full(rng, d);
    const CardIssuer& row = kCardIssuers[replay.draw_int_in<std::uint32_t>(0, 9)];
    CHECK(card.provider == row.name);
    // generate_card_number_for draws on replay itself, so the number check also moves replay past
    // the number's draws.
    CHECK(card.number == generate_card_number_for(replay, row.prefix, row.number_length));
    const std::uint32_t month = replay.draw_int_in<std::uint32_t>(1, 12);
    // The expiry month is 1 to 12 and the year is 2026 to 2030, written as MM/YY; month 3 of 2027
    // becomes "03/27".
    const std::uint32_t year = 2025 + replay.draw_int_in<std::uint32_t>(1, 5);
    char expire[6];
    std::snprintf(expire, sizeof expire, "%02u/%02u", month, year % 100);
    CHECK(card.expire == expire);
    // The security code length comes from the drawn issuer row.
    CHECK(card.security_code == generate_security_code_with_length(replay, row.code_length));
    const std::string first(replay.choose(d.first_names()));
    const std::string last(replay.choose(d.last_names()));
    CHECK(card.name == first + " " + last);
    CHECK(rng.draw_u32() == replay.draw_u32());
}

TEST_CASE("cents are rounded half away from zero; huge and non-finite values pass unchanged") {
    // Halves round away from zero in both signs: 0.125 gives 0.13 and -0.125 gives -0.13.
    CHECK(round_cents(0.125) == 0.13);
    CHECK(round_cents(-0.125) == -0.13);
    CHECK(round_cents(0.375) == 0.38);
    // 1e308, NaN and -infinity come back unchanged instead of being scaled and rounded.
    CHECK(round_cents(1e308) == 1e308);
    CHECK(std::isnan(round_cents(std::nan(""))));
    CHECK(round_cents(-INFINITY) == -INFINITY);
}

TEST_CASE("a price is one 32-bit draw in [0, 1000000], clamped; an amount is the same draw unclamped") {
    VantrelRng rng = VantrelRng::from_seed(3);
    VantrelRng replay = rng;
    const double price = draw_price(rng, 10.0, 20.0);
    // The price uses one draw w from 0 to 1,000,000 and becomes min + (max - min) * w / 1e6,
    // rounded to cents. For example, w = 500,000 with range 10 to 20 gives 15.00.
    const std::uint32_t w = replay.draw_int_in<std::uint32_t>(0, 1'000'000);
    CHECK(price == round_cents(10.0 + 10.0 * (static_cast<double>(w) / 1'000'000.0)));
    CHECK(rng.draw_u32() == replay.draw_u32());
    // Both generators come from seed 4, so price and amount see the same draw.
    VantrelRng a = VantrelRng::from_seed(4), b = a;
    // Between 0.001 and 0.004, rounding to cents gives 0.00. The price is clamped up to at least
    // the minimum, while the transaction amount keeps the rounded 0.0.
    CHECK(draw_price(a, 0.001, 0.004) >= 0.001);
    CHECK(draw_transaction_amount(b, 0.001, 0.004) == 0.0);
}

TEST_CASE("a ledger draws every date first, then each row's fields in date order") {
    const DayNumber first = day_number(std::chrono::year{2024} / 1 / 1);
    const DayNumber last = day_number(std::chrono::year{2024} / 12 / 31);
    VantrelRng rng = VantrelRng::from_seed(8);
    VantrelRng replay = rng;
    const std::vector<Transaction> rows = generate_transactions_in(rng, 40, 100.0, first, last);
    std::vector<DayNumber> days;
    // All 40 day draws come before any field of any row, and the days are then sorted, so row i
    // gets the i-th earliest day.
    for (int i = 0; i < 40; ++i) days.push_back(replay.draw_int_in<std::int32_t>(first, last));
    std::sort(days.begin(), days.end());
    double balance = 100.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Transaction& t = rows[i];
        CHECK(t.day == days[i]);
        // Each reference character is one draw over these 36 characters.
        for (char c : t.reference) CHECK(c == "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[replay.draw_int_in<std::uint32_t>(0, 35)]);
        // A draw below 2 out of 0 to 9 makes a credit, so about one row in five is a credit.
        const bool credit = replay.draw_int_in<std::uint32_t>(0, 9) < 2;
        // Credits draw whole units from 50 to 5000 and debits from 1 to 500. A cents draw from 0
        // to 99 follows, and the sign comes from the row kind.
        const double whole = credit ? replay.draw_int_in<std::uint32_t>(50, 5000) : replay.draw_int_in<std::uint32_t>(1, 500);
        const double amount = (credit ? 1 : -1) * (whole + replay.draw_int_in<std::uint32_t>(0, 99) / 100.0);
        // Type indices 0 to 6 of kTransactionTypes hold credit types and 7 to 15 hold debit types.
        const std::string_view type = credit ? kTransactionTypes[replay.draw_int_in<std::uint32_t>(0, 6)]
                                             : kTransactionTypes[7 + replay.draw_int_in<std::uint32_t>(0, 8)];
        CHECK(kTransactionTypes[t.type] == type);
        std::string description;
        append_description(t.description, description);
        // Description draws depend on the type. Salary, Interest Payment and Dividend draw
        // nothing. Other credits except Refund draw twice from 0 to 14 and read "TRANSFER FROM …".
        // Every other type draws once from 0 to 24. The replay throws these values away and only
        // keeps the stream in step.
        if (type == "Salary" || type == "Interest Payment" || type == "Dividend") {
            // no draw
        } else if (credit && type != "Refund") {
            replay.draw_int_in<std::uint32_t>(0, 14);
            replay.draw_int_in<std::uint32_t>(0, 14);
            CHECK(description.starts_with("TRANSFER FROM "));
        } else {
            replay.draw_int_in<std::uint32_t>(0, 24);
        }
        // The balance starts at 100.0 and adds the unrounded amounts; only the stored amount and
        // balance are rounded to cents.
        balance += amount;
        CHECK(t.amount == round_cents(amount));
        CHECK(t.balance == round_cents(balance));
    }
    CHECK(rng.draw_u32() == replay.draw_u32());
}

TEST_CASE("every description of the catalogue is distinct and non-empty") {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < kDescriptionCount; ++i) {
        std::string s;
        append_description(i, s);
        CHECK(!s.empty());
        all.push_back(s);
    }
    std::sort(all.begin(), all.end());
    // After sorting, any duplicate descriptions sit next to each other, so adjacent_find finding
    // nothing means all are distinct.
    CHECK(std::adjacent_find(all.begin(), all.end()) == all.end());
}

// An empty locale's bank list gives "Unknown Bank", and the equal next draws show that no draw was
// made.
TEST_CASE("a locale without banks gives the fallback name without drawing") {
    const FakeTables empty;
    VantrelRng rng = VantrelRng::from_seed(1);
    VantrelRng untouched = rng;
    std::string out;
    append_bank_name(rng, empty, out);
    CHECK(out == "Unknown Bank");
    CHECK(rng.draw_u32() == untouched.draw_u32());
}
