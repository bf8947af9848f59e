// Word lists and formats of the it_IT locale (Italian, Italy).
#include <array>
#include <string_view>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

// Italian spellings, with accents kept (index 17 is "Nicolò"). Rows are ten wide, so an entry's
// index is row × 10 + column. Each index must line up with kRomanizedFirstNames, which holds the
// accent-free form at the same position.
constexpr auto kFirstNames = std::to_array<std::string_view>({
    "Leonardo", "Francesco", "Alessandro", "Lorenzo", "Mattia", "Tommaso", "Gabriele", "Andrea", "Riccardo", "Edoardo",
    "Matteo", "Giuseppe", "Antonio", "Federico", "Diego", "Davide", "Christian", "Nicolò", "Giovanni", "Samuele",
    "Pietro", "Marco", "Filippo", "Luca", "Michele", "Emanuele", "Simone", "Stefano", "Paolo", "Roberto",
    "Giorgio", "Massimo", "Fabio", "Alberto", "Salvatore", "Vincenzo", "Domenico", "Claudio", "Sergio", "Mario",
    "Luigi", "Carlo", "Bruno", "Enrico", "Franco", "Daniele", "Gianluca", "Valerio", "Alessio", "Cristiano",
    "Sofia", "Giulia", "Aurora", "Alice", "Ginevra", "Emma", "Giorgia", "Greta", "Beatrice", "Anna",
    "Martina", "Chiara", "Sara", "Francesca", "Elisa", "Federica", "Alessia", "Valentina", "Silvia", "Laura",
    "Elena", "Paola", "Maria", "Giovanna", "Rosa", "Angela", "Lucia", "Roberta", "Monica", "Cristina",
    "Barbara", "Simona", "Daniela", "Antonella", "Manuela", "Serena", "Ilaria", "Marta", "Camilla", "Arianna",
    "Vittoria", "Matilde", "Ludovica", "Rebecca", "Carlotta", "Caterina", "Irene", "Nicole", "Noemi", "Bianca",
});
// This check also catches a dropped comma. Adjacent string literals concatenate, so "Luca"
// "Michele" would become the single element "LucaMichele", the size would fall to 99, and
// compilation would stop here. Adding or removing a name means updating this count and the one for
// kRomanizedFirstNames together.
static_assert(kFirstNames.size() == 100);

// The first names above in the same order, accents removed.
constexpr auto kRomanizedFirstNames = std::to_array<std::string_view>({
    "Leonardo", "Francesco", "Alessandro", "Lorenzo", "Mattia", "Tommaso", "Gabriele", "Andrea", "Riccardo", "Edoardo",
    "Matteo", "Giuseppe", "Antonio", "Federico", "Diego", "Davide", "Christian", "Nicolo", "Giovanni", "Samuele",
    "Pietro", "Marco", "Filippo", "Luca", "Michele", "Emanuele", "Simone", "Stefano", "Paolo", "Roberto",
    "Giorgio", "Massimo", "Fabio", "Alberto", "Salvatore", "Vincenzo", "Domenico", "Claudio", "Sergio", "Mario",
    "Luigi", "Carlo", "Bruno", "Enrico", "Franco", "Daniele", "Gianluca", "Valerio", "Alessio", "Cristiano",
    "Sofia", "Giulia", "Aurora", "Alice", "Ginevra", "Emma", "Giorgia", "Greta", "Beatrice", "Anna",
    "Martina", "Chiara", "Sara", "Francesca", "Elisa", "Federica", "Alessia", "Valentina", "Silvia", "Laura",
    "Elena", "Paola", "Maria", "Giovanna", "Rosa", "Angela", "Lucia", "Roberta", "Monica", "Cristina",
    "Barbara", "Simona", "Daniela", "Antonella", "Manuela", "Serena", "Ilaria", "Marta", "Camilla", "Arianna",
    "Vittoria", "Matilde", "Ludovica", "Rebecca", "Carlotta", "Caterina", "Irene", "Nicole", "Noemi", "Bianca",
});
// Both name lists are pinned at 100, so their lengths agree, but nothing checks the pairing
// itself. A name inserted before index 17 in kFirstNames alone would move "Nicolò" to index 18,
// where this list holds "Giovanni".
static_assert(kRomanizedFirstNames.size() == 100);

