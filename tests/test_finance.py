"""Finance: card numbers, bank identifiers, currencies, prices and ledgers, checked against
independent validators (python-stdnum, schwifty) and exact decimal arithmetic."""

import re
from decimal import Decimal

import pytest
import schwifty
from stdnum import iban as std_iban
from stdnum import luhn

from conftest import seeded

ISSUERS = {  # prefix: (issuer, number length, security code length)
    "4": ("Visa", 16, 3),
    "51": ("Mastercard", 16, 3),
    "52": ("Mastercard", 16, 3),
    "53": ("Mastercard", 16, 3),
    "54": ("Mastercard", 16, 3),
    "55": ("Mastercard", 16, 3),
    "34": ("American Express", 15, 4),
    "37": ("American Express", 15, 4),
    "6011": ("Discover", 16, 3),
    "65": ("Discover", 16, 3),
}
IBAN_LENGTHS = {"DE": 22, "FR": 27, "GB": 22, "ES": 24, "IT": 27, "NL": 18, "BE": 16, "AT": 20, "CH": 21, "PL": 28}
# Countries whose account part carries national check characters schwifty can verify without a
# bank directory.
NATIONAL_CHECKS = {"FR", "ES", "IT", "BE", "PL"}
CURRENCIES = (
    "AED ARS AUD BRL CAD CHF CLP CNY COP CZK DKK EGP EUR GBP HKD HUF IDR ILS INR JPY KRW MXN MYR NGN "
    "NOK NZD PEN PHP PLN RON RUB SAR SEK SGD THB TRY TWD USD ZAR"
).split()


def issuer_of(number):
    """The issuer row whose prefix starts the number (rows do not overlap)."""
    (prefix,) = [p for p in ISSUERS if number.startswith(p)]
    return ISSUERS[prefix]


# ---- cards --------------------------------------------------------------------------------------


def test_card_numbers_pass_luhn_and_match_their_issuer_row(fake):
    numbers = fake.credit_cards(5000)
    seen = set()
    for number in numbers:
        assert number.isdigit(), number
        luhn.validate(number)
        issuer, length, _ = issuer_of(number)
        assert len(number) == length, number
        seen.add(issuer)
    assert seen == {"Visa", "Mastercard", "American Express", "Discover"}
    luhn.validate(fake.credit_card())
    # Ten equally likely rows: half Mastercard, a tenth Visa.
    mastercard = sum(issuer_of(n)[0] == "Mastercard" for n in numbers)
    visa = sum(issuer_of(n)[0] == "Visa" for n in numbers)
    assert 2300 < mastercard < 2700 and 380 < visa < 620


def test_full_card_records_hang_together(locale_fake):
    cards = locale_fake.credit_card_fulls(500)
    assert cards[0] == dict(cards[0])  # plain dicts
    for card in cards:
        assert list(card) == ["provider", "number", "expire", "security_code", "name"]
        issuer, length, code_length = issuer_of(card["number"])
        assert card["provider"] == issuer
        luhn.validate(card["number"])
        assert len(card["number"]) == length
        assert re.fullmatch(r"\d{%d}" % code_length, card["security_code"])
        assert (len(card["security_code"]) == 4) == (issuer == "American Express")
        assert re.fullmatch(r"(0[1-9]|1[0-2])/(2[6-9]|30)", card["expire"])
        assert card["name"].strip()


def test_full_card_draws_row_number_expiry_code_then_holder():
    card = seeded(77, "ja_JP").credit_card_full()
    replay = seeded(77, "ja_JP")
    # The row draw and the number come first: a lone card number from the same state has the same
    # digits, and the holder is the name drawn after the expiry and the code.
    assert replay.credit_card() == card["number"]
    replay.credit_card_expire()
    replay.numerify("#" * len(card["security_code"]))
    assert replay.name() == card["name"]


def test_expiry_dates_cover_the_five_years_after_2025(fake):
    expires = fake.credit_card_expires(3000)
    months = {e[:2] for e in expires}
    years = {e[3:] for e in expires}
    assert months == {"%02d" % m for m in range(1, 13)}
    assert years == {"26", "27", "28", "29", "30"}
    assert all(len(e) == 5 and e[2] == "/" for e in expires)


