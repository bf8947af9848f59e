// Postal addresses: street lines, cities, regions, countries, postal codes and whole addresses.
#pragma once

#include <string>
#include <string_view>

#include "core/rng.hpp"
#include "locale/locale.hpp"

namespace vantrel {

// Used when a locale gives no address format of its own.
inline constexpr AddressFormat kDefaultAddressFormat{"{street}, {city}, {region_abbr} {postal}", " ", true, false};

// Each value is appended to `out` (the form batches use) or returned; both forms draw alike.

// House number, street name and suffix, arranged by the locale's address format.
void append_street_address(VantrelRng& rng, const LocaleData& data, std::string& out);
void append_city(VantrelRng& rng, const LocaleData& data, std::string& out);
// One entry of the locale's regions.
void append_state(VantrelRng& rng, const LocaleData& data, std::string& out);
// One of the shared country names: the list is the same in every locale, so the locale is not read.
void append_country(VantrelRng& rng, const LocaleData& data, std::string& out);
// A postal code from one of the locale's postal patterns.
void append_zip_code(VantrelRng& rng, const LocaleData& data, std::string& out);
// The locale's address template filled in.
void append_address(VantrelRng& rng, const LocaleData& data, std::string& out);

// Fills one postal pattern: "#" is a digit, "A" and "@" an uppercase letter, all else is literal.
void append_postal_pattern(VantrelRng& rng, std::string_view pattern, std::string& out);

inline std::string generate_street_address(VantrelRng& rng, const LocaleData& data) {
    std::string out;
    append_street_address(rng, data, out);
    return out;
}
inline std::string generate_city(VantrelRng& rng, const LocaleData& data) {
    std::string out;
    append_city(rng, data, out);
    return out;
}
inline std::string generate_state(VantrelRng& rng, const LocaleData& data) {
    std::string out;
    append_state(rng, data, out);
    return out;
}
std::string generate_country(VantrelRng& rng);
inline std::string generate_country(VantrelRng& rng, const LocaleData&) { return generate_country(rng); }
inline std::string generate_zip_code(VantrelRng& rng, const LocaleData& data) {
    std::string out;
    append_zip_code(rng, data, out);
    return out;
}
inline std::string generate_address(VantrelRng& rng, const LocaleData& data) {
    std::string out;
    append_address(rng, data, out);
    return out;
}
inline std::string expand_postal_pattern(VantrelRng& rng, std::string_view pattern) {
    std::string out;
    append_postal_pattern(rng, pattern, out);
    return out;
}

}  // namespace vantrel