// Most frequent first.
constexpr auto kLastNames = std::to_array<std::string_view>({
    "Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci", "Marino", "Greco",
    "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano", "Rizzo", "Lombardi", "Moretti",
    "Barbieri", "Fontana", "Santoro", "Mariani", "Rinaldi", "Caruso", "Ferrara", "Galli", "Martini", "Leone",
    "Longo", "Gentile", "Martinelli", "Vitale", "Lombardo", "Serra", "Coppola", "De Santis", "D'Angelo", "Marchetti",
    "Parisi", "Villa", "Conte", "Ferraro", "Ferri", "Fabbri", "Bianco", "Marini", "Grasso", "Valentini",
    "Messina", "Sala", "De Angelis", "Gatti", "Pellegrini", "Palumbo", "Sanna", "Farina", "Rizzi", "Monti",
    "Cattaneo", "Morelli", "Amato", "Silvestri", "Mazza", "Testa", "Grassi", "Pellegrino", "Carbone", "Giuliani",
    "Benedetti", "Barone", "Rossetti", "Caputo", "Montanari", "Guerra", "Palmieri", "Bernardi", "Martino", "Fiore",
    "De Rosa", "Ferretti", "Bellini", "Basile", "Riva", "Donati", "Piras", "Vitali", "Battaglia", "Sartori",
    "Neri", "Costantini", "Milani", "Pagano", "Ruggiero", "Sorrentino", "D'Amico", "Damiani", "Luciani",
});
// Pinned at 99 entries, not the 100 of the first-name lists. Multi-word surnames such as "De Luca"
// and apostrophe forms such as "D'Angelo" each count as one entry.
static_assert(kLastNames.size() == 99);

// Largest first.
constexpr auto kCities = std::to_array<std::string_view>({
    "Roma", "Milano", "Napoli", "Torino", "Palermo", "Genova", "Bologna", "Firenze", "Bari", "Catania",
    "Verona", "Venezia", "Messina", "Padova", "Trieste", "Parma", "Brescia", "Prato", "Taranto", "Modena",
    "Reggio Calabria", "Reggio Emilia", "Perugia", "Ravenna", "Livorno", "Rimini", "Cagliari", "Foggia",
    "Ferrara", "Salerno", "Latina", "Giugliano in Campania", "Monza", "Sassari", "Bergamo", "Pescara",
    "Trento", "Forlì", "Siracusa", "Vicenza", "Terni", "Bolzano", "Novara", "Piacenza", "Ancona", "Andria",
    "Udine", "Arezzo", "Cesena", "Lecce",
});
// Entries may contain spaces ("Reggio Calabria", "Giugliano in Campania") and accents ("Forlì"),
// so each entry is one whole city name and is not split on spaces.
static_assert(kCities.size() == 50);

// The twenty regions; the abbreviations below follow the same order.
constexpr auto kRegions = std::to_array<std::string_view>({
    "Abruzzo", "Basilicata", "Calabria", "Campania", "Emilia-Romagna", "Friuli-Venezia Giulia", "Lazio",
    "Liguria", "Lombardia", "Marche", "Molise", "Piemonte", "Puglia", "Sardegna", "Sicilia", "Toscana",
    "Trentino-Alto Adige", "Umbria", "Valle d'Aosta", "Veneto",
});
// Alphabetical by Italian name, which is why "Trentino-Alto Adige" sits at index 16 between
// "Toscana" and "Umbria".
static_assert(kRegions.size() == 20);

// Parallel to kRegions by index: kRegions[4] "Emilia-Romagna" pairs with "EMR" and kRegions[16]
// "Trentino-Alto Adige" with "TAA". The codes are therefore not alphabetical themselves ("TAA"
// follows "TOS"), and reordering one list without the other misaligns every pair after the change.
constexpr auto kRegionAbbrs = std::to_array<std::string_view>({
    "ABR", "BAS", "CAL", "CAM", "EMR", "FVG", "LAZ", "LIG", "LOM", "MAR", "MOL", "PIE", "PUG", "SAR",
    "SIC", "TOS", "TAA", "UMB", "VDA", "VEN",
});
// Matches the 20 asserted for kRegions, so adding a region to only one list fails compilation.
// Swapping two entries within one list still passes both checks.
static_assert(kRegionAbbrs.size() == 20);

