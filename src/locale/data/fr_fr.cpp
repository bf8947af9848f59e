// Word lists and formats of the fr_FR locale (French, France).
#include <array>
#include <string_view>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

constexpr auto kFirstNames = std::to_array<std::string_view>({
    "Gabriel", "Louis", "Raphaël", "Jules", "Adam", "Lucas", "Léo", "Hugo", "Arthur", "Nathan",
    "Ethan", "Paul", "Tom", "Théo", "Noah", "Maël", "Sacha", "Mathis", "Nolan", "Victor",
    "Martin", "Antoine", "Thomas", "Nicolas", "Julien", "Maxime", "Alexandre", "Pierre", "Guillaume", "Romain",
    "Baptiste", "Clément", "Quentin", "Florian", "Kévin", "Jérôme", "Sébastien", "Stéphane", "Olivier", "Philippe",
    "Laurent", "Christophe", "Frédéric", "Éric", "François", "Jean", "Michel", "Patrick", "Alain", "Bernard",
    "Jade", "Louise", "Emma", "Alice", "Ambre", "Lina", "Rose", "Chloé", "Mia", "Léa",
    "Anna", "Mila", "Julia", "Inès", "Léna", "Manon", "Camille", "Sarah", "Zoé", "Lucie",
    "Juliette", "Margaux", "Pauline", "Marine", "Laura", "Julie", "Céline", "Aurélie", "Émilie", "Sophie",
    "Nathalie", "Isabelle", "Sandrine", "Valérie", "Christine", "Catherine", "Anne", "Marie", "Élise", "Charlotte",
    "Clémence", "Océane", "Justine", "Mélanie", "Élodie", "Audrey", "Caroline", "Agathe", "Marion", "Mathilde",
});
// The 100 matches kRomanizedFirstNames exactly, which the pairing by index below relies on.
static_assert(kFirstNames.size() == 100);

// The first names above in the same order, accents and cedillas removed.
constexpr auto kRomanizedFirstNames = std::to_array<std::string_view>({
    "Gabriel", "Louis", "Raphael", "Jules", "Adam", "Lucas", "Leo", "Hugo", "Arthur", "Nathan",
    "Ethan", "Paul", "Tom", "Theo", "Noah", "Mael", "Sacha", "Mathis", "Nolan", "Victor",
    "Martin", "Antoine", "Thomas", "Nicolas", "Julien", "Maxime", "Alexandre", "Pierre", "Guillaume", "Romain",
    "Baptiste", "Clement", "Quentin", "Florian", "Kevin", "Jerome", "Sebastien", "Stephane", "Olivier", "Philippe",
    "Laurent", "Christophe", "Frederic", "Eric", "Francois", "Jean", "Michel", "Patrick", "Alain", "Bernard",
    "Jade", "Louise", "Emma", "Alice", "Ambre", "Lina", "Rose", "Chloe", "Mia", "Lea",
    "Anna", "Mila", "Julia", "Ines", "Lena", "Manon", "Camille", "Sarah", "Zoe", "Lucie",
    "Juliette", "Margaux", "Pauline", "Marine", "Laura", "Julie", "Celine", "Aurelie", "Emilie", "Sophie",
    "Nathalie", "Isabelle", "Sandrine", "Valerie", "Christine", "Catherine", "Anne", "Marie", "Elise", "Charlotte",
    "Clemence", "Oceane", "Justine", "Melanie", "Elodie", "Audrey", "Caroline", "Agathe", "Marion", "Mathilde",
});
// Unlike es_ES, this list has as many entries as kFirstNames and matches it at every index. Index
// 2 "Raphaël" gives "Raphael", and index 44 "François" gives "Francois". Both lists must be edited
// together to keep every pair aligned.
static_assert(kRomanizedFirstNames.size() == 100);

