// Word lists and formats of the de_DE locale (German, Germany).
#include <array>
#include <string_view>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

// std::to_array takes the length from the initializer, so adding or removing a name changes the
// array's type, and the check below then fails until its number is updated. The list holds fifty
// male names followed by fifty female names.
constexpr auto kFirstNames = std::to_array<std::string_view>({
    "Maximilian", "Alexander", "Paul", "Leon", "Lukas", "Felix", "Jonas", "Elias", "Noah", "Luis",
    "Finn", "Ben", "Julian", "Moritz", "David", "Niklas", "Tim", "Jan", "Philipp", "Tobias",
    "Simon", "Fabian", "Florian", "Sebastian", "Christian", "Michael", "Thomas", "Andreas", "Stefan", "Markus",
    "Daniel", "Martin", "Frank", "Bernd", "Klaus", "Wolfgang", "Peter", "Matthias", "Dirk", "Uwe",
    "Torsten", "Jens", "Sven", "Oliver", "Benjamin", "Johannes", "Jakob", "Emil", "Anton", "Henry",
    "Sophie", "Marie", "Maria", "Emma", "Hannah", "Mia", "Emilia", "Lena", "Lea", "Anna",
    "Laura", "Lina", "Clara", "Johanna", "Ella", "Luisa", "Leonie", "Amelie", "Charlotte", "Greta",
    "Ida", "Frieda", "Sarah", "Julia", "Lisa", "Katharina", "Jana", "Nina", "Vanessa", "Jessica",
    "Stefanie", "Sabine", "Petra", "Monika", "Ursula", "Renate", "Andrea", "Claudia", "Susanne", "Birgit",
    "Nicole", "Melanie", "Sandra", "Christina", "Tanja", "Heike", "Martina", "Kerstin", "Katrin", "Anja",
});
// The count is fixed at compile time. Editing the list without updating this number stops the
// build.
static_assert(kFirstNames.size() == 100);

// Most frequent first.
constexpr auto kLastNames = std::to_array<std::string_view>({
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz", "Hoffmann",
    "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann",
    "Braun", "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz", "Krause", "Meier",
    "Lehmann", "Schmid", "Schulze", "Maier", "Köhler", "Herrmann", "König", "Walter", "Mayer", "Huber",
    "Kaiser", "Fuchs", "Peters", "Lang", "Scholz", "Möller", "Weiß", "Jung", "Hahn", "Schubert",
    "Vogel", "Friedrich", "Keller", "Günther", "Frank", "Berger", "Winkler", "Roth", "Beck", "Lorenz",
    "Baumann", "Franke", "Albrecht", "Schuster", "Simon", "Ludwig", "Böhm", "Winter", "Kraus", "Martin",
    "Schumacher", "Krämer", "Vogt", "Stein", "Jäger", "Otto", "Sommer", "Groß", "Seidel", "Heinrich",
    "Brandt", "Haas", "Schreiber", "Graf", "Schulte", "Dietrich", "Ziegler", "Kuhn", "Kühn", "Pohl",
    "Engel", "Horn", "Busch", "Bergmann", "Thomas", "Voigt", "Sauer", "Arnold", "Wolff", "Pfeiffer",
});
// Under a byte-for-byte comparison, "Kuhn" and "Kühn" are two distinct values, as are "Schmidt"
// and "Schmid". In a UTF-8 build each umlaut or ß takes two bytes, so "Müller" is 7 bytes for 6
// letters.
static_assert(kLastNames.size() == 100);

// Largest first.
constexpr auto kCities = std::to_array<std::string_view>({
    "Berlin", "Hamburg", "München", "Köln", "Frankfurt am Main", "Stuttgart", "Düsseldorf", "Leipzig",
    "Dortmund", "Essen", "Bremen", "Dresden", "Hannover", "Nürnberg", "Duisburg", "Bochum", "Wuppertal",
    "Bielefeld", "Bonn", "Münster", "Mannheim", "Karlsruhe", "Augsburg", "Wiesbaden", "Mönchengladbach",
    "Gelsenkirchen", "Aachen", "Braunschweig", "Kiel", "Chemnitz", "Halle (Saale)", "Magdeburg",
    "Freiburg im Breisgau", "Krefeld", "Mainz", "Lübeck", "Erfurt", "Oberhausen", "Rostock", "Kassel",
    "Hagen", "Potsdam", "Saarbrücken", "Hamm", "Ludwigshafen am Rhein", "Oldenburg", "Osnabrück",
    "Leverkusen", "Heidelberg", "Darmstadt",
});
// "Berlin", "Hamburg" and "Bremen" appear both here and among the states. Nothing in these lists
// ties a city to a state.
static_assert(kCities.size() == 50);

