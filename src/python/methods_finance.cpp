// Faker methods for cards, bank identifiers, currencies, prices and transaction ledgers.
#include <array>

#include "providers/dates.hpp"
#include "providers/finance.hpp"
#include "python/locale_methods.hpp"

namespace vantrel::py {

namespace {

using Appender = void (*)(VantrelRng&, std::string&);
using Writer = void (*)(VantrelRng&, char*);

// One value per call, drawn from the Faker's own generator through returning<Append>.
template <Appender Append>
Result<std::string> single(FakerState& f) {
    return returning<Append>(f.rng);
}

// A stateless wrapper that gives a two-argument appender the (rng, out) call shape text_batch
// expects, so batch can build it with {}.
template <Appender Append>
struct PlainText {
    void operator()(VantrelRng& r, std::string& out) const { Append(r, out); }
};

// Shared by every plain string batch in the table below: the limit is checked first and nothing is
// drawn until the lazy batch is converted.
template <Appender Append>
Result<LazyText<PlainText<Append>>> batch(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, PlainText<Append>{});
}

// Fixed-width values are written straight into their str objects.
template <Writer Write, std::size_t Width>
Result<FixedWidthBatch<Writer>> fixed_batch(FakerState& f, std::uint64_t n) {
    // The writer gets only a char pointer, so each value must take exactly Width bytes; the width
    // is a template argument and is stored in the batch next to the writer.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return FixedWidthBatch<Writer>{&f, n, Width, Write};
}

// LocaleText keeps a pointer to the Faker's locale data, which must stay valid until the lazy
// batch is converted.
Result<LazyText<LocaleText<append_bank_name>>> bank_names(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, LocaleText<append_bank_name>{&f.data()});
}

using CurrencyPair = std::pair<std::string_view, std::string_view>;
// The pair holds views of the code and name of one currency row.
Result<CurrencyPair> currency(FakerState& f) { return generate_currency(f.rng); }

// The batch draws rows exactly as generate_currency does; each row's (code, name) tuple is made
// once per call and shared by every value that drew it (tuples of str are immutable).
struct CurrencyBatch {
    // The batch draws from this Faker's generator, or through generate_batch when it runs in
    // parallel.
    FakerState* state;
    // Number of tuples to produce; checked against the batch limit before the batch is built.
    std::uint64_t n;
};

// The cast to uint8_t keeps every index only while kCurrencies has at most 256 rows; the tuple
// cache in to_py is indexed by this value.
std::uint8_t draw_currency_row(VantrelRng& r) { return static_cast<std::uint8_t>(r.choose_index(kCurrencies.size())); }

PyObject* to_py(const CurrencyBatch& b) {
    // One slot per currency row, empty until that row is first drawn; the cache lives only for
    // this call.
    std::array<Ref, kCurrencies.size()> tuples;
    // Hands back a new reference to the cached tuple each time, or null with the Python exception
    // already set when building the tuple failed.
    auto tuple_of = [&](std::uint8_t row) -> PyObject* {
        Ref& t = tuples[row];
        if (!t) t = Ref::steal(py::to_py(CurrencyPair{kCurrencies[row].code, kCurrencies[row].name}));
        return t ? Py_NewRef(t.get()) : nullptr;
    };
    // The list starts with n empty slots that are filled straight through ob_item; on an early
    // return the Ref drops the list, and slots not yet filled are still NULL, which CPython's list
    // teardown skips.
    Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(b.n)));
    if (!list) return nullptr;
    PyObject** items = reinterpret_cast<PyListObject*>(list.get())->ob_item;
    // In parallel mode every row index is drawn first by generate_batch and all tuples are then
    // built on this thread; the n > 0 test keeps an empty batch off that path.
    if (b.state->parallel && b.n > 0) {
        const std::vector<std::uint8_t> rows = generate_batch(*b.state, b.n, &draw_currency_row);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!(items[i] = tuple_of(rows[i]))) return nullptr;
        }
    } else {
        // Sequential mode draws each row from the Faker's own generator as its slot is filled.
        for (std::uint64_t i = 0; i < b.n; ++i) {
            if (!(items[i] = tuple_of(draw_currency_row(b.state->rng)))) return nullptr;
        }
    }
    // Hands the list reference to the caller.
    return list.release();
}

// Only the limit is checked here; the rows are drawn when the batch is converted.
Result<CurrencyBatch> currencies(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return CurrencyBatch{&f, n};
}

// ---- prices and amounts ---------------------------------------------------------------------