// Most frequent first.
constexpr auto kLastNames = std::to_array<std::string_view>({
    "Martin", "Bernard", "Thomas", "Petit", "Robert", "Richard", "Durand", "Dubois", "Moreau", "Laurent",
    "Simon", "Michel", "Lefebvre", "Leroy", "Roux", "David", "Bertrand", "Morel", "Fournier", "Girard",
    "Bonnet", "Dupont", "Lambert", "Fontaine", "Rousseau", "Vincent", "Muller", "Lefèvre", "Faure", "André",
    "Mercier", "Blanc", "Guérin", "Boyer", "Garnier", "Chevalier", "François", "Legrand", "Gauthier", "Garcia",
    "Perrin", "Robin", "Clément", "Morin", "Nicolas", "Henry", "Roussel", "Mathieu", "Gautier", "Masson",
    "Marchand", "Duval", "Denis", "Dumont", "Marie", "Lemaire", "Noël", "Meyer", "Dufour", "Meunier",
    "Brun", "Blanchard", "Giraud", "Joly", "Rivière", "Lucas", "Brunet", "Gaillard", "Barbier", "Arnaud",
    "Martinez", "Gérard", "Roche", "Renard", "Schmitt", "Roy", "Leroux", "Colin", "Vidal", "Caron",
    "Picard", "Roger", "Fabre", "Aubert", "Lemoine", "Renaud", "Dumas", "Lacroix", "Olivier", "Philippe",
    "Bourgeois", "Pierre", "Benoît", "Rey", "Leclerc", "Payet", "Rolland", "Leclercq", "Guillaume",
});
// All 99 entries are distinct. Close spellings such as "Lefebvre" and "Lefèvre", "Leclerc" and
// "Leclercq", or "Gauthier" and "Gautier" are separate names. Several, such as "Martin", "Lucas"
// and "Olivier", also appear in kFirstNames.
static_assert(kLastNames.size() == 99);

// Largest first.
constexpr auto kCities = std::to_array<std::string_view>({
    "Paris", "Marseille", "Lyon", "Toulouse", "Nice", "Nantes", "Montpellier", "Strasbourg", "Bordeaux",
    "Lille", "Rennes", "Toulon", "Reims", "Saint-Étienne", "Le Havre", "Villeurbanne", "Dijon", "Grenoble",
    "Angers", "Nîmes", "Saint-Denis", "Aix-en-Provence", "Clermont-Ferrand", "Le Mans", "Brest", "Tours",
    "Amiens", "Annecy", "Limoges", "Metz", "Perpignan", "Boulogne-Billancourt", "Besançon", "Orléans",
    "Rouen", "Montreuil", "Argenteuil", "Mulhouse", "Caen", "Nancy", "Saint-Paul", "Roubaix", "Tourcoing",
    "Nanterre", "Vitry-sur-Seine", "Créteil", "Avignon", "Poitiers", "Calais", "La Rochelle",
});
// Hyphenated and accented names ("Saint-Étienne", "Aix-en-Provence") are kept whole as one entry
// each.
static_assert(kCities.size() == 50);

// The thirteen metropolitan and five overseas regions; the abbreviations below follow the same order.
constexpr auto kRegions = std::to_array<std::string_view>({
    "Auvergne-Rhône-Alpes", "Bourgogne-Franche-Comté", "Bretagne", "Centre-Val de Loire", "Corse",
    "Grand Est", "Hauts-de-France", "Île-de-France", "Normandie", "Nouvelle-Aquitaine", "Occitanie",
    "Pays de la Loire", "Provence-Alpes-Côte d'Azur", "Guadeloupe", "Martinique", "Guyane", "La Réunion",
    "Mayotte",
});
// 18 entries against 50 in es_ES, so code reading regions must take the count from the list, not
// assume one.
static_assert(kRegions.size() == 18);

// Paired with kRegions by index: 7 "Île-de-France" gives "IDF", 12 "Provence-Alpes-Côte d'Azur"
// gives "PAC", and 17 "Mayotte" gives "MAY". Every code here is three letters, unlike the one- or
// two-letter es_ES codes. Reordering one list alone breaks the pairing without failing either
// assert.
constexpr auto kRegionAbbrs = std::to_array<std::string_view>({
    "ARA", "BFC", "BRE", "CVL", "COR", "GES", "HDF", "IDF", "NOR", "NAQ", "OCC", "PDL", "PAC",
    "GUA", "MTQ", "GUF", "REU", "MAY",
});
static_assert(kRegionAbbrs.size() == 18);