def test_providers_and_security_codes(fake):
    providers = fake.credit_card_providers(4000)
    counts = {p: providers.count(p) for p in set(providers)}
    assert set(counts) == {"Visa", "Mastercard", "American Express", "Discover"}
    assert all(850 < c < 1150 for c in counts.values())  # a quarter each, apart from the rows
    codes = fake.credit_card_security_codes(5000)
    assert all(c.isdigit() and len(c) in (3, 4) for c in codes)
    four = sum(len(c) == 4 for c in codes)
    assert 850 < four < 1150  # the two American Express rows of ten
    assert any(c.startswith("0") for c in codes)


# ---- bank identifiers ---------------------------------------------------------------------------


def test_ibans_pass_both_validators_with_their_country_length(fake):
    values = fake.ibans(4000) + [fake.iban() for _ in range(50)]
    countries = set()
    for value in values:
        country = value[:2]
        countries.add(country)
        assert len(value) == IBAN_LENGTHS[country], value
        std_iban.validate(value)  # the mod-97 digits, the country's format, and BE/ES national parts
        schwifty.IBAN(value, validate_bban=country in NATIONAL_CHECKS)
    assert countries == set(IBAN_LENGTHS)


@pytest.mark.parametrize(
    "country, pattern",
    [
        ("GB", r"[A-Z]{4}\d{14}"),
        ("NL", r"[A-Z]{4}\d{10}"),
        ("IT", r"[A-Z]\d{22}"),
        ("DE", r"\d{18}"),
        ("BE", r"[034]\d{11}"),
    ],
)
def test_iban_account_parts_follow_the_country_format(country, pattern):
    values = [v for v in seeded(5).ibans(3000) if v.startswith(country)]
    assert len(values) > 200
    assert all(re.fullmatch(pattern, v[4:]) for v in values), values[:3]
    if country in ("GB", "NL"):  # the bank code letters really vary
        assert len({v[4:8] for v in values}) > 100


def test_bics_are_valid_and_use_the_iban_countries(fake):
    values = fake.bics(4000)
    assert {len(v) for v in values} == {8, 11}
    for value in values:
        bic = schwifty.BIC(value)
        assert bic.country_code in IBAN_LENGTHS
        location = value[6:8]
        assert location[0] not in "01" and location[1] != "O"
        assert bic.type != "testing"
        if len(value) == 11:
            assert value[8] != "X"
        assert re.fullmatch(r"[A-Z]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?", value)
    locations = "".join(v[6:8] for v in values)
    assert any(c.isdigit() for c in locations) and any(c.isalpha() for c in locations)


def test_account_numbers_and_sort_codes(fake):
    accounts = fake.bank_accounts(2000)
    assert {len(a) for a in accounts} == set(range(8, 18))
    assert all(a.isdigit() for a in accounts)
    assert all(re.fullmatch(r"\d\d-\d\d-\d\d", s) for s in fake.sort_codes(500) + [fake.sort_code()])
    uk = fake.uk_account_numbers(500) + [fake.uk_account_number()]
    assert all(len(a) == 8 and a.isdigit() for a in uk)


def test_bank_names_come_from_the_locale(locale_fake):
    names = set(locale_fake.bank_names(2000))
    assert 5 <= len(names) <= 40
    assert locale_fake.bank_name() in names
    assert all(n.strip() == n and n for n in names)


def test_bank_names_differ_between_locales():
    assert not set(seeded(1, "de_DE").bank_names(500)) & set(seeded(1, "ja_JP").bank_names(500))


# ---- currencies ---------------------------------------------------------------------------------


def test_currencies_cover_the_table(fake):
    pairs = fake.currencies(3000)
    assert all(isinstance(p, tuple) and len(p) == 2 for p in pairs)
    table = dict(pairs)
    assert sorted(table) == CURRENCIES
    assert table["EUR"] == "Euro" and table["GBP"] == "British Pound" and table["ZAR"] == "South African Rand"
    assert set(fake.currency_codes(3000)) == set(CURRENCIES)
    assert set(fake.currency_names(3000)) == set(table.values())
    code, name = fake.currency()
    assert table[code] == name


def test_currency_methods_draw_one_row_each():
    code, name = seeded(3).currency()
    assert seeded(3).currency_code() == code and seeded(3).currency_name() == name


# ---- prices and amounts -------------------------------------------------------------------------