template <double (*Draw)(VantrelRng&, double, double)>
struct Money {
    // Bounds passed to Draw on each call; the batch checks them once with check_money_range before
    // any value is drawn.
    double min, max;
    double operator()(VantrelRng& r) const { return Draw(r, min, max); }
};

template <double (*Draw)(VantrelRng&, double, double)>
Result<double> money_single(FakerState& f, double min, double max) {
    // The range is checked before drawing, so an invalid min and max pair fails without touching
    // the generator.
    if (auto e = check_money_range(min, max)) return std::move(*e);
    return Draw(f.rng, min, max);
}

template <double (*Draw)(VantrelRng&, double, double)>
Result<ValueBatch<Money<Draw>>> money_batch(FakerState& f, std::uint64_t n, double min, double max) {
    // The limit is checked before the range, so an oversized n is reported first.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    if (auto e = check_money_range(min, max)) return std::move(*e);
    return value_batch(f, n, Money<Draw>{min, max});
}

// ---- records as dicts -----------------------------------------------------------------------

// Key and repeated value objects are made once per call and shared by every record of it.
bool make_strings(std::span<Ref> out, std::span<const std::string_view> texts) {
    // Fills out in order and stops at the first failure; the slots already filled are released by
    // the caller's array of Refs. out must have at least as many slots as texts.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out[i] = Ref::steal(py::to_py(texts[i]));
        if (!out[i]) return false;
    }
    return true;
}

// A dict with the given keys in order, every value None: copies of it take new values in place,
// which is cheaper than growing a fresh dict key by key.
Ref dict_template(std::span<const Ref> keys) {
    // Returns an empty Ref with an exception set on failure; the keys keep the order of the span.
    Ref d = Ref::steal(PyDict_New());
    if (!d) return d;
    for (const Ref& k : keys) {
        // Returning an empty Ref drops the partly built dict.
        if (PyDict_SetItem(d.get(), k.get(), Py_None) < 0) return Ref();
    }
    return d;
}

// Stores v under key, taking over the reference; false with an exception set on failure.
bool set_owned(PyObject* dict, PyObject* key, PyObject* v) {
    // A null v means its builder failed and already set the exception.
    if (!v) return false;
    const int rc = PyDict_SetItem(dict, key, v);
    // PyDict_SetItem takes its own reference, so dropping ours leaves the dict the only owner;
    // this happens whether or not the insert worked.
    Py_DECREF(v);
    return rc == 0;
}

// The order matters: convert reads keys_ by position, 0 for provider through 4 for name.
constexpr std::array<std::string_view, 5> kCardKeys{"provider", "number", "expire", "security_code", "name"};

// Caches the key strs, one str per known provider and a template dict; init must succeed before
// convert is called, and one converter serves every card of a call.
class CardConverter {
public:
    bool init() {
        // On failure the Refs already made are released when the converter is destroyed.
        if (!make_strings(keys_, kCardKeys) || !make_strings(providers_, kCardProviderNames)) return false;
        // An empty template means dict_template failed and set an exception, which init reports as
        // false.
        tmpl_ = dict_template(keys_);
        return static_cast<bool>(tmpl_);
    }

    PyObject* convert(const CreditCardFull& c) const {
        // Copying the template gives a dict that already holds all five keys in order, so each set
        // below replaces a value.
        Ref d = Ref::steal(PyDict_Copy(tmpl_.get()));
        if (!d) return nullptr;
        PyObject* provider = nullptr;
        // A provider text equal to one of the known names reuses its cached str instead of making
        // a new one.
        for (std::size_t i = 0; i < kCardProviderNames.size(); ++i) {
            if (kCardProviderNames[i] == c.provider) provider = Py_NewRef(providers_[i].get());
        }
        // Any other provider text gets a new str; if that fails the null is caught by set_owned
        // below.
        if (!provider) provider = py::to_py(c.provider);
        // The chain stops at the first failure and the partly filled dict is dropped with d.
        if (!set_owned(d.get(), keys_[0].get(), provider) ||
            !set_owned(d.get(), keys_[1].get(), py::to_py(c.number)) ||
            !set_owned(d.get(), keys_[2].get(), py::to_py(c.expire)) ||
            !set_owned(d.get(), keys_[3].get(), py::to_py(c.security_code)) ||
            !set_owned(d.get(), keys_[4].get(), py::to_py(c.name))) {
            return nullptr;
        }
        return d.release();
    }

private:
    std::array<Ref, kCardKeys.size()> keys_;
    std::array<Ref, kCardProviderNames.size()> providers_;
    Ref tmpl_;
};