// The sixteen federal states; the abbreviations below follow the same order.
constexpr auto kRegions = std::to_array<std::string_view>({
    "Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg", "Hessen",
    "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen", "Rheinland-Pfalz", "Saarland",
    "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein", "Thüringen",
});
// Index i here and index i of the abbreviation list name the same state. For example, 0 pairs
// "Baden-Württemberg" with "BW" and 15 pairs "Thüringen" with "TH". Reordering one list without
// the other mismatches every pair after the change.
static_assert(kRegions.size() == 16);

// Two-letter codes, in the same order as the states above.
constexpr auto kRegionAbbrs = std::to_array<std::string_view>({
    "BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI", "NW", "RP", "SL", "SN", "ST", "SH", "TH",
});
// Only the count is checked, not the pairing. A new state needs its code inserted at the same
// index.
static_assert(kRegionAbbrs.size() == 16);

// Joined to the suffix without a space: "Haupt" + "straße".
constexpr auto kStreetNames = std::to_array<std::string_view>({
    "Haupt", "Bahnhof", "Schiller", "Goethe", "Linden", "Kirch", "Garten", "Schul", "Berg", "Wald",
    "Feld", "Wiesen", "Birken", "Eichen", "Buchen", "Tannen", "Ahorn", "Rosen", "Blumen", "Sonnen",
    "Mühlen", "Brunnen", "Markt", "Post", "Park", "Friedhof", "Dorf", "Sport", "Industrie", "Mozart",
    "Beethoven", "Lessing", "Heine", "Kant", "Luther", "Bismarck", "Kaiser", "Amsel", "Drossel", "Lerchen",
    "Finken", "Mittel", "Tal", "Hafen", "Burg", "Schloss", "Kloster", "Brücken", "Rathaus", "Dom",
});
// Fifty stems and fifteen suffixes give 750 stem and suffix pairs. For example, "Goethe" + "weg"
// gives "Goetheweg".
static_assert(kStreetNames.size() == 50);

// The suffixes are lower case because each is appended directly onto a stem.
constexpr auto kStreetSuffixes = std::to_array<std::string_view>({
    "straße", "weg", "allee", "platz", "gasse", "ring", "damm", "ufer", "promenade", "chaussee",
    "pfad", "steig", "hof", "anger", "zeile",
});
static_assert(kStreetSuffixes.size() == 15);

// Three-digit area codes start with 2-9 (the trunk 0 never meets another 0, which would dial
// abroad); the two-digit ones with eight-digit subscriber numbers are Berlin's and Hamburg's.
// Postal codes run from 01 to 99 in their first two digits: "<01-99>" is one draw of that number.
constexpr auto kPostalCodeFormat = std::to_array<std::string_view>({"<01-99>###"});
// With a single pattern, every postal code takes this form: one draw in 01-99, then three digits.
static_assert(kPostalCodeFormat.size() == 1);

// Two families of number, each in an international "+49" form and a national "0" form. The first
// is a three-digit area code with a seven-digit number, e.g. "0521 1234567". The second is the
// two-digit code 30 or 40 with eight digits, e.g. "+49 30 12345678". In the "+49" forms the
// leading 0 is dropped.
constexpr auto kPhoneFormat = std::to_array<std::string_view>({
    "+49 [2-9]## #######", "0[2-9]## #######", "+49 [34]0 ########", "0[34]0 ########",
});
static_assert(kPhoneFormat.size() == 4);

// The template puts {street} on one line and "{postal} {city}" on the next. Its second field is an
// empty string, where en_GB and en_US give a single space. Both flags are false, where those
// locales set the first flag to true.
constexpr AddressFormat kAddressFormat{"{street}\n{postal} {city}", "", false, false};

// The first ten entries repeat the ten most frequent surnames above, in the same order. Regional
// and generic stems follow.
constexpr auto kCompanyPrefixes = std::to_array<std::string_view>({
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz", "Hoffmann",
    "Nord", "Süd", "West", "Ost", "Rhein", "Alpen", "Hansa", "Deutsche", "Euro", "Global",
    "Inter", "Daten", "Energie", "Tech", "Digital",
});
static_assert(kCompanyPrefixes.size() == 25);

// Legal forms come first, then generic business words. Multi-word forms such as "GmbH & Co. KG"
// are single entries.
constexpr auto kCompanySuffixes = std::to_array<std::string_view>({
    "GmbH", "AG", "KG", "OHG", "e.K.", "& Co. KG", "GmbH & Co. KG", "UG", "mbH", "SE",
    "Holding", "Group", "Gruppe", "Werke", "Industrie", "Technik", "Elektronik", "Systeme", "Solutions", "Services",
});
static_assert(kCompanySuffixes.size() == 20);