def cents(value):
    """The float's shortest decimal text as a Decimal: a value rounded to the cent shows at most two
    decimals there, and sums of such Decimals are exact."""
    return Decimal(repr(value))


def test_prices_have_two_decimals_and_stay_in_range(fake):
    for lo, hi in [(0.01, 999.99), (5, 7), (-3.5, 2.25), (1e6, 1e6 + 0.5)]:
        values = fake.prices(2000, lo, hi) + [fake.price(lo, hi)]
        assert all(lo <= v <= hi for v in values)
        assert all(cents(v).as_tuple().exponent >= -2 for v in values), values[:5]
    assert fake.price(1.0, 1.0) == 1.0
    defaults = fake.prices(2000)
    assert 0.01 <= min(defaults) and max(defaults) <= 999.99


def test_clamping_is_what_separates_prices_from_amounts(fake):
    assert all(0.001 <= p <= 0.004 for p in fake.prices(200, 0.001, 0.004))
    assert set(fake.transaction_amounts(200, 0.001, 0.004)) == {0.0}
    assert fake.transaction_amount(0.001, 0.004) == 0.0
    amounts = fake.transaction_amounts(2000, -100, 100)
    assert all(-100 <= a <= 100 and cents(a).as_tuple().exponent >= -2 for a in amounts)


def test_price_rounds_halves_away_from_zero():
    for lo, hi in [(0.0, 0.01), (-0.01, 0.0)]:
        values = seeded(8).prices(5000, lo, hi)
        assert set(values) <= {lo, hi, 0.0}
    # 0.125 is exact in binary: halves go away from zero, not to even.
    assert seeded(1).transaction_amount(0.125, 0.125) == 0.13
    assert seeded(1).transaction_amount(-0.125, -0.125) == -0.13
    assert seeded(1).price(2.5, 2.5) == 2.5


@pytest.mark.parametrize("method", ["price", "transaction_amount"])
@pytest.mark.parametrize(
    "lo, hi, message",
    [
        (5.0, 1.0, "min (5) must be less than or equal to max (1)"),
        (0.5, 0.01, "min (0.5) must be less than or equal to max (0.01)"),
        (float("nan"), 1.0, "min (NaN) and max (1) must be finite values (not NaN or infinity)"),
        (0.0, float("inf"), "min (0) and max (inf) must be finite values (not NaN or infinity)"),
        (float("-inf"), 0.0, "min (-inf) and max (0) must be finite values (not NaN or infinity)"),
    ],
)
def test_money_range_errors(fake, method, lo, hi, message):
    with pytest.raises(ValueError) as single:
        getattr(fake, method)(lo, hi)
    with pytest.raises(ValueError) as batch:
        getattr(fake, method + "s")(3, lo, hi)
    assert str(single.value) == str(batch.value) == message


def test_ranges_wider_than_a_double_still_give_finite_values(fake):
    values = fake.prices(500, -1.7e308, 1.7e308) + fake.transaction_amounts(500, -1.7e308, 1.7e308)
    assert all(-1.7e308 <= v <= 1.7e308 for v in values)
    assert fake.price(1.7e308, 1.7e308) == 1.7e308


# ---- ledgers ------------------------------------------------------------------------------------

CREDIT_TYPES = {"Faster Payment", "Bank Transfer", "BACS Payment", "Interest Payment", "Refund", "Salary", "Dividend"}
DEBIT_TYPES = {"Direct Debit", "Standing Order", "Card Payment", "Cash Withdrawal", "Bank Transfer", "BACS Payment",
               "CHAPS Payment", "Cheque", "Faster Payment"}
MERCHANTS = {"Tesco", "Sainsbury's", "Amazon UK", "British Gas", "EDF Energy", "Sky UK", "Netflix", "Spotify", "Apple",
             "Google", "TfL", "National Rail", "Costa Coffee", "Greggs", "McDonald's", "BP", "Shell", "Vodafone", "EE",
             "Three", "HMRC", "Council Tax", "Thames Water", "Virgin Media", "BT"}
TRANSFER = re.compile(r"TRANSFER FROM [JMSARTDCLEPKNBG] (SMITH|JONES|TAYLOR|BROWN|WILLIAMS|WILSON|JOHNSON|DAVIES|"
                      r"ROBINSON|WRIGHT|THOMPSON|EVANS|WALKER|WHITE|ROBERTS)")