// A distinct type so to_py can turn a single card into a dict rather than any other form.
struct CardRecord {
    CreditCardFull card;
};

// A single record still builds the whole converter; its caches only save work across a batch.
PyObject* to_py(const CardRecord& r) {
    CardConverter conv;
    if (!conv.init()) return nullptr;
    return conv.convert(r.card);
}

struct CardBatch {
    FakerState* state;
    std::uint64_t n;
};

// One converter per batch, so every dict in the list shares the same key and provider strs.
PyObject* to_py(const CardBatch& b) {
    CardConverter conv;
    if (!conv.init()) return nullptr;
    const LocaleData* data = &b.state->data();
    // The lambda captures a pointer to the locale data and serves both the parallel and the
    // sequential path.
    auto gen = [data](VantrelRng& r) { return generate_credit_card_full(r, *data); };
    Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(b.n)));
    if (!list) return nullptr;
    PyObject** items = reinterpret_cast<PyListObject*>(list.get())->ob_item;
    // In parallel mode all cards are generated first into a vector, then converted to dicts on
    // this thread.
    if (b.state->parallel && b.n > 0) {
        const std::vector<CreditCardFull> cards = generate_batch(*b.state, b.n, gen);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (!(items[i] = conv.convert(cards[i]))) return nullptr;
        }
    } else {
        // Sequential mode generates and converts each card in turn from the Faker's own generator.
        for (std::uint64_t i = 0; i < b.n; ++i) {
            if (!(items[i] = conv.convert(gen(b.state->rng)))) return nullptr;
        }
    }
    return list.release();
}

Result<CardRecord> credit_card_full(FakerState& f) { return CardRecord{generate_credit_card_full(f.rng, f.data())}; }
// Only the limit is checked here; the cards are generated when the batch is converted.
Result<CardBatch> credit_card_fulls(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return CardBatch{&f, n};
}

// The order matters: to_py(Ledger) reads keys by position, 0 for reference through 5 for balance.
constexpr std::array<std::string_view, 6> kTransactionKeys{"reference", "date",        "amount",
                                                            "transaction_type", "description", "balance"};

struct Ledger {
    std::vector<Transaction> rows;
};

PyObject* to_py(const Ledger& ledger) {
    // types is indexed by t.type and descriptions by t.description, so each row's values must stay
    // below kTransactionTypes.size() and kDescriptionCount.
    std::array<Ref, kTransactionKeys.size()> keys;
    std::array<Ref, kTransactionTypes.size()> types;
    if (!make_strings(keys, kTransactionKeys) || !make_strings(types, kTransactionTypes)) return nullptr;
    Ref tmpl = dict_template(keys);
    if (!tmpl) return nullptr;
    // Descriptions repeat from a small catalogue and dates repeat in sorted runs: each distinct
    // text becomes one str object.
    std::vector<Ref> descriptions(kDescriptionCount);
    // The str of the last date seen; for rows on days 5, 5 and 6 only two date strs are made.
    Ref date;
    // Its starting 0 is never compared alone, since an empty date forces the first row to build
    // its str.
    std::int32_t date_day = 0;
    // One buffer reused for every date and description text.
    std::string text;

    Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(ledger.rows.size())));
    if (!list) return nullptr;
    PyObject** items = reinterpret_cast<PyListObject*>(list.get())->ob_item;
    for (std::size_t i = 0; i < ledger.rows.size(); ++i) {
        const Transaction& t = ledger.rows[i];
        if (!date || t.day != date_day) {
            text.clear();
            append_date(text, t.day);
            date = Ref::steal(text_to_str(text, true));
            if (!date) return nullptr;
            date_day = t.day;
        }
        // A reference into the cache, so the str made below stays for every later row with the
        // same description.
        Ref& description = descriptions[t.description];
        if (!description) {
            text.clear();
            append_description(t.description, text);
            description = Ref::steal(text_to_str(text, true));
            if (!description) return nullptr;
        }
        Ref d = Ref::steal(PyDict_Copy(tmpl.get()));
        if (!d) return nullptr;
        PyObject* dict = d.get();
        // Views the reference characters in place so they can be turned into a str without an
        // extra std::string.
        const std::string_view reference(t.reference.data(), t.reference.size());
        // The cached date, type and description strs go in with PyDict_SetItem, which adds its own
        // reference and leaves the caches their owners; the new reference and float objects are
        // handed over through set_owned.
        if (!set_owned(dict, keys[0].get(), text_to_str(reference, true)) ||
            PyDict_SetItem(dict, keys[1].get(), date.get()) < 0 ||
            !set_owned(dict, keys[2].get(), PyFloat_FromDouble(t.amount)) ||
            PyDict_SetItem(dict, keys[3].get(), types[t.type].get()) < 0 ||
            PyDict_SetItem(dict, keys[4].get(), description.get()) < 0 ||
            !set_owned(dict, keys[5].get(), PyFloat_FromDouble(t.balance))) {
            return nullptr;
        }
        // The slot takes the dict's reference.
        items[i] = d.release();
    }
    return list.release();
}

