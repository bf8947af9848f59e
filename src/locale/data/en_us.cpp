// Word lists and formats of the en_US locale (English, United States).
#include <array>
#include <string_view>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

// The list holds one hundred male names followed by ninety-nine female names. The array length
// comes from the initializer, and the check below fixes it at 199.
constexpr auto kFirstNames = std::to_array<std::string_view>({
    "James", "Robert", "John", "Michael", "David", "William", "Richard", "Joseph", "Thomas", "Christopher",
    "Charles", "Daniel", "Matthew", "Anthony", "Mark", "Donald", "Steven", "Andrew", "Paul", "Joshua",
    "Kenneth", "Kevin", "Brian", "George", "Timothy", "Ronald", "Jason", "Edward", "Jeffrey", "Ryan",
    "Jacob", "Gary", "Nicholas", "Eric", "Jonathan", "Stephen", "Larry", "Justin", "Scott", "Brandon",
    "Benjamin", "Samuel", "Gregory", "Alexander", "Patrick", "Frank", "Raymond", "Jack", "Dennis", "Jerry",
    "Tyler", "Aaron", "Jose", "Adam", "Nathan", "Henry", "Zachary", "Douglas", "Peter", "Kyle",
    "Noah", "Ethan", "Jeremy", "Walter", "Christian", "Keith", "Roger", "Terry", "Austin", "Sean",
    "Gerald", "Carl", "Harold", "Dylan", "Arthur", "Lawrence", "Jordan", "Jesse", "Bryan", "Billy",
    "Bruce", "Gabriel", "Joe", "Logan", "Alan", "Juan", "Albert", "Willie", "Elijah", "Wayne",
    "Randy", "Vincent", "Mason", "Roy", "Ralph", "Bobby", "Russell", "Bradley", "Philip", "Eugene",
    "Mary", "Patricia", "Jennifer", "Linda", "Elizabeth", "Barbara", "Susan", "Jessica", "Sarah", "Karen",
    "Lisa", "Nancy", "Betty", "Sandra", "Margaret", "Ashley", "Kimberly", "Emily", "Donna", "Michelle",
    "Carol", "Amanda", "Melissa", "Deborah", "Stephanie", "Dorothy", "Rebecca", "Sharon", "Laura", "Cynthia",
    "Amy", "Kathleen", "Angela", "Shirley", "Brenda", "Emma", "Anna", "Pamela", "Nicole", "Samantha",
    "Katherine", "Christine", "Helen", "Debra", "Rachel", "Carolyn", "Janet", "Maria", "Catherine", "Heather",
    "Diane", "Olivia", "Julie", "Joyce", "Victoria", "Ruth", "Virginia", "Lauren", "Kelly", "Christina",
    "Joan", "Evelyn", "Judith", "Andrea", "Hannah", "Megan", "Cheryl", "Jacqueline", "Martha", "Madison",
    "Teresa", "Gloria", "Sara", "Janice", "Ann", "Kathryn", "Abigail", "Sophia", "Frances", "Jean",
    "Alice", "Judy", "Isabella", "Julia", "Grace", "Amber", "Denise", "Danielle", "Marilyn", "Beverly",
    "Charlotte", "Natalie", "Theresa", "Diana", "Brittany", "Doris", "Kayla", "Alexis", "Lori",
});
// Any edit to the name list must update this number, or the build stops.
static_assert(kFirstNames.size() == 199);