// Preceded by the suffix: "Via" + " " + "Roma".
constexpr auto kStreetNames = std::to_array<std::string_view>({
    "Roma", "Milano", "Garibaldi", "Mazzini", "Cavour", "Vittorio Emanuele", "Dante", "Verdi", "Marconi",
    "Matteotti", "Gramsci", "XX Settembre", "IV Novembre", "della Repubblica", "della Libertà", "Manzoni",
    "Leopardi", "Carducci", "Petrarca", "Colombo", "Torino", "Napoli", "Venezia", "Firenze", "Trieste",
    "Trento", "San Francesco", "San Giuseppe", "Santa Maria", "San Marco", "Umberto I", "Regina Margherita",
    "Nazionale", "Italia", "Europa", "della Pace", "della Stazione", "del Mercato", "del Popolo",
    "della Chiesa", "del Mare", "dei Mille", "delle Rose", "dei Pini", "del Sole", "del Castello",
    "delle Mura", "del Porto", "del Giardino", "del Parco",
});
// The names carry their own articles and prepositions ("della Repubblica", "dei Mille"), so
// "Piazza" + " " + "della Repubblica" is a complete street name with nothing else added.
static_assert(kStreetNames.size() == 50);

// The joining space is not part of these entries; it matches the " " field of kAddressFormat.
constexpr auto kStreetSuffixes = std::to_array<std::string_view>({
    "Via", "Viale", "Piazza", "Corso", "Largo", "Vicolo", "Borgo", "Lungomare", "Lungotevere", "Passeggiata",
    "Strada", "Contrada", "Galleria", "Traversa", "Salita",
});
// 50 names × 15 suffixes gives 750 distinct suffix-and-name pairs.
static_assert(kStreetSuffixes.size() == 15);

// Fixed lines keep their leading 0 (Milan's and Rome's are the two-digit area codes; 00 would dial
// abroad); mobile numbers start with 3.
constexpr auto kPhoneFormat = std::to_array<std::string_view>({
    "+39 0[26] #### ####", "0[1-9]# #### ####", "+39 3[1-9]# #######",
});
// Index 0 is a fixed line with the +39 prefix, index 1 a fixed line in domestic form, and index 2
// a mobile number. Mobile numbers appear only in the international form.
static_assert(kPhoneFormat.size() == 3);

// Same layout as Spanish addresses: suffix before the name, house number after the street.
constexpr AddressFormat kAddressFormat{"{street}\n{postal} {city}", " ", false, true};

// Ten surnames from the top of kLastNames, followed by generic stems such as "Euro" and "Tecno".
// The surnames are separate literals, so editing kLastNames leaves these unchanged.
constexpr auto kCompanyPrefixes = std::to_array<std::string_view>({
    "Rossi", "Ferrari", "Bianchi", "Romano", "Colombo", "Ricci", "Marino", "Greco", "Bruno", "Gallo",
    "Conti", "Costa", "Italo", "Alpi", "Adriatica", "Mediterranea", "Euro", "Inter", "Nova", "Tecno",
    "Omnia", "Delta", "Futura", "Innova", "Pro",
});
// 25 prefixes × 20 suffixes gives 500 possible pairings.
static_assert(kCompanyPrefixes.size() == 25);

// Legal forms ("S.p.A.", "S.r.l.") come first, then descriptive words. Entries keep their own
// punctuation, so "& C." carries both its ampersand and its trailing dot.
constexpr auto kCompanySuffixes = std::to_array<std::string_view>({
    "S.p.A.", "S.r.l.", "S.a.s.", "S.n.c.", "e Figli", "& C.", "Gruppo", "Holding", "Italia", "International",
    "Consulting", "Servizi", "Soluzioni", "Industrie", "Tecnologie", "Sistemi", "e Associati", "Fratelli",
    "Corp", "Enterprise",
});
static_assert(kCompanySuffixes.size() == 20);

// Italian and English titles side by side; each entry is a complete title of one to four words.
constexpr auto kJobTitles = std::to_array<std::string_view>({
    "Sviluppatore Software", "Project Manager", "Amministratore Delegato", "Direttore Commerciale",
    "Responsabile Marketing", "Analista Finanziario", "Direttore Risorse Umane", "Direttore Operativo",
    "Product Manager", "Consulente IT", "Amministratore di Sistema", "Responsabile Qualità",
    "Direttore Acquisti", "Responsabile Logistica", "Customer Service Manager", "Team Leader",
    "Responsabile di Reparto", "Ingegnere", "Tecnico", "Contabile",
});
static_assert(kJobTitles.size() == 20);

// Adjectives in the feminine singular, some of several words ("All'avanguardia", "Orientata al
// cliente"). Each entry counts as one item whatever its spaces.
constexpr auto kCatchPhraseAdjectives = std::to_array<std::string_view>({
    "Innovativa", "Dinamica", "Sostenibile", "Integrata", "Strategica", "Moderna", "Efficiente", "Flessibile",
    "Professionale", "Premium", "Affidabile", "Personalizzata", "Globale", "All'avanguardia",
    "Orientata al cliente",
});
static_assert(kCatchPhraseAdjectives.size() == 15);

