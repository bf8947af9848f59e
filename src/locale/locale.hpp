// The locale catalogue and the read-only contract of per-locale tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace vantrel {

enum class Locale : std::uint8_t { EnUs = 0, DeDe, FrFr, EsEs, ItIt, JaJp, EnGb };

inline constexpr std::size_t kLocaleCount = 7;

struct LocaleInfo {
    std::string_view code;
    std::string_view language;  // "English (United States)"
};

// Catalogue order: used wherever the locales are listed, the error text included.
inline constexpr std::array<LocaleInfo, kLocaleCount> kLocaleCatalogue{{
    {"en_US", "English (United States)"},
    {"de_DE", "German (Germany)"},
    {"fr_FR", "French (France)"},
    {"es_ES", "Spanish (Spain)"},
    {"it_IT", "Italian (Italy)"},
    {"ja_JP", "Japanese (Japan)"},
    {"en_GB", "English (United Kingdom)"},
}};

// Exact, case-sensitive match of the whole code; anything else is a LocaleError.
Result<Locale> parse_locale(std::string_view code);

constexpr std::string_view locale_code(Locale l) { return kLocaleCatalogue[static_cast<std::size_t>(l)].code; }

using StrList = std::span<const std::string_view>;

struct AddressFormat {
    std::string_view template_;  // placeholders {street} {city} {region} {region_abbr} {postal}
    std::string_view street_separator;
    bool number_first;
    bool suffix_first;
};

// Shared tables: one for all locales.
namespace shared {
extern const StrList countries;
extern const StrList text_words;
extern const StrList tlds;
extern const StrList free_email_domains;
extern const StrList safe_email_domains;
extern const StrList default_postal_code_format;
}  // namespace shared

// One static instance per locale; every accessor hands out static data by reference.
// The instances are never destroyed through this interface: the destructor is protected and trivial, so the
// static instances need no exit-time destruction and stay usable until the process ends.
class LocaleData {
public:
    virtual StrList first_names() const = 0;
    virtual StrList last_names() const = 0;
    virtual StrList cities() const = 0;
    virtual StrList regions() const = 0;
    virtual StrList region_abbrs() const = 0;
    virtual StrList street_names() const = 0;
    virtual StrList street_suffixes() const = 0;
    virtual StrList countries() const { return shared::countries; }
    virtual StrList postal_code_format() const { return shared::default_postal_code_format; }
    virtual std::optional<AddressFormat> address_format() const { return std::nullopt; }
    virtual StrList phone_format() const = 0;
    virtual StrList company_prefixes() const = 0;
    virtual StrList company_suffixes() const = 0;
    virtual StrList job_titles() const = 0;
    virtual StrList catch_phrase_adjectives() const = 0;
    virtual StrList catch_phrase_nouns() const = 0;
    virtual StrList text_words() const { return shared::text_words; }
    virtual StrList tlds() const { return shared::tlds; }
    virtual StrList free_email_domains() const { return shared::free_email_domains; }
    virtual StrList safe_email_domains() const { return shared::safe_email_domains; }
    virtual StrList color_names() const = 0;
    virtual StrList bank_names() const = 0;
    virtual StrList romanized_first_names() const { return first_names(); }

protected:
    constexpr LocaleData() = default;
    ~LocaleData() = default;
    LocaleData(const LocaleData&) = default;
    LocaleData& operator=(const LocaleData&) = default;
};

extern const LocaleData& EN_US_DATA;
extern const LocaleData& DE_DE_DATA;
extern const LocaleData& FR_FR_DATA;
extern const LocaleData& ES_ES_DATA;
extern const LocaleData& IT_IT_DATA;
extern const LocaleData& JA_JP_DATA;
extern const LocaleData& EN_GB_DATA;

const LocaleData& locale_data(Locale l);

}  // namespace vantrel