def description_fits(kind, amount, description):
    credit = amount > 0
    if kind in ("Direct Debit", "Standing Order") and not credit:
        return description.endswith(" DD") and description[:-3] in MERCHANTS
    if not credit:
        return description in MERCHANTS
    fixed = {"Salary": "SALARY PAYMENT", "Interest Payment": "INTEREST", "Dividend": "DIVIDEND PAYMENT"}
    if kind in fixed:
        return description == fixed[kind]
    if kind == "Refund":
        return description.endswith(" REFUND") and description[:-7] in MERCHANTS
    return TRANSFER.fullmatch(description) is not None


def test_ledger_balances_add_up_to_the_cent(fake):
    start = 1234.56
    rows = fake.transactions(3000, start, "2024-01-01", "2024-12-31")
    assert len(rows) == 3000
    dates = [r["date"] for r in rows]
    assert dates == sorted(dates) and "2024-01-01" <= dates[0] and dates[-1] <= "2024-12-31"
    exact = Decimal(repr(start))
    for row in rows:
        assert list(row) == ["reference", "date", "amount", "transaction_type", "description", "balance"]
        assert re.fullmatch(r"[A-Z0-9]{8}", row["reference"])
        amount = cents(row["amount"])
        assert amount.as_tuple().exponent >= -2 and cents(row["balance"]).as_tuple().exponent >= -2
        exact += amount
        # The running balance is carried unrounded; its floating-point drift stays far below half a
        # cent, so each stored balance is the previous one plus the amount, to the cent.
        assert cents(row["balance"]) == exact, row
        kind = row["transaction_type"]
        if row["amount"] > 0:
            assert kind in CREDIT_TYPES and 50 <= row["amount"] <= 5000.99
        else:
            assert kind in DEBIT_TYPES and -500.99 <= row["amount"] <= -1
        assert description_fits(kind, row["amount"], row["description"]), row
    credits = sum(r["amount"] > 0 for r in rows)
    assert 480 < credits < 720  # one in five
    assert {r["transaction_type"] for r in rows} == CREDIT_TYPES | DEBIT_TYPES


def test_each_balance_is_the_previous_plus_the_amount():
    rows = seeded(21).transactions(5, 100.0, "2024-03-01", "2024-03-31")
    previous = Decimal("100.00")
    for row in rows:
        assert cents(row["balance"]) == previous + cents(row["amount"])
        previous = cents(row["balance"])


def test_ledger_edge_cases(fake):
    assert fake.transactions(0, 0.0, "2024-01-01", "2024-01-31") == []
    same_day = fake.transactions(20, 0.0, "2024-02-29", "2024-02-29")
    assert {r["date"] for r in same_day} == {"2024-02-29"}
    nan = fake.transactions(3, float("nan"), "2024-01-01", "2024-01-02")
    assert all(r["balance"] != r["balance"] for r in nan)  # NaN carried through
    assert all(r["balance"] == float("inf") for r in fake.transactions(3, float("inf"), "2024-01-01", "2024-01-02"))


def test_ledger_dates_sort_as_dates_across_year_widths(fake):
    rows = fake.transactions(300, 0.0, "9990-01-01", "10010-12-31")
    years = [int(r["date"].split("-")[0]) for r in rows]
    assert years == sorted(years) and years[0] < 10000 <= years[-1]


@pytest.mark.parametrize(
    "start, end, message",
    [
        ("2024-12-31", "2024-01-01",
         "invalid date range '2024-12-31' to '2024-01-01': start date must be before or equal to end date"),
        ("2024-13-01", "2024-12-31", "invalid date range '2024-13-01' to '2024-12-31': invalid start date: input is out of range"),
        ("yesterday", "2024-12-31", "invalid date range 'yesterday' to '2024-12-31': invalid start date: input contains invalid characters"),
    ],
)
@pytest.mark.parametrize("n", [0, 5])
def test_ledger_date_range_errors(fake, start, end, message, n):
    with pytest.raises(ValueError) as err:
        fake.transactions(n, 0.0, start, end)
    assert str(err.value) == message
    # The same error texts as the date methods.
    with pytest.raises(ValueError) as dates_err:
        fake.dates(1, start, end)
    assert str(dates_err.value) == message


