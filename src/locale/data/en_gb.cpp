// Word lists and formats of the en_GB locale (English, United Kingdom).
#include <array>
#include <string_view>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

// Fifty boys' names followed by fifty girls' names. The array length comes from the initializer,
// and the check below fixes it at 100.
constexpr auto kFirstNames = std::to_array<std::string_view>({
    "Oliver", "George", "Harry", "Jack", "Noah", "Leo", "Arthur", "Muhammad", "Oscar", "Charlie",
    "Jacob", "Thomas", "Henry", "William", "Freddie", "Alfie", "Theo", "Archie", "Joshua", "James",
    "Alexander", "Edward", "Isaac", "Ethan", "Lucas", "Max", "Samuel", "Daniel", "Joseph", "Benjamin",
    "Harrison", "Sebastian", "Logan", "Finley", "Dylan", "Mason", "Reuben", "Toby", "Louis", "Matthew",
    "Callum", "Liam", "Connor", "Ryan", "Jamie", "Lewis", "Ben", "Adam", "Luke", "Nathan",
    "Olivia", "Amelia", "Isla", "Ava", "Mia", "Ivy", "Lily", "Isabella", "Rosie", "Sophia",
    "Grace", "Freya", "Willow", "Florence", "Emily", "Ella", "Poppy", "Evie", "Elsie", "Charlotte",
    "Evelyn", "Sienna", "Sofia", "Daisy", "Phoebe", "Sophie", "Alice", "Harper", "Matilda", "Ruby",
    "Emilia", "Maya", "Millie", "Isabelle", "Chloe", "Jessica", "Holly", "Hannah", "Amy", "Megan",
    "Rebecca", "Eleanor", "Abigail", "Katie", "Georgia", "Lucy", "Zoe", "Naomi", "Bethany", "Lauren",
});
static_assert(kFirstNames.size() == 100);

// Most frequent first.
constexpr auto kLastNames = std::to_array<std::string_view>({
    "Smith", "Jones", "Williams", "Taylor", "Brown", "Davies", "Evans", "Wilson", "Thomas", "Johnson",
    "Roberts", "Robinson", "Thompson", "Wright", "Walker", "White", "Edwards", "Hughes", "Green", "Hall",
    "Lewis", "Harris", "Clarke", "Patel", "Jackson", "Wood", "Turner", "Martin", "Cooper", "Hill",
    "Ward", "Morris", "Moore", "Clark", "Lee", "King", "Baker", "Harrison", "Morgan", "Allen",
    "James", "Scott", "Phillips", "Watson", "Davis", "Parker", "Price", "Bennett", "Young", "Griffiths",
    "Mitchell", "Kelly", "Cook", "Carter", "Richardson", "Bailey", "Collins", "Bell", "Shaw", "Murphy",
    "Miller", "Cox", "Richards", "Khan", "Marshall", "Anderson", "Simpson", "Ellis", "Adams", "Singh",
    "Begum", "Wilkinson", "Foster", "Chapman", "Powell", "Webb", "Rogers", "Gray", "Mason", "Ali",
    "Hunt", "Hussain", "Campbell", "Matthews", "Owen", "Palmer", "Holmes", "Mills", "Barnes", "Knight",
    "Lloyd", "Butler", "Russell", "Barker", "Fisher", "Stevens", "Jenkins", "Murray", "Dixon", "Harvey",
});
// Several surnames also appear elsewhere: "Thomas" and "James" are also first names, and the first
// ten recur as company prefixes. The lists are independent of one another.
static_assert(kLastNames.size() == 100);

// Largest first.
constexpr auto kCities = std::to_array<std::string_view>({
    "London", "Birmingham", "Manchester", "Glasgow", "Liverpool", "Leeds", "Sheffield", "Edinburgh",
    "Bristol", "Cardiff", "Leicester", "Coventry", "Bradford", "Belfast", "Nottingham", "Kingston upon Hull",
    "Newcastle upon Tyne", "Stoke-on-Trent", "Southampton", "Derby", "Portsmouth", "Brighton", "Plymouth",
    "Northampton", "Reading", "Luton", "Wolverhampton", "Bolton", "Aberdeen", "Bournemouth", "Norwich",
    "Swindon", "Swansea", "Milton Keynes", "Southend-on-Sea", "Middlesbrough", "Peterborough", "Sunderland",
    "Warrington", "Huddersfield", "Slough", "Oxford", "York", "Ipswich", "Cambridge", "Dundee", "Gloucester",
    "Blackpool", "Telford", "Bath",
});
// Spaces and hyphens inside names are kept, e.g. "Stoke-on-Trent" and "Kingston upon Hull".
// Nothing ties a city to a region entry.
static_assert(kCities.size() == 50);