// Most frequent first.
constexpr auto kLastNames = std::to_array<std::string_view>({
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez", "Martinez",
    "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "Martin",
    "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez", "Clark", "Ramirez", "Lewis", "Robinson",
    "Walker", "Young", "Allen", "King", "Wright", "Scott", "Torres", "Nguyen", "Hill", "Flores",
    "Green", "Adams", "Nelson", "Baker", "Hall", "Rivera", "Campbell", "Mitchell", "Carter", "Roberts",
    "Gomez", "Phillips", "Evans", "Turner", "Diaz", "Parker", "Cruz", "Edwards", "Collins", "Reyes",
    "Stewart", "Morris", "Morales", "Murphy", "Cook", "Rogers", "Gutierrez", "Ortiz", "Morgan", "Cooper",
    "Peterson", "Bailey", "Reed", "Kelly", "Howard", "Ramos", "Kim", "Cox", "Ward", "Richardson",
    "Watson", "Brooks", "Chavez", "Wood", "James", "Bennett", "Gray", "Mendoza", "Ruiz", "Hughes",
    "Price", "Alvarez", "Castillo", "Sanders", "Patel", "Myers", "Long", "Ross", "Foster", "Jimenez",
    "Powell", "Jenkins", "Perry", "Russell", "Sullivan", "Bell", "Coleman", "Butler", "Henderson", "Barnes",
    "Gonzales", "Fisher", "Vasquez", "Simmons", "Romero", "Jordan", "Patterson", "Alexander", "Hamilton", "Graham",
    "Reynolds", "Griffin", "Wallace", "Moreno", "West", "Cole", "Hayes", "Bryant", "Herrera", "Gibson",
    "Ellis", "Tran", "Medina", "Aguilar", "Stevens", "Murray", "Ford", "Castro", "Marshall", "Owens",
    "Harrison", "Fernandez", "McDonald", "Woods", "Washington", "Kennedy", "Wells", "Vargas", "Henry", "Chen",
    "Freeman", "Webb", "Tucker", "Guzman", "Burns", "Crawford", "Olson", "Simpson", "Porter", "Hunter",
    "Gordon", "Mendez", "Silva", "Shaw", "Snyder", "Mason", "Perkins", "Hudson",
});
// The byte-for-byte distinct spellings "Gonzalez" and "Gonzales" are both present. "Charlotte",
// "Madison" and "Washington" appear in other lists too, but each list is independent.
static_assert(kLastNames.size() == 168);

// Largest first.
constexpr auto kCities = std::to_array<std::string_view>({
    "New York", "Los Angeles", "Chicago", "Houston", "Phoenix", "Philadelphia", "San Antonio", "San Diego",
    "Dallas", "San Jose", "Austin", "Jacksonville", "Fort Worth", "Columbus", "Indianapolis", "Charlotte",
    "San Francisco", "Seattle", "Denver", "Washington", "Nashville", "Oklahoma City", "El Paso", "Boston",
    "Portland", "Las Vegas", "Detroit", "Memphis", "Louisville", "Baltimore", "Milwaukee", "Albuquerque",
    "Tucson", "Fresno", "Sacramento", "Kansas City", "Mesa", "Atlanta", "Omaha", "Colorado Springs",
    "Raleigh", "Long Beach", "Virginia Beach", "Miami", "Oakland", "Minneapolis", "Tulsa", "Bakersfield",
    "Wichita", "Arlington", "Aurora", "Tampa", "New Orleans", "Cleveland", "Honolulu", "Anaheim",
    "Lexington", "Stockton", "Corpus Christi", "Henderson", "Riverside", "Newark", "St. Paul", "Santa Ana",
    "Cincinnati", "Irvine", "Orlando", "Pittsburgh", "St. Louis", "Greensboro", "Jersey City", "Anchorage",
    "Lincoln", "Plano", "Durham", "Buffalo", "Chandler", "Chula Vista", "Toledo", "Madison",
    "Gilbert", "Reno", "Fort Wayne", "North Las Vegas", "St. Petersburg", "Lubbock", "Irving", "Laredo",
    "Winston-Salem", "Chesapeake", "Glendale", "Garland", "Scottsdale", "Norfolk", "Spokane", "Fremont",
    "Baton Rouge", "Richmond", "Boise", "San Bernardino",
});
// Periods and hyphens are part of names such as "St. Paul" and "Winston-Salem". Nothing ties a
// city to a state entry.
static_assert(kCities.size() == 100);

// The fifty states in alphabetical order; the abbreviations below follow the same order.
constexpr auto kRegions = std::to_array<std::string_view>({
    "Alabama", "Alaska", "Arizona", "Arkansas", "California", "Colorado", "Connecticut", "Delaware",
    "Florida", "Georgia", "Hawaii", "Idaho", "Illinois", "Indiana", "Iowa", "Kansas", "Kentucky",
    "Louisiana", "Maine", "Maryland", "Massachusetts", "Michigan", "Minnesota", "Mississippi", "Missouri",
    "Montana", "Nebraska", "Nevada", "New Hampshire", "New Jersey", "New Mexico", "New York",
    "North Carolina", "North Dakota", "Ohio", "Oklahoma", "Oregon", "Pennsylvania", "Rhode Island",
    "South Carolina", "South Dakota", "Tennessee", "Texas", "Utah", "Vermont", "Virginia", "Washington",
    "West Virginia", "Wisconsin", "Wyoming",
});
// The list has fifty entries with no district or territory, so every region drawn is a state.
static_assert(kRegions.size() == 50);