// Preceded by the suffix: "rue" + " " + "de la République".
constexpr auto kStreetNames = std::to_array<std::string_view>({
    "de la République", "de Paris", "de la Gare", "Victor Hugo", "Jean Jaurès", "du Général de Gaulle",
    "Pasteur", "de la Liberté", "de l'Église", "du Moulin", "des Écoles", "de la Paix", "Gambetta",
    "Jules Ferry", "Voltaire", "Émile Zola", "Jean Moulin", "du Château", "de la Mairie", "du Stade",
    "des Lilas", "des Tilleuls", "du Marché", "de la Fontaine", "des Acacias", "du Commerce", "Nationale",
    "Carnot", "Foch", "de Verdun", "de Lyon", "de Bretagne", "Saint-Michel", "Saint-Martin", "de la Poste",
    "des Roses", "du Port", "de la Mer", "des Champs", "du Parc", "Montmartre", "Saint-Honoré", "Haussmann",
    "de la Victoire", "Clemenceau", "Molière", "du Temple", "de l'Europe", "de Rivoli", "Bonaparte",
});
// Entries range from bare surnames ("Pasteur", "Foch") to names with their own article ("de la
// Gare", "des Écoles"). A single space after the suffix is enough.
static_assert(kStreetNames.size() == 50);

// Lowercase, unlike the es_ES suffixes. For example, "boulevard" + " " + "Haussmann" gives
// "boulevard Haussmann".
constexpr auto kStreetSuffixes = std::to_array<std::string_view>({
    "rue", "avenue", "boulevard", "place", "allée", "impasse", "chemin", "passage", "square", "cours",
    "quai", "voie", "résidence", "cité", "promenade",
});
static_assert(kStreetSuffixes.size() == 15);

// Nine national digits after the trunk 0: geographic (1-5), mobile (6, 7) and internet (9) ranges;
// 0 would make the international prefix and 8 is special-rate.
constexpr auto kPhoneFormat = std::to_array<std::string_view>({
    "+33 [1-79] ## ## ## ##", "0[1-79] ## ## ## ##", "+33 [1-79]## ### ###",
});
// "[1-79]" yields one digit from 1 to 7 or 9. The second format can give "06 12 34 56 78", and the
// first "+33 6 12 34 56 78" with the trunk 0 dropped. The third regroups the same nine digits as
// 3+3+3, for example "+33 612 345 678".
static_assert(kPhoneFormat.size() == 3);

// Same template and separator as es_ES, so a French address reads "rue de la Paix\n75002 Paris";
// only the third field differs, true here. No postal code format list is defined in this file.
constexpr AddressFormat kAddressFormat{"{street}\n{postal} {city}", " ", true, true};

constexpr auto kCompanyPrefixes = std::to_array<std::string_view>({
    "Martin", "Bernard", "Thomas", "Petit", "Robert", "Richard", "Durand", "Dubois", "Moreau", "Laurent",
    "Simon", "Michel", "Lefebvre", "Leroy", "Roux", "Atlantique", "Alpes", "Provence", "Euro", "Inter",
    "Nova", "Omni", "Tech", "Pro", "Expert",
});
// The first fifteen entries repeat the first fifteen of kLastNames in order, followed by regional
// words and generic stems.
static_assert(kCompanyPrefixes.size() == 25);

constexpr auto kCompanySuffixes = std::to_array<std::string_view>({
    "SA", "SARL", "SAS", "SASU", "SNC", "et Fils", "et Cie", "Groupe", "Holding", "International",
    "France", "Europe", "Consulting", "Services", "Solutions", "Industries", "Technologies", "Systèmes",
    "& Associés", "& Partenaires",
});
// Legal forms ("SA", "SARL", "SASU") come first, then family and descriptive endings. Two of the
// endings start with "&".
static_assert(kCompanySuffixes.size() == 20);

constexpr auto kJobTitles = std::to_array<std::string_view>({
    "Développeur", "Chef de Projet", "Directeur Général", "Directeur Commercial", "Responsable Marketing",
    "Analyste Financier", "Directeur des Ressources Humaines", "Directeur des Opérations", "Chef de Produit",
    "Consultant IT", "Administrateur Système", "Responsable Qualité", "Directeur des Achats",
    "Responsable Logistique", "Conseiller Client", "Chef d'Équipe", "Responsable de Service", "Ingénieur",
    "Technicien", "Comptable",
});
static_assert(kJobTitles.size() == 20);