constexpr auto kJobTitles = std::to_array<std::string_view>({
    "Softwareentwickler", "Projektmanager", "Geschäftsführer", "Vertriebsleiter", "Marketingmanager",
    "Finanzanalyst", "Personalleiter", "Betriebsleiter", "Produktmanager", "IT-Berater",
    "Systemadministrator", "Qualitätsmanager", "Einkaufsleiter", "Logistikleiter", "Kundenberater",
    "Teamleiter", "Abteilungsleiter", "Sachbearbeiter", "Ingenieur", "Techniker",
});
static_assert(kJobTitles.size() == 20);

// The adjectives carry the -e ending used before a plural noun without an article, e.g.
// "Innovative Lösungen".
constexpr auto kCatchPhraseAdjectives = std::to_array<std::string_view>({
    "Innovative", "Dynamische", "Nachhaltige", "Integrierte", "Strategische", "Moderne", "Effiziente",
    "Flexible", "Professionelle", "Hochwertige", "Zuverlässige", "Maßgeschneiderte", "Ganzheitliche",
    "Zukunftsorientierte", "Kundenorientierte",
});
static_assert(kCatchPhraseAdjectives.size() == 15);

constexpr auto kCatchPhraseNouns = std::to_array<std::string_view>({
    "Lösungen", "Dienstleistungen", "Produkte", "Systeme", "Konzepte", "Strategien", "Technologien",
    "Innovationen", "Partnerschaften", "Qualität", "Service", "Beratung", "Kompetenz", "Expertise", "Erfahrung",
});
static_assert(kCatchPhraseNouns.size() == 15);

// Basic colours first.
constexpr auto kColorNames = std::to_array<std::string_view>({
    "Rot", "Blau", "Grün", "Gelb", "Orange", "Lila", "Rosa", "Braun", "Schwarz", "Weiß",
    "Grau", "Violett", "Türkis", "Beige", "Silber", "Gold", "Bronze", "Kupfer", "Magenta", "Cyan",
    "Ocker", "Oliv", "Marineblau", "Himmelblau", "Hellblau", "Dunkelblau", "Königsblau", "Petrol", "Mint", "Smaragdgrün",
    "Dunkelgrün", "Hellgrün", "Zitronengelb", "Senfgelb", "Karminrot", "Weinrot", "Kirschrot", "Purpur", "Flieder", "Lavendel",
    "Pfirsich", "Lachs", "Koralle", "Aprikose", "Elfenbein", "Creme", "Anthrazit", "Sand", "Champagner", "Bordeaux",
});
// Compound shades such as "Marineblau" are single words, so no entry contains a space.
static_assert(kColorNames.size() == 50);

// Each entry is a whole name. Spaces, hyphens and digits are kept as written, e.g. "N26".
constexpr auto kBankNames = std::to_array<std::string_view>({
    "Deutsche Bank", "Commerzbank", "DZ Bank", "KfW", "HypoVereinsbank", "Landesbank Baden-Württemberg",
    "BayernLB", "Helaba", "Norddeutsche Landesbank", "ING Deutschland", "Postbank", "Hamburger Sparkasse",
    "Sparkasse KölnBonn", "Targobank", "Deutsche Apotheker- und Ärztebank", "GLS Bank", "N26", "Comdirect",
    "Consorsbank", "DKB",
});
static_assert(kBankNames.size() == 20);

// The class holds no state. Each override returns one of the constant arrays above as a StrList,
// and both the arrays and the literals they point to have static storage duration, so they stay
// alive for the whole run.
class DeDEData final : public LocaleData {
public:
    StrList first_names() const override { return kFirstNames; }
    StrList last_names() const override { return kLastNames; }
    StrList cities() const override { return kCities; }
    StrList regions() const override { return kRegions; }
    StrList region_abbrs() const override { return kRegionAbbrs; }
    StrList street_names() const override { return kStreetNames; }
    StrList street_suffixes() const override { return kStreetSuffixes; }
    // The optional is always engaged here, because this locale supplies an address format.
    std::optional<AddressFormat> address_format() const override { return kAddressFormat; }
    StrList postal_code_format() const override { return kPostalCodeFormat; }
    StrList phone_format() const override { return kPhoneFormat; }
    StrList company_prefixes() const override { return kCompanyPrefixes; }
    StrList company_suffixes() const override { return kCompanySuffixes; }
    StrList job_titles() const override { return kJobTitles; }
    StrList catch_phrase_adjectives() const override { return kCatchPhraseAdjectives; }
    StrList catch_phrase_nouns() const override { return kCatchPhraseNouns; }
    StrList color_names() const override { return kColorNames; }
    StrList bank_names() const override { return kBankNames; }
};

// As a constexpr object, it is constant-initialized before any dynamic initialization runs in
// other translation units.
constexpr DeDEData instance{};

}  // namespace

// The class and arrays sit in an unnamed namespace. Other translation units reach this locale only
// through this LocaleData reference and its virtual calls.
const LocaleData& DE_DE_DATA = instance;

}  // namespace vantrel