def test_ledger_ignores_parallel_mode():
    plain = seeded(4).transactions(3000, 10.0, "2024-01-01", "2024-06-30")
    par = seeded(4)
    par.set_parallel(True, 4)
    assert par.transactions(3000, 10.0, "2024-01-01", "2024-06-30") == plain


# ---- batches, limits, determinism ---------------------------------------------------------------

BATCHES = [  # (batch method, its single-value twin, arguments after n)
    ("credit_cards", "credit_card", ()),
    ("credit_card_providers", "credit_card_provider", ()),
    ("credit_card_expires", "credit_card_expire", ()),
    ("credit_card_security_codes", "credit_card_security_code", ()),
    ("credit_card_fulls", "credit_card_full", ()),
    ("ibans", "iban", ()),
    ("bics", "bic", ()),
    ("bank_accounts", "bank_account", ()),
    ("bank_names", "bank_name", ()),
    ("sort_codes", "sort_code", ()),
    ("uk_account_numbers", "uk_account_number", ()),
    ("currency_codes", "currency_code", ()),
    ("currency_names", "currency_name", ()),
    ("currencies", "currency", ()),
    ("prices", "price", (2.5, 7.5)),
    ("transaction_amounts", "transaction_amount", (1.0, 2.0)),
]
# Arguments that would fail the method's own checks: the limit error must still come first.
BAD_ARGS = {"prices": (5.0, 1.0), "transaction_amounts": (5.0, 1.0)}


@pytest.mark.parametrize("method", [b for b, _, _ in BATCHES] + ["transactions"])
def test_batch_limit_comes_first(fake, method):
    if method == "transactions":
        args = (0.0, "2024-12-31", "2024-01-01")
    else:
        args = BAD_ARGS.get(method, next(a for b, _, a in BATCHES if b == method))
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        getattr(fake, method)(10_000_001, *args)


@pytest.mark.parametrize("method, single, args", BATCHES)
def test_batches_match_their_single_method_and_split_in_parallel(method, single, args):
    f, g = seeded(9, "en_GB"), seeded(9, "en_GB")
    assert getattr(f, method)(6, *args) == [getattr(g, single)(*args) for _ in range(6)]
    assert getattr(f, method)(0, *args) == []
    p, q = seeded(9, "en_GB"), seeded(9, "en_GB")
    p.set_parallel(True, 3)
    q.set_parallel(True, 3)
    first = getattr(p, method)(7, *args)
    assert first == getattr(q, method)(7, *args) and len(first) == 7
    # Chunks run on child sources: the values differ from the sequential ones.
    assert first != getattr(seeded(9, "en_GB"), method)(7, *args)


def test_records_engine_entry_points_draw_like_the_methods():
    # credit_card() and iban() with default arguments: the stream continues where it would.
    f, g = seeded(123), seeded(123)
    assert [f.credit_card(), f.iban(), f.credit_card()] == [g.credit_cards(1)[0], g.ibans(1)[0], g.credit_cards(1)[0]]


# Known answers for seed 42, one call after the other: a change of any draw order or width shows
# up here (tests/cpp/test_finance.cpp replays the same draws one by one).
GOLDEN = [
    ("credit_card", "5261974367261335"),
    ("iban", "FR7686782553959758731951108"),
    ("bic", "LGBZFR4S"),
    ("credit_card_expire", "08/26"),
    ("bank_account", "03218375666"),
    ("price", 512.69),
]
GOLDEN_LEDGER = [
    {"reference": "DKH4HB1B", "date": "2024-09-03", "amount": -369.42, "transaction_type": "Card Payment",
     "description": "Sainsbury's", "balance": 130.58},
    {"reference": "P5BXR173", "date": "2024-11-11", "amount": -22.28, "transaction_type": "Cheque",
     "description": "Virgin Media", "balance": 108.3},
]


def test_seeded_golden_values():
    f = seeded(42)
    assert [(name, getattr(f, name)()) for name, _ in GOLDEN] == GOLDEN
    assert f.transactions(2, 500.0, "2024-01-01", "2024-12-31") == GOLDEN_LEDGER
    assert seeded(42).credit_card_full() == {
        "provider": "Mastercard", "number": "5261974367261335", "expire": "02/30", "security_code": "678",
        "name": "Jack Price",
    }