constexpr auto kCatchPhraseAdjectives = std::to_array<std::string_view>({
    "Innovante", "Dynamique", "Durable", "Intégrée", "Stratégique", "Moderne", "Efficace", "Flexible",
    "Professionnelle", "Premium", "Fiable", "Sur mesure", "Globale", "Avant-gardiste", "Orientée client",
});
// Includes two-word entries ("Sur mesure", "Orientée client") that count as single adjectives.
static_assert(kCatchPhraseAdjectives.size() == 15);

constexpr auto kCatchPhraseNouns = std::to_array<std::string_view>({
    "solutions", "services", "produits", "systèmes", "concepts", "stratégies", "technologies", "innovations",
    "partenariats", "qualité", "conseil", "expertise", "expérience", "compétences", "performances",
});
static_assert(kCatchPhraseNouns.size() == 15);

// Basic colours first.
constexpr auto kColorNames = std::to_array<std::string_view>({
    "Rouge", "Bleu", "Vert", "Jaune", "Orange", "Violet", "Rose", "Marron", "Noir", "Blanc",
    "Gris", "Beige", "Turquoise", "Cyan", "Magenta", "Bordeaux", "Pourpre", "Indigo", "Lavande", "Lilas",
    "Mauve", "Fuchsia", "Corail", "Saumon", "Pêche", "Abricot", "Ocre", "Kaki", "Olive", "Émeraude",
    "Jade", "Menthe", "Azur", "Bleu marine", "Bleu ciel", "Vert pomme", "Citron", "Moutarde", "Ivoire", "Crème",
    "Sable", "Taupe", "Chocolat", "Cuivre", "Or", "Argent", "Framboise", "Prune", "Ardoise", "Champagne",
});
static_assert(kColorNames.size() == 50);

constexpr auto kBankNames = std::to_array<std::string_view>({
    "BNP Paribas", "Crédit Agricole", "Société Générale", "BPCE", "Crédit Mutuel", "La Banque Postale",
    "LCL", "CIC", "Caisse d'Épargne", "Banque Populaire", "Natixis", "Crédit Coopératif", "Banque Palatine",
    "BoursoBank", "Hello bank!", "Fortuneo", "Monabanq", "Qonto", "Nickel", "N26",
});
static_assert(kBankNames.size() == 20);

// Hands out the arrays above, one getter per list, with no state of its own. postal_code_format is
// not overridden here, so calls to it reach LocaleData's own version.
class FrFRData final : public LocaleData {
public:
    StrList first_names() const override { return kFirstNames; }
    StrList last_names() const override { return kLastNames; }
    StrList cities() const override { return kCities; }
    StrList regions() const override { return kRegions; }
    StrList region_abbrs() const override { return kRegionAbbrs; }
    StrList street_names() const override { return kStreetNames; }
    StrList street_suffixes() const override { return kStreetSuffixes; }
    // The optional is always engaged and holds kAddressFormat.
    std::optional<AddressFormat> address_format() const override { return kAddressFormat; }
    StrList phone_format() const override { return kPhoneFormat; }
    StrList company_prefixes() const override { return kCompanyPrefixes; }
    StrList company_suffixes() const override { return kCompanySuffixes; }
    StrList job_titles() const override { return kJobTitles; }
    StrList catch_phrase_adjectives() const override { return kCatchPhraseAdjectives; }
    StrList catch_phrase_nouns() const override { return kCatchPhraseNouns; }
    StrList color_names() const override { return kColorNames; }
    StrList bank_names() const override { return kBankNames; }
    // Returns 100 names, aligned index by index with first_names().
    StrList romanized_first_names() const override { return kRomanizedFirstNames; }
};

// Constant-initialized, so no constructor runs at startup. It is reachable from other files only
// through FR_FR_DATA.
constexpr FrFRData instance{};

}  // namespace

// Bound during constant initialization like ES_ES_DATA. Static initializers in other files can use
// it regardless of initialization order.
const LocaleData& FR_FR_DATA = instance;

}  // namespace vantrel