// The codes follow state order rather than code order. For example, Indiana "IN" at 13 comes
// before Iowa "IA" at 14, and 49 pairs "Wyoming" with "WY".
constexpr auto kRegionAbbrs = std::to_array<std::string_view>({
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY",
});
// Only the count of 50 is checked, not the pairing by index.
static_assert(kRegionAbbrs.size() == 50);

constexpr auto kStreetNames = std::to_array<std::string_view>({
    "Main", "Oak", "Maple", "Cedar", "Pine", "Elm", "Walnut", "Chestnut", "Spruce", "Birch",
    "Willow", "Hickory", "Magnolia", "Dogwood", "Poplar", "Sycamore", "Aspen", "Cherry", "Laurel", "Juniper",
    "Holly", "Cypress", "Washington", "Lincoln", "Jefferson", "Madison", "Franklin", "Adams", "Jackson", "Monroe",
    "Lake", "Hill", "Park", "Sunset", "Church", "Spring", "River", "Highland", "Meadow", "Forest",
    "Ridge", "Valley", "Lakeview", "Hillside", "Fairview", "Riverside", "Brookside", "Creek", "Mill", "Market",
    "Center", "Union", "Liberty", "Independence", "Broad", "Front", "High", "Water", "Bridge", "School",
    "College", "Grove", "Garden", "Orchard", "Prospect", "Pleasant", "Summit", "Woodland", "Railroad", "Green",
    "First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth", "Tenth",
    "North", "South", "East", "West", "Central", "Academy", "Heritage", "Country Club", "Harbor", "Bay",
    "Canyon", "Meadowbrook", "Cottonwood", "Briarwood", "Shady", "Windsor", "Colonial", "Circle", "Square",
});
// The 99 stems include the ordinals "First" through "Tenth" and the two-word "Country Club". With
// seventeen suffixes, that gives 1683 stem and suffix pairs.
static_assert(kStreetNames.size() == 99);

constexpr auto kStreetSuffixes = std::to_array<std::string_view>({
    "Street", "Avenue", "Boulevard", "Drive", "Lane", "Road", "Way", "Place", "Court", "Circle",
    "Trail", "Terrace", "Path", "Parkway", "Highway", "Alley", "Loop",
});
// Each suffix is a whole word.
static_assert(kStreetSuffixes.size() == 17);

constexpr auto kPostalCodeFormat = std::to_array<std::string_view>({"#####", "#####-####"});
// Five digits, or the nine-digit "ZIP+4" form, e.g. "02139" and "02139-4307". "#" allows a leading
// 0, so these codes must stay text and never be stored as numbers.
static_assert(kPostalCodeFormat.size() == 2);

// Area and exchange codes start with 2-9; area codes with a 9 in the middle are held in reserve.
// "[...]" draws one character of the set (see the table patterns of the pattern filler).
constexpr auto kPhoneFormat = std::to_array<std::string_view>({
    "([2-9][0-8]#) [2-9]##-####", "[2-9][0-8]#-[2-9]##-####", "+1 ([2-9][0-8]#) [2-9]##-####",
});
// The three patterns trace to "(415) 555-0132", "415-555-0132" and "+1 (415) 555-0132". Each holds
// ten digits: three for the area code, three for the exchange and four for the line.
static_assert(kPhoneFormat.size() == 3);

// A single line, with the state given as its two-letter code through {region_abbr} rather than the
// full name used by en_GB. The separator field is a single space and the first flag is true, as in
// en_GB.
constexpr AddressFormat kAddressFormat{"{street}, {city}, {region_abbr} {postal}", " ", true, false};

constexpr auto kCompanyPrefixes = std::to_array<std::string_view>({
    "Alpha", "Beta", "Delta", "Omega", "Apex", "Summit", "Pinnacle", "Vertex", "Zenith", "Prime",
    "Global", "United", "National", "American", "Pacific", "Atlantic", "Continental", "Premier", "Elite", "Superior",
    "Advanced", "Dynamic", "Strategic", "Integrated", "Digital", "Smart", "Quantum", "Fusion", "Nexus", "Vector",
    "Vanguard", "Frontier", "Horizon", "Pioneer", "Liberty", "Eagle", "Falcon", "Phoenix", "Titan", "Atlas",
    "Keystone", "Cornerstone", "Silverline", "Bluewater", "Redwood", "Granite", "Northern", "Southern", "Eastern", "Western",
});
// None of the fifty prefixes is a surname, unlike the de_DE and en_GB lists. The last four are
// compass words.
static_assert(kCompanyPrefixes.size() == 50);

