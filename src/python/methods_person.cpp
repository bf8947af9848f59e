// Faker methods for names, companies, jobs, catch phrases and profiles.
#include "providers/person.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

using Appender = void (*)(VantrelRng&, const LocaleData&, std::string&);

template <Appender Append>
Result<std::string> single(FakerState& f) {
    std::string out;
    Append(f.rng, f.data(), out);
    return out;
}

// Values are written straight into the batch's text buffer.
template <Appender Append>
Result<TextList> batch(FakerState& f, std::uint64_t n, bool unique) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    const LocaleData* data = &f.data();
    return generate_text_batch(f, n, unique, [data](VantrelRng& r, std::string& out) { Append(r, *data, out); });
}

constexpr auto X = Access::Exclusive;

constexpr auto kName = method("name", X, &single<append_name>, "Generate a single random full name.");
constexpr auto kNames = method("names", X, &batch<append_name>, "Generate a batch of random full names.", req("n"),
                               opt("unique", false));
constexpr auto kFirstName =
    method("first_name", X, &single<append_first_name>, "Generate a single random first name.");
constexpr auto kFirstNames = method("first_names", X, &batch<append_first_name>,
                                    "Generate a batch of random first names.", req("n"), opt("unique", false));
constexpr auto kLastName = method("last_name", X, &single<append_last_name>, "Generate a single random last name.");
constexpr auto kLastNames = method("last_names", X, &batch<append_last_name>,
                                   "Generate a batch of random last names.", req("n"), opt("unique", false));
constexpr auto kCompany =
    method("company", X, &single<append_company>, "Generate a single random company name.");
constexpr auto kCompanies = method("companies", X, &batch<append_company>,
                                   "Generate a batch of random company names.", req("n"), opt("unique", false));
constexpr auto kJob = method("job", X, &single<append_job>, "Generate a single random job title.");
constexpr auto kJobs = method("jobs", X, &batch<append_job>, "Generate a batch of random job titles.", req("n"),
                              opt("unique", false));
constexpr auto kCatchPhrase =
    method("catch_phrase", X, &single<append_catch_phrase>, "Generate a single random catch phrase.");
constexpr auto kCatchPhrases = method("catch_phrases", X, &batch<append_catch_phrase>,
                                      "Generate a batch of random catch phrases.", req("n"), opt("unique", false));

Result<Profile> profile(FakerState& f) { return generate_profile(f.rng, f.data()); }
Result<std::vector<Profile>> profiles(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    const LocaleData* data = &f.data();
    return generate_batch(f, n, [data](VantrelRng& r) { return generate_profile(r, *data); });
}

constexpr auto kProfile = method("profile", X, &profile, "Generate a single user profile as a dictionary.");
constexpr auto kProfiles = method("profiles", X, &profiles, "Generate a batch of user profiles.", req("n"));

constexpr MethodEntry kTable[] = {
    entry<kName>(),      entry<kNames>(),     entry<kFirstName>(),   entry<kFirstNames>(),
    entry<kLastName>(),  entry<kLastNames>(), entry<kCompany>(),     entry<kCompanies>(),
    entry<kJob>(),       entry<kJobs>(),      entry<kCatchPhrase>(), entry<kCatchPhrases>(),
    entry<kProfile>(),   entry<kProfiles>(),
};

}  // namespace

std::span<const MethodEntry> person_methods() { return kTable; }

}  // namespace vantrel::py