// English counties and metropolitan areas, then the other three nations and the City of London; the
// abbreviations below follow the same order.
constexpr auto kRegions = std::to_array<std::string_view>({
    "Greater London", "West Midlands", "Greater Manchester", "West Yorkshire", "Kent", "Essex", "Lancashire",
    "Hampshire", "Surrey", "Hertfordshire", "South Yorkshire", "Merseyside", "Tyne and Wear", "Norfolk",
    "Devon", "Staffordshire", "Nottinghamshire", "Suffolk", "Leicestershire", "Derbyshire",
    "Northamptonshire", "Oxfordshire", "Cambridgeshire", "Lincolnshire", "Somerset", "Warwickshire", "Dorset",
    "Cornwall", "Wiltshire", "Buckinghamshire", "East Sussex", "West Sussex", "Gloucestershire",
    "Worcestershire", "Cumbria", "North Yorkshire", "Berkshire", "Cheshire", "Shropshire", "Bedfordshire",
    "County Durham", "Northumberland", "East Riding of Yorkshire", "Herefordshire", "Isle of Wight", "Rutland",
    "Scotland", "Wales", "Northern Ireland", "City of London",
});
// The pairing with the codes is by index. For example, 0 pairs "Greater London" with "LDN", 45
// pairs "Rutland" with "RUT", and 49 pairs "City of London" with "COL".
static_assert(kRegions.size() == 50);

// Three-letter codes, unlike the two-letter codes of de_DE and en_US.
constexpr auto kRegionAbbrs = std::to_array<std::string_view>({
    "LDN", "WMD", "MCR", "WYK", "KNT", "ESS", "LAN", "HAM", "SRY", "HRT", "SYK", "MER", "TWR", "NFK",
    "DEV", "STS", "NTT", "SFK", "LEC", "DBY", "NTH", "OXF", "CAM", "LIN", "SOM", "WAR", "DOR", "CON",
    "WIL", "BUC", "ESX", "WSX", "GLS", "WOR", "CUM", "NYK", "BRK", "CHS", "SHR", "BED", "DUR", "NBL",
    "ERY", "HEF", "IOW", "RUT", "SCT", "WLS", "NIR", "COL",
});
// Both checks count to 50, but neither checks the pairing. An inserted region needs its code at
// the same index.
static_assert(kRegionAbbrs.size() == 50);

constexpr auto kStreetNames = std::to_array<std::string_view>({
    "High", "Station", "Church", "Victoria", "Park", "Mill", "London", "Manor", "School", "Queens",
    "Kings", "New", "Green", "Chapel", "North", "South", "West", "Grange", "Orchard", "Windsor",
    "York", "Albert", "Springfield", "Meadow", "Oak", "Elm", "Beech", "Ash", "Willow", "Birch",
    "Chestnut", "Cedar", "Hawthorn", "Holly", "Rowan", "Maple", "Sycamore", "Alexandra", "George", "Market",
    "Bridge", "Castle", "Abbey", "Priory", "Rectory", "Vicarage", "Highfield", "Stanley", "Juniper", "Kingsway",
});
// These stems are whole words, like the suffixes below. Fifty stems and twenty suffixes give 1000
// stem and suffix pairs.
static_assert(kStreetNames.size() == 50);

constexpr auto kStreetSuffixes = std::to_array<std::string_view>({
    "Street", "Road", "Lane", "Avenue", "Close", "Drive", "Way", "Gardens", "Place", "Crescent",
    "Court", "Terrace", "Grove", "Park", "Rise", "Hill", "Walk", "View", "Mews", "Square",
});
static_assert(kStreetSuffixes.size() == 20);