constexpr auto kCompanySuffixes = std::to_array<std::string_view>({
    "Inc", "LLC", "Corp", "Ltd", "Co", "Group", "Holdings", "Partners", "Associates", "Solutions",
    "Services", "Systems", "Technologies", "Industries", "Enterprises", "Consulting", "Ventures", "Labs", "Works", "Studio",
});
// Abbreviations carry no trailing period, e.g. "Inc" and "Corp".
static_assert(kCompanySuffixes.size() == 20);

constexpr auto kJobTitles = std::to_array<std::string_view>({
    "Software Engineer", "Senior Software Engineer", "Staff Engineer", "Principal Engineer",
    "Engineering Manager", "Director of Engineering", "VP of Engineering", "Chief Technology Officer",
    "Frontend Developer", "Backend Developer", "Full Stack Developer", "Mobile Developer",
    "DevOps Engineer", "Site Reliability Engineer", "Cloud Architect", "Solutions Architect",
    "Data Engineer", "Data Scientist", "Data Analyst", "Machine Learning Engineer",
    "Security Engineer", "QA Engineer", "Test Automation Engineer", "Database Administrator",
    "Systems Administrator", "Network Engineer", "IT Manager", "Product Manager",
    "Senior Product Manager", "Product Owner", "Program Manager", "Project Manager",
    "Scrum Master", "UX Designer", "UI Designer", "Product Designer",
    "Technical Writer", "Business Analyst", "Marketing Manager", "Content Strategist",
    "SEO Specialist", "Sales Representative", "Account Executive", "Account Manager",
    "Sales Manager", "Financial Analyst", "Accountant", "Chief Financial Officer",
    "Chief Executive Officer", "Operations Manager", "HR Manager", "Recruiter",
    "Office Manager", "Customer Success Manager", "Support Engineer",
});
// Seniority variants such as "Software Engineer" and "Senior Software Engineer" are separate
// entries.
static_assert(kJobTitles.size() == 55);

// Alphabetical.
constexpr auto kCatchPhraseAdjectives = std::to_array<std::string_view>({
    "Adaptive", "Advanced", "Automated", "Balanced", "Bold", "Centralized", "Collaborative", "Compatible",
    "Comprehensive", "Configurable", "Connected", "Customizable", "Decentralized", "Dependable", "Digital",
    "Distributed", "Diverse", "Dynamic", "Efficient", "Elegant", "Empowered", "Enhanced", "Ergonomic",
    "Essential", "Expanded", "Extensible", "Flexible", "Focused", "Forward-thinking", "Fundamental",
    "Global", "Holistic", "Horizontal", "Inclusive", "Innovative", "Integrated", "Intelligent",
    "Interactive", "Intuitive", "Lean", "Managed", "Modular", "Networked", "Open", "Optimized", "Organic",
    "Persistent", "Powerful", "Proactive", "Progressive", "Reliable", "Resilient", "Responsive", "Robust",
    "Scalable", "Seamless", "Secure", "Smart", "Streamlined", "Sustainable", "Synchronized", "Synergistic",
    "Tailored", "Transparent", "Unified", "Universal", "Upgradable", "User-centric", "User-friendly",
    "Versatile", "Virtual", "Visionary",
});
// There are 72 adjectives in alphabetical order. Hyphenated forms such as "User-centric" are
// single entries.
static_assert(kCatchPhraseAdjectives.size() == 72);

// Alphabetical.
constexpr auto kCatchPhraseNouns = std::to_array<std::string_view>({
    "ability", "access", "adapter", "agility", "algorithm", "alignment", "alliance", "analytics",
    "application", "approach", "architecture", "archive", "asset", "automation", "backbone", "bandwidth",
    "benchmark", "blueprint", "capability", "capacity", "challenge", "channel", "circuit", "collaboration",
    "commitment", "community", "complexity", "concept", "connectivity", "core", "culture", "dashboard",
    "database", "deliverable", "deployment", "ecosystem", "efficiency", "encryption", "engagement", "engine",
    "expertise", "firmware", "flexibility", "forecast", "framework", "function", "governance", "groupware",
    "hardware", "hierarchy", "hub", "implementation", "infrastructure", "initiative", "innovation", "insight",
    "installation", "integration", "interface", "intranet", "knowledge base", "leverage", "lifecycle",
    "logistics", "marketplace", "matrix", "methodology", "metrics", "middleware", "migration", "model",
    "network", "orchestration", "paradigm", "partnership", "pipeline", "platform", "policy", "portal",
    "portfolio", "process", "productivity", "protocol", "resource", "roadmap", "service", "software",
    "solution", "strategy", "structure", "superstructure", "support", "synergy", "system", "throughput",
    "toolset", "transformation", "website", "workforce",
});
// There are 99 lower-case nouns in alphabetical order. "knowledge base" is the only two-word
// entry, so a phrase built from these lists can hold a space inside the noun.
static_assert(kCatchPhraseNouns.size() == 99);

