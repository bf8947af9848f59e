// National identification numbers and vehicle licence plates in the format of each locale.
#pragma once

#include <cstddef>
#include <string>

#include "core/rng.hpp"
#include "core/text.hpp"
#include "locale/locale.hpp"

namespace vantrel {

// Writes one value of a fixed width to out.
using FixedWidthWriter = void (*)(VantrelRng&, char*);

// Each locale's national number has one width, and one writer that puts exactly that many
// characters at out. The numbers carry their scheme's check character:
//   en_US  Social Security number "AAA-GG-SSSS"
//   de_DE  tax identification number, 11 digits (ISO 7064 MOD 11,10)
//   fr_FR  social security number, 13 digits and a mod-97 key
//   es_ES  DNI, 8 digits and the control letter
//   it_IT  codice fiscale, 16 characters with its check letter
//   ja_JP  individual number, 12 digits
//   en_GB  National Insurance number "PP NN NN NN S"
std::size_t ssn_width(Locale locale);
FixedWidthWriter ssn_writer(Locale locale);

void append_ssn(VantrelRng& rng, Locale locale, std::string& out);

// A licence plate in the locale's shape; all but the German ones have a fixed width.
void append_license_plate(VantrelRng& rng, Locale locale, std::string& out);

inline std::string generate_ssn(VantrelRng& rng, Locale locale) { return returning<append_ssn>(rng, locale); }
inline std::string generate_license_plate(VantrelRng& rng, Locale locale) {
    return returning<append_license_plate>(rng, locale);
}

}  // namespace vantrel
