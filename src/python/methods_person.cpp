// Faker methods for names, companies, jobs, catch phrases and profiles.
#include "providers/person.hpp"
#include "python/locale_methods.hpp"

namespace vantrel::py {

namespace {

constexpr auto X = Access::Exclusive;

// Names, companies, jobs and catch phrases pass their appender to locale_single or locale_batch.
// Each batch form also takes unique, defaulting to False.
constexpr auto kName = method("name", X, &locale_single<append_name>, "Generate a single random full name.");
constexpr auto kNames = method("names", X, &locale_batch<append_name>, "Generate a batch of random full names.", req("n"),
                               opt("unique", false));
constexpr auto kFirstName =
    method("first_name", X, &locale_single<append_first_name>, "Generate a single random first name.");
constexpr auto kFirstNames = method("first_names", X, &locale_batch<append_first_name>,
                                    "Generate a batch of random first names.", req("n"), opt("unique", false));
constexpr auto kLastName = method("last_name", X, &locale_single<append_last_name>, "Generate a single random last name.");
constexpr auto kLastNames = method("last_names", X, &locale_batch<append_last_name>,
                                   "Generate a batch of random last names.", req("n"), opt("unique", false));
constexpr auto kCompany =
    method("company", X, &locale_single<append_company>, "Generate a single random company name.");
constexpr auto kCompanies = method("companies", X, &locale_batch<append_company>,
                                   "Generate a batch of random company names.", req("n"), opt("unique", false));
constexpr auto kJob = method("job", X, &locale_single<append_job>, "Generate a single random job title.");
constexpr auto kJobs = method("jobs", X, &locale_batch<append_job>, "Generate a batch of random job titles.", req("n"),
                              opt("unique", false));
constexpr auto kCatchPhrase =
    method("catch_phrase", X, &locale_single<append_catch_phrase>, "Generate a single random catch phrase.");
constexpr auto kCatchPhrases = method("catch_phrases", X, &locale_batch<append_catch_phrase>,
                                      "Generate a batch of random catch phrases.", req("n"), opt("unique", false));

// Built from the Faker's rng and its current locale data.
Result<Profile> profile(FakerState& f) { return generate_profile(f.rng, f.data()); }
Result<std::vector<Profile>> profiles(FakerState& f, std::uint64_t n) {
    // The limit on n is checked before the locale data is read.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    // Only a pointer is captured, so the LocaleData is not copied; it must stay valid until
    // generate_batch returns.
    const LocaleData* data = &f.data();
    // generate_batch supplies the rng for each call. Unlike the name methods, profiles takes no
    // unique argument.
    return generate_batch(f, n, [data](VantrelRng& r) { return generate_profile(r, *data); });
}

constexpr auto kProfile = method("profile", X, &profile, "Generate a single user profile as a dictionary.");
constexpr auto kProfiles = method("profiles", X, &profiles, "Generate a batch of user profiles.", req("n"));

// Seven pairs of single and batch methods; person_methods returns them as a span.
constexpr MethodEntry kTable[] = {
    entry<kName>(),      entry<kNames>(),     entry<kFirstName>(),   entry<kFirstNames>(),
    entry<kLastName>(),  entry<kLastNames>(), entry<kCompany>(),     entry<kCompanies>(),
    entry<kJob>(),       entry<kJobs>(),      entry<kCatchPhrase>(), entry<kCatchPhrases>(),
    entry<kProfile>(),   entry<kProfiles>(),
};

}  // namespace

std::span<const MethodEntry> person_methods() { return kTable; }

}  // namespace vantrel::py