// Always sequential on the Faker's own source: each balance depends on the one before it.
Result<Ledger> transactions(FakerState& f, std::uint64_t n, double starting_balance, std::string_view start_date,
                            std::string_view end_date) {
    // generate_transactions parses the date texts itself; its error is passed on unchanged.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    auto rows = generate_transactions(f.rng, n, starting_balance, start_date, end_date);
    if (!rows.ok()) return rows.take_error();
    // Moves the rows out of the Result instead of copying the vector.
    return Ledger{std::move(rows).value()};
}

// ---- the table ------------------------------------------------------------------------------

constexpr auto X = Access::Exclusive;
// Default price bounds for price and prices.
constexpr double kPriceMin = 0.01;
constexpr double kPriceMax = 999.99;

constexpr auto kCreditCard = method("credit_card", X, &single<append_credit_card>,
                                    "Generate a single random credit card number with valid Luhn checksum.");
constexpr auto kCreditCards = method("credit_cards", X, &batch<append_credit_card>,
                                     "Generate a batch of random credit card numbers with valid Luhn checksums.",
                                     req("n"));
constexpr auto kCreditCardProvider = method("credit_card_provider", X, &single<append_credit_card_provider>,
                                            "Generate a single credit card provider name.");
constexpr auto kCreditCardProviders = method("credit_card_providers", X, &batch<append_credit_card_provider>,
                                             "Generate a batch of credit card provider names.", req("n"));
constexpr auto kCreditCardExpire = method("credit_card_expire", X, &single<append_credit_card_expire>,
                                          "Generate a single credit card expiry date (MM/YY).");
// The batch form writes fixed-width expiry texts straight into their strs while the single form
// appends.
constexpr auto kCreditCardExpires =
    method("credit_card_expires", X, &fixed_batch<write_credit_card_expire, kCardExpireWidth>,
           "Generate a batch of credit card expiry dates.", req("n"));
constexpr auto kCreditCardSecurityCode = method("credit_card_security_code", X,
                                                &single<append_credit_card_security_code>,
                                                "Generate a single credit card security code.");
constexpr auto kCreditCardSecurityCodes =
    method("credit_card_security_codes", X, &batch<append_credit_card_security_code>,
           "Generate a batch of credit card security codes.", req("n"));
constexpr auto kCreditCardFull =
    method("credit_card_full", X, &credit_card_full, "Generate a single complete credit card record.");
constexpr auto kCreditCardFulls = method("credit_card_fulls", X, &credit_card_fulls,
                                         "Generate a batch of complete credit card records.", req("n"));
constexpr auto kIban = method("iban", X, &single<append_iban>, "Generate a single random IBAN with valid checksum.");
constexpr auto kIbans =
    method("ibans", X, &batch<append_iban>, "Generate a batch of random IBANs with valid checksums.", req("n"));
constexpr auto kBic = method("bic", X, &single<append_bic>, "Generate a single random BIC/SWIFT code.");
constexpr auto kBics = method("bics", X, &batch<append_bic>, "Generate a batch of random BIC/SWIFT codes.", req("n"));
constexpr auto kBankAccount =
    method("bank_account", X, &single<append_bank_account>, "Generate a single random bank account number.");
constexpr auto kBankAccounts = method("bank_accounts", X, &batch<append_bank_account>,
                                      "Generate a batch of random bank account numbers.", req("n"));
constexpr auto kBankName = method("bank_name", X, &locale_single<append_bank_name>, "Generate a single random bank name.");
constexpr auto kBankNames = method("bank_names", X, &bank_names, "Generate a batch of random bank names.", req("n"));
constexpr auto kSortCode =
    method("sort_code", X, &single<append_sort_code>, "Generate a single UK sort code (format: XX-XX-XX).");