// "#" stands for a digit and "[...]" for one letter of the set (written out: sets without ranges
// are the quickest to draw from): the first letter of an area is never
// Q, V or X, the second never I, J or Z; areas of one letter are B, E, G, L, M, N, S and W; the two
// letters of the inward code are never C, I, K, M, O or V.
constexpr auto kPostalCodeFormat = std::to_array<std::string_view>({
    "[ABCDEFGHIJKLMNOPRSTUWYZ][ABCDEFGHKLMNOPQRSTUVWXY]## #[ABDEFGHJLNPQRSTUWXYZ][ABDEFGHJLNPQRSTUWXYZ]",
    "[ABCDEFGHIJKLMNOPRSTUWYZ][ABCDEFGHKLMNOPQRSTUVWXY]# #[ABDEFGHJLNPQRSTUWXYZ][ABDEFGHJLNPQRSTUWXYZ]",
    "[BEGLMNSW]## #[ABDEFGHJLNPQRSTUWXYZ][ABDEFGHJLNPQRSTUWXYZ]",
    "[BEGLMNSW]# #[ABDEFGHJLNPQRSTUWXYZ][ABDEFGHJLNPQRSTUWXYZ]",
});
// One example from each pattern, in order: "AB12 3DE", "AB1 3DE", "B12 3DE" and "W1 5XY". Each has
// one space before the inward part, which is a digit followed by two letters.
static_assert(kPostalCodeFormat.size() == 4);

// Ten national digits: geographic (1) and mobile (7) numbers with four-digit codes, and London's
// 020 numbers, whose local part starts with 3, 7 or 8.
constexpr auto kPhoneFormat = std::to_array<std::string_view>({
    "+44 [17]### ######", "0[17]### ######", "+44 20 [378]### ####", "020 [378]### ####",
});
// Traced examples are "01632 960123" for the national geographic form and "+44 20 7946 0123" for
// the international London form. In the "+44" forms the leading 0 is dropped, and each form still
// carries ten national digits.
static_assert(kPhoneFormat.size() == 4);

// The address takes four lines: street, city, full region name, then postal code. The second field
// is a single space and the first flag is true, where de_DE has an empty string and false.
constexpr AddressFormat kAddressFormat{"{street}\n{city}\n{region}\n{postal}", " ", true, false};

constexpr auto kCompanyPrefixes = std::to_array<std::string_view>({
    "Smith", "Jones", "Williams", "Taylor", "Brown", "Davies", "Evans", "Wilson", "Thomas", "Johnson",
    "Royal", "Crown", "Imperial", "Sovereign", "Thames", "Pennine", "Cotswold", "Northern", "Highland", "Anglia",
    "Mercia", "Wessex", "Caledonian", "Albion", "Britannia",
});
// The first ten entries repeat the ten most frequent surnames, in the same order. Regional and
// national stems follow.
static_assert(kCompanyPrefixes.size() == 25);

constexpr auto kCompanySuffixes = std::to_array<std::string_view>({
    "Ltd", "Limited", "PLC", "& Sons", "& Co", "Group", "Holdings", "Partners", "Associates", "Consulting",
    "Services", "Solutions", "Industries", "International", "UK", "Brothers", "& Partners", "Enterprises",
});
// The count is 18, unlike the twenty of the other locales. Entries such as "& Sons" begin with an
// ampersand and are kept whole.
static_assert(kCompanySuffixes.size() == 18);

constexpr auto kJobTitles = std::to_array<std::string_view>({
    "Software Developer", "Project Manager", "Business Analyst", "Sales Executive", "Marketing Manager",
    "Financial Analyst", "HR Manager", "Operations Director", "Account Manager", "Data Scientist",
    "Product Manager", "UX Designer", "Solutions Architect", "Quality Assurance Engineer",
    "Customer Success Manager", "Recruitment Consultant", "IT Support Specialist", "Management Consultant",
    "Legal Counsel", "Chief Executive Officer",
});
// Each title is one entry, spaces included.
static_assert(kJobTitles.size() == 20);

