// Person providers: draw order of names and profiles, the Japanese name order and the fallback words.
#include <doctest/doctest.h>

#include <string>

#include "fake_tables.hpp"
#include "locale/locale.hpp"
#include "providers/address.hpp"
#include "providers/contact.hpp"
#include "providers/dates.hpp"
#include "providers/person.hpp"

using namespace vantrel;
using vantrel::testing::FakeTables;

// For each locale, the replay copy draws a first name and then a last name from that locale's
// tables. Only JaJp joins them family name first. The next-draw check shows the full name consumes
// nothing more.
TEST_CASE("a full name draws the first name, then the last name, and only Japanese writes it family first") {
    for (Locale l : {Locale::EnUs, Locale::DeDe, Locale::JaJp, Locale::EnGb}) {
        const LocaleData& d = locale_data(l);
        VantrelRng rng = VantrelRng::from_seed(99);
        VantrelRng replay = rng;
        const std::string name = generate_name(rng, d);
        const std::string first(replay.choose(d.first_names()));
        const std::string last(replay.choose(d.last_names()));
        CHECK(name == (l == Locale::JaJp ? last + " " + first : first + " " + last));
        CHECK(rng.draw_u32() == replay.draw_u32());
    }
}

// A default FakeTables has empty lists. Each generator then returns its fixed word, and the full
// name joins two "Unknown" words with a space. The matching draw afterwards proves no fallback
// consumed randomness.
TEST_CASE("empty tables give the fallback words and draw nothing") {
    const FakeTables empty;
    VantrelRng rng = VantrelRng::from_seed(1);
    VantrelRng untouched = rng;
    CHECK(generate_first_name(rng, empty) == "Unknown");
    CHECK(generate_last_name(rng, empty) == "Unknown");
    CHECK(generate_name(rng, empty) == "Unknown Unknown");
    CHECK(generate_company(rng, empty) == "Acme Inc");
    CHECK(generate_job(rng, empty) == "Manager");
    CHECK(generate_catch_phrase(rng, empty) == "Innovative solution");
    CHECK(rng.draw_u32() == untouched.draw_u32());
}

// The replay must call the generators in the profile's order. Name is built from the first and
// last names with no draw of its own, and it is first-space-last even for JaJp. Country takes no
// locale data. The 13 keys are all accounted for.
TEST_CASE("a profile draws its entries in a fixed order") {
    for (Locale l : {Locale::EnUs, Locale::JaJp, Locale::FrFr}) {
        const LocaleData& d = locale_data(l);
        VantrelRng rng = VantrelRng::from_seed(2024);
        VantrelRng r = rng;
        const Profile p = generate_profile(rng, d);
        const std::string first = generate_first_name(r, d);
        const std::string last = generate_last_name(r, d);
        CHECK(p.at("first_name") == first);
        CHECK(p.at("last_name") == last);
        CHECK(p.at("name") == first + " " + last);
        CHECK(p.at("email") == generate_email(r, d));
        CHECK(p.at("phone") == generate_phone_number(r, d));
        CHECK(p.at("address") == generate_street_address(r, d));
        CHECK(p.at("city") == generate_city(r, d));
        CHECK(p.at("state") == generate_state(r, d));
        CHECK(p.at("zip_code") == generate_zip_code(r, d));
        CHECK(p.at("country") == generate_country(r));
        CHECK(p.at("company") == generate_company(r, d));
        CHECK(p.at("job") == generate_job(r, d));
        // The date of birth uses the age bounds 18 and 80. Its generator returns a result, so
        // value() unwraps it.
        CHECK(p.at("date_of_birth") == generate_date_of_birth(r, 18, 80).value());
        CHECK(p.size() == 13);
        CHECK(rng.draw_u32() == r.draw_u32());
    }
}
