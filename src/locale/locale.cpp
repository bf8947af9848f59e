// Recognising locale codes and finding the table set of a locale.
#include "locale/locale.hpp"

#include <string>

namespace vantrel {

Result<Locale> parse_locale(std::string_view code) {
    for (std::size_t i = 0; i < kLocaleCount; ++i) {
        if (kLocaleCatalogue[i].code == code) return static_cast<Locale>(i);
    }
    return LocaleError{std::string(code)};
}

const LocaleData& locale_data(Locale l) {
    // Indexed by catalogue position; the instances live in other translation units, so the table is formed
    // here rather than as a namespace-scope object that would need dynamic initialisation.
    const std::array<const LocaleData*, kLocaleCount> table{
        &EN_US_DATA, &DE_DE_DATA, &FR_FR_DATA, &ES_ES_DATA, &IT_IT_DATA, &JA_JP_DATA, &EN_GB_DATA,
    };
    return *table[static_cast<std::size_t>(l)];
}

}  // namespace vantrel