// Lowercase nouns, while the adjectives are capitalised; 15 × 15 gives 225 adjective-noun pairs.
constexpr auto kCatchPhraseNouns = std::to_array<std::string_view>({
    "soluzioni", "servizi", "prodotti", "sistemi", "concetti", "strategie", "tecnologie", "innovazioni",
    "partnership", "qualità", "consulenza", "esperienza", "competenze", "performance", "eccellenza",
});
static_assert(kCatchPhraseNouns.size() == 15);

// Basic colours first.
constexpr auto kColorNames = std::to_array<std::string_view>({
    "Rosso", "Blu", "Verde", "Giallo", "Arancione", "Viola", "Rosa", "Marrone", "Nero", "Bianco",
    "Grigio", "Azzurro", "Celeste", "Turchese", "Beige", "Ciano", "Magenta", "Bordeaux", "Porpora", "Lilla",
    "Lavanda", "Fucsia", "Corallo", "Salmone", "Pesca", "Albicocca", "Ocra", "Cachi", "Oliva", "Smeraldo",
    "Giada", "Menta", "Indaco", "Blu notte", "Verde acqua", "Verde bottiglia", "Limone", "Senape", "Oro", "Argento",
    "Bronzo", "Rame", "Avorio", "Crema", "Sabbia", "Cioccolato", "Cremisi", "Prugna", "Ardesia", "Champagne",
});
// Multi-word entries such as "Blu notte" and "Verde bottiglia" count once toward the 50.
static_assert(kColorNames.size() == 50);

constexpr auto kBankNames = std::to_array<std::string_view>({
    "Intesa Sanpaolo", "UniCredit", "Banco BPM", "Monte dei Paschi di Siena", "BPER Banca",
    "Crédit Agricole Italia", "BNL", "Mediobanca", "Banca Popolare di Sondrio", "Credem", "Banca Mediolanum",
    "FinecoBank", "Banca Ifis", "Banca Sella", "Banco Desio", "illimity", "Iccrea Banca", "Cassa Centrale Banca",
    "Banca Generali", "Cassa Depositi e Prestiti",
});
static_assert(kBankNames.size() == 20);

// Each override returns the matching namespace-scope table, and the class holds no state, so the
// one instance below serves every caller. postal_code_format is not overridden here, unlike in
// JaJPData. Marking the class final lets calls made through ItITData be devirtualised.
class ItITData final : public LocaleData {
public:
    // Returns kFirstNames, with accents; the accent-free forms come from romanized_first_names at
    // the end of the class.
    StrList first_names() const override { return kFirstNames; }
    StrList last_names() const override { return kLastNames; }
    StrList cities() const override { return kCities; }
    StrList regions() const override { return kRegions; }
    StrList region_abbrs() const override { return kRegionAbbrs; }
    StrList street_names() const override { return kStreetNames; }
    StrList street_suffixes() const override { return kStreetSuffixes; }
    // Always returns an engaged optional holding kAddressFormat for this locale.
    std::optional<AddressFormat> address_format() const override { return kAddressFormat; }
    // Returns all three patterns of kPhoneFormat, fixed and mobile, as one list.
    StrList phone_format() const override { return kPhoneFormat; }
    StrList company_prefixes() const override { return kCompanyPrefixes; }
    StrList company_suffixes() const override { return kCompanySuffixes; }
    StrList job_titles() const override { return kJobTitles; }
    StrList catch_phrase_adjectives() const override { return kCatchPhraseAdjectives; }
    StrList catch_phrase_nouns() const override { return kCatchPhraseNouns; }
    StrList color_names() const override { return kColorNames; }
    StrList bank_names() const override { return kBankNames; }
    // Index-aligned with first_names(): element i here is the accent-free form of element i there.
    StrList romanized_first_names() const override { return kRomanizedFirstNames; }
};

// constexpr requires ItITData to be a literal type with a constexpr constructor. Because it is,
// the object, including its virtual dispatch, is built at compile time with no dynamic
// initialisation.
constexpr ItITData instance{};

}  // namespace

// The only name from this file visible elsewhere. instance has internal linkage inside the
// anonymous namespace, and this reference exposes it as a LocaleData. Binding to an object with
// static storage is a constant expression, so locale.cpp can take its address without depending on
// initialisation order.
const LocaleData& IT_IT_DATA = instance;

}  // namespace vantrel