constexpr auto kSortCodes = method("sort_codes", X, &fixed_batch<write_sort_code, kSortCodeWidth>,
                                   "Generate a batch of UK sort codes.", req("n"));
constexpr auto kUkAccountNumber = method("uk_account_number", X, &single<append_uk_account_number>,
                                         "Generate a single UK bank account number (8 digits).");
constexpr auto kUkAccountNumbers =
    method("uk_account_numbers", X, &fixed_batch<write_uk_account_number, kUkAccountNumberWidth>,
           "Generate a batch of UK bank account numbers (8 digits).", req("n"));
constexpr auto kCurrencyCode = method("currency_code", X, &single<append_currency_code>,
                                      "Generate a single random ISO 4217 currency code.");
constexpr auto kCurrencyCodes = method("currency_codes", X, &batch<append_currency_code>,
                                       "Generate a batch of random ISO 4217 currency codes.", req("n"));
constexpr auto kCurrencyName =
    method("currency_name", X, &single<append_currency_name>, "Generate a single random currency name.");
constexpr auto kCurrencyNames = method("currency_names", X, &batch<append_currency_name>,
                                       "Generate a batch of random currency names.", req("n"));
constexpr auto kCurrency =
    method("currency", X, &currency, "Generate a single random currency (code, name) tuple.");
constexpr auto kCurrencies = method("currencies", X, &currencies,
                                    "Generate a batch of random currency (code, name) tuples.", req("n"));
constexpr auto kPrice = method("price", X, &money_single<draw_price>, "Generate a single random price with 2 decimal places.",
                               opt("min", kPriceMin), opt("max", kPriceMax));
constexpr auto kPrices = method("prices", X, &money_batch<draw_price>, "Generate a batch of random prices.", req("n"),
                                opt("min", kPriceMin), opt("max", kPriceMax));
// Unlike prices, the amount methods have no default bounds: min and max must be given.
constexpr auto kTransactionAmount = method("transaction_amount", X, &money_single<draw_transaction_amount>,
                                           "Generate a single transaction amount.", req("min"), req("max"));
constexpr auto kTransactionAmounts = method("transaction_amounts", X, &money_batch<draw_transaction_amount>,
                                            "Generate a batch of transaction amounts.", req("n"), req("min"),
                                            req("max"));
// Every argument is required; the call runs on the Faker's own generator because each balance
// follows from the one before it.
constexpr auto kTransactions =
    method("transactions", X, &transactions,
           "Generate a batch of financial transactions.\n\n"
           "Args:\n"
           "    n: Number of transactions to generate\n"
           "    starting_balance: Account balance before the first transaction\n"
           "    start_date: Start date in YYYY-MM-DD format\n"
           "    end_date: End date in YYYY-MM-DD format\n\n"
           "Returns:\n"
           "    List of transaction dicts in date order, with the keys reference, date, amount,\n"
           "    transaction_type, description and balance",
           req("n"), req("starting_balance"), req("start_date"), req("end_date"));

// Each single method is followed by its batch form; the span handed out by finance_methods points
// into this static array.
constexpr MethodEntry kTable[] = {
    entry<kCreditCard>(),         entry<kCreditCards>(),        entry<kCreditCardProvider>(),
    entry<kCreditCardProviders>(), entry<kCreditCardExpire>(),  entry<kCreditCardExpires>(),
    entry<kCreditCardSecurityCode>(), entry<kCreditCardSecurityCodes>(), entry<kCreditCardFull>(),
    entry<kCreditCardFulls>(),    entry<kIban>(),               entry<kIbans>(),
    entry<kBic>(),                entry<kBics>(),               entry<kBankAccount>(),
    entry<kBankAccounts>(),       entry<kBankName>(),           entry<kBankNames>(),
    entry<kSortCode>(),           entry<kSortCodes>(),          entry<kUkAccountNumber>(),
    entry<kUkAccountNumbers>(),   entry<kCurrencyCode>(),       entry<kCurrencyCodes>(),
    entry<kCurrencyName>(),       entry<kCurrencyNames>(),      entry<kCurrency>(),
    entry<kCurrencies>(),         entry<kPrice>(),              entry<kPrices>(),
    entry<kTransactionAmount>(),  entry<kTransactionAmounts>(), entry<kTransactions>(),
};

}  // namespace

// Returns a view over kTable without copying it.
std::span<const MethodEntry> finance_methods() { return kTable; }

}  // namespace vantrel::py