// Basic colours first.
constexpr auto kColorNames = std::to_array<std::string_view>({
    "Red", "Green", "Blue", "Yellow", "Orange", "Purple", "Pink", "Brown", "Black", "White",
    "Gray", "Cyan", "Magenta", "Maroon", "Navy", "Olive", "Teal", "Lime", "Aqua", "Silver",
    "Gold", "Beige", "Ivory", "Coral", "Salmon", "Crimson", "Scarlet", "Burgundy", "Indigo", "Violet",
    "Lavender", "Lilac", "Plum", "Mauve", "Turquoise", "Azure", "Cobalt", "Sapphire", "Cerulean", "Emerald",
    "Jade", "Mint", "Sage", "Chartreuse", "Khaki", "Tan", "Taupe", "Chocolate", "Mahogany", "Chestnut",
    "Rust", "Copper", "Bronze", "Amber", "Mustard", "Lemon", "Peach", "Apricot", "Tangerine", "Vermilion",
    "Ruby", "Cherry", "Raspberry", "Rose", "Fuchsia", "Orchid", "Amethyst", "Periwinkle", "Cornflower", "Sky Blue",
    "Baby Blue", "Powder Blue", "Steel Blue", "Royal Blue", "Midnight Blue", "Slate", "Charcoal", "Ash", "Pearl", "Cream",
    "Eggshell", "Linen", "Snow", "Ebony", "Onyx", "Jet", "Sand", "Sepia", "Umber", "Sienna",
    "Ochre", "Fawn", "Cinnamon", "Caramel", "Coffee", "Mocha", "Espresso", "Honey", "Butterscotch", "Saffron",
    "Canary", "Flax", "Wheat", "Straw", "Buff", "Forest Green", "Hunter Green", "Sea Green", "Seafoam", "Pine",
    "Moss", "Fern", "Shamrock", "Kelly Green", "Pistachio", "Avocado", "Celadon", "Aquamarine", "Denim", "Ultramarine",
    "Prussian Blue", "Lapis", "Cerise", "Carmine", "Cardinal", "Claret", "Wine", "Oxblood", "Garnet", "Brick",
    "Blush", "Flamingo", "Bubblegum", "Watermelon", "Melon", "Papaya", "Mango", "Pumpkin", "Persimmon", "Marigold",
    "Sunflower", "Buttercup", "Daffodil", "Dandelion",
});
// There are 144 colours. Two-word shades such as "Midnight Blue" and "Kelly Green" are single
// entries.
static_assert(kColorNames.size() == 144);

constexpr auto kBankNames = std::to_array<std::string_view>({
    "JPMorgan Chase", "Bank of America", "Wells Fargo", "Citibank", "U.S. Bank", "PNC Bank", "Truist Bank",
    "Goldman Sachs Bank USA", "Capital One", "TD Bank", "BNY Mellon", "State Street Bank", "Citizens Bank",
    "Fifth Third Bank", "First Citizens Bank", "M&T Bank", "Huntington National Bank", "KeyBank",
    "Ally Bank", "Regions Bank", "Morgan Stanley Bank", "Charles Schwab Bank", "Discover Bank",
    "American Express Bank", "USAA Federal Savings Bank",
});
// Periods and ampersands belong to the names, as in "U.S. Bank" and "M&T Bank".
static_assert(kBankNames.size() == 25);

// The class holds no state. Each override returns one of the constant arrays above, and they and
// their literals have static storage duration.
class EnUsData final : public LocaleData {
public:
    StrList first_names() const override { return kFirstNames; }
    StrList last_names() const override { return kLastNames; }
    StrList cities() const override { return kCities; }
    StrList regions() const override { return kRegions; }
    StrList region_abbrs() const override { return kRegionAbbrs; }
    StrList street_names() const override { return kStreetNames; }
    StrList street_suffixes() const override { return kStreetSuffixes; }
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

// As a constexpr object, it is constant-initialized, so it exists before any dynamic
// initialization in other translation units.
constexpr EnUsData instance{};

}  // namespace

// The class and arrays sit in an unnamed namespace, so this reference is the only way other
// translation units reach this locale's data.
const LocaleData& EN_US_DATA = instance;

}  // namespace vantrel
