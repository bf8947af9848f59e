// Personal names, company names, job titles, catch phrases and whole user profiles.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/rng.hpp"
#include "core/text.hpp"
#include "locale/locale.hpp"

namespace vantrel {

// Each value is appended to `out` (the form batches use) or returned; both forms draw alike.
void append_first_name(VantrelRng& rng, const LocaleData& data, std::string& out);
void append_last_name(VantrelRng& rng, const LocaleData& data, std::string& out);
// First name then last name in both draw order and every locale; the written order puts the
// family name first where the locale does.
void append_name(VantrelRng& rng, const LocaleData& data, std::string& out);
// Prefix and suffix joined by one space.
void append_company(VantrelRng& rng, const LocaleData& data, std::string& out);
void append_job(VantrelRng& rng, const LocaleData& data, std::string& out);
// Adjective and noun joined by one space.
void append_catch_phrase(VantrelRng& rng, const LocaleData& data, std::string& out);


inline std::string generate_first_name(VantrelRng& rng, const LocaleData& data) { return returning<append_first_name>(rng, data); }
inline std::string generate_last_name(VantrelRng& rng, const LocaleData& data) { return returning<append_last_name>(rng, data); }
inline std::string generate_name(VantrelRng& rng, const LocaleData& data) { return returning<append_name>(rng, data); }
inline std::string generate_company(VantrelRng& rng, const LocaleData& data) { return returning<append_company>(rng, data); }
inline std::string generate_job(VantrelRng& rng, const LocaleData& data) { return returning<append_job>(rng, data); }
inline std::string generate_catch_phrase(VantrelRng& rng, const LocaleData& data) { return returning<append_catch_phrase>(rng, data); }

// A user profile: 13 string entries, listed in byte order of their keys (address, city, company,
// country, date_of_birth, email, first_name, job, last_name, name, phone, state, zip_code).
using Profile = std::map<std::string, std::string>;

// Draws, in order: first name, last name, e-mail, phone, street line, city, state, zip code,
// country, company, job and a date of birth for ages 18 to 80. The e-mail is drawn on its own,
// not made from the names, and "name" is always first name, space, last name.
Profile generate_profile(VantrelRng& rng, const LocaleData& data);

// Whether full names are written family name first (Japanese).
bool family_name_first(const LocaleData& data);

}  // namespace vantrel