constexpr auto kCatchPhraseAdjectives = std::to_array<std::string_view>({
    "Innovative", "Dynamic", "Sustainable", "Integrated", "Strategic", "Cutting-edge", "Premium", "Bespoke",
    "Holistic", "Robust", "Scalable", "Agile", "Seamless", "Proactive", "Efficient",
});
// The adjectives are capitalised and hyphenated forms such as "Cutting-edge" are kept whole. The
// nouns below are lower case, so a pair reads like "Bespoke solutions".
static_assert(kCatchPhraseAdjectives.size() == 15);

constexpr auto kCatchPhraseNouns = std::to_array<std::string_view>({
    "solutions", "services", "partnerships", "strategies", "platforms", "frameworks", "methodologies",
    "synergies", "initiatives", "outcomes", "experiences", "innovations", "transformations", "ecosystems",
    "capabilities",
});
// Fifteen lower-case plural nouns. Fifteen adjectives by fifteen nouns give 225 pairs.
static_assert(kCatchPhraseNouns.size() == 15);

// Basic colours first.
constexpr auto kColorNames = std::to_array<std::string_view>({
    "Red", "Blue", "Green", "Yellow", "Orange", "Purple", "Pink", "Brown", "Black", "White",
    "Grey", "Navy", "Maroon", "Teal", "Turquoise", "Olive", "Lime", "Gold", "Silver", "Beige",
    "Cream", "Ivory", "Crimson", "Scarlet", "Burgundy", "Claret", "Magenta", "Lilac", "Lavender", "Violet",
    "Indigo", "Mauve", "Plum", "Coral", "Salmon", "Peach", "Apricot", "Amber", "Mustard", "Khaki",
    "Sage", "Mint", "Emerald", "Racing Green", "Royal Blue", "Sky Blue", "Charcoal", "Taupe", "Periwinkle", "Slate",
});
// Two-word shades such as "Racing Green" and "Sky Blue" are single entries.
static_assert(kColorNames.size() == 50);

constexpr auto kBankNames = std::to_array<std::string_view>({
    "Barclays", "HSBC UK", "Lloyds Bank", "NatWest", "Santander UK", "Nationwide Building Society", "Halifax",
    "TSB", "Royal Bank of Scotland", "Bank of Scotland", "Metro Bank", "Virgin Money", "The Co-operative Bank",
    "Monzo", "Starling Bank", "Tesco Bank", "Handelsbanken", "Clydesdale Bank", "First Direct", "Coutts",
});
// Each entry is a full bank name, spaces and hyphens included.
static_assert(kBankNames.size() == 20);

class EnGbData final : public LocaleData {
public:
    StrList first_names() const override { return kFirstNames; }
    StrList last_names() const override { return kLastNames; }
    StrList cities() const override { return kCities; }
    StrList regions() const override { return kRegions; }
    StrList region_abbrs() const override { return kRegionAbbrs; }
    StrList street_names() const override { return kStreetNames; }
    StrList street_suffixes() const override { return kStreetSuffixes; }
    // This override is declared before address_format, unlike de_DE. Overrides bind by name, so
    // the order of declaration has no effect.
    StrList postal_code_format() const override { return kPostalCodeFormat; }
    // The optional is always engaged for this locale.
    std::optional<AddressFormat> address_format() const override { return kAddressFormat; }
    StrList phone_format() const override { return kPhoneFormat; }
    StrList company_prefixes() const override { return kCompanyPrefixes; }
    StrList company_suffixes() const override { return kCompanySuffixes; }
    StrList job_titles() const override { return kJobTitles; }
    StrList catch_phrase_adjectives() const override { return kCatchPhraseAdjectives; }
    StrList catch_phrase_nouns() const override { return kCatchPhraseNouns; }
    StrList color_names() const override { return kColorNames; }
    StrList bank_names() const override { return kBankNames; }
};

// As a constexpr object, it is constant-initialized before any dynamic initialization in other
// translation units.
constexpr EnGbData instance{};

}  // namespace

// The only name with external linkage in this translation unit. Callers see the locale through
// LocaleData's virtual calls.
const LocaleData& EN_GB_DATA = instance;

}  // namespace vantrel
