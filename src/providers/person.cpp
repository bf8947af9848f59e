// Names, companies, jobs, catch phrases and profiles drawn from the locale's tables.
#include "providers/person.hpp"

#include <utility>

#include "providers/address.hpp"
#include "providers/contact.hpp"
#include "providers/dates.hpp"

namespace vantrel {

namespace {

// A uniform pick, or the fallback word without drawing when the table is empty.
std::string_view pick(VantrelRng& rng, StrList list, std::string_view fallback) {
    return list.empty() ? fallback : rng.choose(list);
}

void append_joined(std::string& out, std::string_view a, std::string_view b) {
    out.reserve(out.size() + a.size() + 1 + b.size());
    out.append(a);
    out.push_back(' ');
    out.append(b);
}

}  // namespace

// Compares addresses, so only the JA_JP_DATA object itself counts; a copy of that table compares
// false.
bool family_name_first(const LocaleData& data) { return &data == &JA_JP_DATA; }

void append_first_name(VantrelRng& rng, const LocaleData& data, std::string& out) {
    out.append(pick(rng, data.first_names(), "Unknown"));
}

void append_last_name(VantrelRng& rng, const LocaleData& data, std::string& out) {
    out.append(pick(rng, data.last_names(), "Unknown"));
}

// Both names are picked before anything is written, so every locale advances the source the same
// way and only the written order changes. For example, with first "Taro" and last "Yamada", JA_JP
// gives "Yamada Taro" and any other locale gives "Taro Yamada".
void append_name(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const std::string_view first = pick(rng, data.first_names(), "Unknown");
    const std::string_view last = pick(rng, data.last_names(), "Unknown");
    if (family_name_first(data)) {
        append_joined(out, last, first);
    } else {
        append_joined(out, first, last);
    }
}

// Each table falls back on its own. With an empty prefix table and a non-empty suffix table, the
// result is "Acme" followed by a drawn suffix.
void append_company(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const std::string_view prefix = pick(rng, data.company_prefixes(), "Acme");
    const std::string_view suffix = pick(rng, data.company_suffixes(), "Inc");
    append_joined(out, prefix, suffix);
}

void append_job(VantrelRng& rng, const LocaleData& data, std::string& out) {
    out.append(pick(rng, data.job_titles(), "Manager"));
}

void append_catch_phrase(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const std::string_view adjective = pick(rng, data.catch_phrase_adjectives(), "Innovative");
    const std::string_view noun = pick(rng, data.catch_phrase_nouns(), "solution");
    append_joined(out, adjective, noun);
}

// Each field is drawn into a named local in statement order, which fixes the sequence of draws for
// a given seed. Moving or inserting a line here changes every value drawn after it.
Profile generate_profile(VantrelRng& rng, const LocaleData& data) {
    std::string first = generate_first_name(rng, data);
    std::string last = generate_last_name(rng, data);
    // The name is built from the strings already drawn, so it uses no draws and always agrees with
    // first_name and last_name. generate_name would draw two new names instead.
    std::string name;
    append_joined(name, first, last);  // never reversed, whatever the locale writes in full names
    std::string email = generate_email(rng, data);
    std::string phone = generate_phone_number(rng, data);
    std::string address = generate_street_address(rng, data);
    std::string city = generate_city(rng, data);
    std::string state = generate_state(rng, data);
    std::string zip_code = generate_zip_code(rng, data);
    std::string country = generate_country(rng);
    std::string company = generate_company(rng, data);
    std::string job = generate_job(rng, data);
    std::string date_of_birth = generate_adult_date_of_birth(rng);
    // The map orders entries by key, so the order of this list has no effect on the result.
    return Profile{
        {"first_name", std::move(first)},
        {"last_name", std::move(last)},
        {"name", std::move(name)},
        {"email", std::move(email)},
        {"phone", std::move(phone)},
        {"address", std::move(address)},
        {"city", std::move(city)},
        {"state", std::move(state)},
        {"zip_code", std::move(zip_code)},
        {"country", std::move(country)},
        {"company", std::move(company)},
        {"job", std::move(job)},
        {"date_of_birth", std::move(date_of_birth)},
    };
}

}  // namespace vantrel
