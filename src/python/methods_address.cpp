// Faker methods for postal addresses and their parts.
#include "providers/address.hpp"
#include "python/locale_methods.hpp"

namespace vantrel::py {

namespace {

// Batches of the values that read the address format: the locale is looked up once per batch.
using MakerAppender = void (AddressMaker::*)(VantrelRng&, std::string&) const;

// A functor handed to text_batch. LocaleText keeps a pointer to the locale data, but this one
// holds its own AddressMaker by value and calls the chosen member appender on it for every value.
template <MakerAppender Append>
struct MadeText {
    AddressMaker maker;
    void operator()(VantrelRng& r, std::string& out) const { (maker.*Append)(r, out); }
};

// An oversized n is rejected before the AddressMaker is built or anything is drawn. Otherwise
// text_batch gets the maker and the unique flag, which stays false when the caller leaves it out.
template <MakerAppender Append>
Result<LazyText<MadeText<Append>>> made_batch(FakerState& f, std::uint64_t n, bool unique) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, MadeText<Append>{AddressMaker(f.data())}, unique);
}

constexpr auto X = Access::Exclusive;

// Single and batch forms pair up by name. For street addresses, zip codes and full addresses, the
// single form calls a free appender through locale_single while the batch calls the AddressMaker
// member through made_batch. Cities, states and countries use the same free appender for both
// forms.
constexpr auto kStreetAddress = method("street_address", X, &locale_single<append_street_address>,
                                       "Generate a single random street address.");
constexpr auto kStreetAddresses = method("street_addresses", X, &made_batch<&AddressMaker::append_street_address>,
                                         "Generate a batch of random street addresses.", req("n"),
                                         opt("unique", false));
constexpr auto kCity = method("city", X, &locale_single<append_city>, "Generate a single random city.");
constexpr auto kCities =
    method("cities", X, &locale_batch<append_city>, "Generate a batch of random cities.", req("n"), opt("unique", false));
constexpr auto kState = method("state", X, &locale_single<append_state>, "Generate a single random state.");
constexpr auto kStates =
    method("states", X, &locale_batch<append_state>, "Generate a batch of random states.", req("n"), opt("unique", false));
constexpr auto kCountry = method("country", X, &locale_single<append_country>, "Generate a single random country.");
constexpr auto kCountries = method("countries", X, &locale_batch<append_country>, "Generate a batch of random countries.",
                                   req("n"), opt("unique", false));
constexpr auto kZipCode = method("zip_code", X, &locale_single<append_zip_code>, "Generate a single random zip code.");
constexpr auto kZipCodes = method("zip_codes", X, &made_batch<&AddressMaker::append_zip_code>,
                                  "Generate a batch of random zip codes.", req("n"), opt("unique", false));
constexpr auto kAddress = method("address", X, &locale_single<append_address>, "Generate a single random full address.");
constexpr auto kAddresses = method("addresses", X, &made_batch<&AddressMaker::append_address>,
                                   "Generate a batch of random full addresses.", req("n"), opt("unique", false));

// The array has static storage, so the span that address_methods returns stays valid for the whole
// run. Its entries come in the order they are listed, single before batch for each of the six
// kinds.
constexpr MethodEntry kTable[] = {
    entry<kStreetAddress>(), entry<kStreetAddresses>(), entry<kCity>(),    entry<kCities>(),
    entry<kState>(),         entry<kStates>(),          entry<kCountry>(), entry<kCountries>(),
    entry<kZipCode>(),       entry<kZipCodes>(),        entry<kAddress>(), entry<kAddresses>(),
};

}  // namespace

std::span<const MethodEntry> address_methods() { return kTable; }

}  // namespace vantrel::py
