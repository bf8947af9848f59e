// The locale catalogue, code parsing and the contents of every locale's static tables.
#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "locale/locale.hpp"

using namespace vantrel;

namespace {

using Accessor = StrList (LocaleData::*)() const;

// Catalogue order. Position i is enum value i (checked in the first test case) and also column i
// of each kSizes row.
constexpr std::array<Locale, kLocaleCount> kAll{Locale::EnUs, Locale::DeDe, Locale::FrFr, Locale::EsEs,
                                                Locale::ItIt, Locale::JaJp, Locale::EnGb};

// Locale code as a std::string, for CAPTURE output.
std::string name_of(Locale l) { return std::string(locale_code(l)); }

// Copies a table into a vector so that whole lists can be compared with ==.
std::vector<std::string_view> vec(StrList list) { return {list.begin(), list.end()}; }

// Number of unique entries, counted through a std::set.
std::size_t distinct(StrList list) { return std::set<std::string_view>(list.begin(), list.end()).size(); }

std::size_t count_of(StrList list, std::string_view v) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), v));
}

// Returns list.size() when v is missing, so callers REQUIRE the index to be below the size before
// using it.
std::ptrdiff_t index_of(StrList list, std::string_view v) {
    return std::find(list.begin(), list.end(), v) - list.begin();
}

// Well-formed UTF-8: no stray continuation bytes, no truncated or overlong sequences, no surrogates.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
        // 11110xxx is 4. A continuation byte (10xxxxxx) or a byte from 0xF8 up gives 0 and fails.
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the string fails, as does a bad lead byte.
        if (len == 0 || i + len > s.size()) return false;
        // 0x7F >> len keeps the payload bits of the lead byte: 0x1F for 2 bytes, 0x0F for 3, 0x07
        // for 4.
        std::uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            // Every following byte must be 10xxxxxx; its low six bits are shifted into the code
            // point.
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // kMin[len] is the smallest code point that needs len bytes, so a smaller value is an
        // overlong form (e.g. C0 80 for U+0000). Values above U+10FFFF and UTF-16 surrogates D800
        // to DFFF are rejected too.
        constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Counts every byte that is not a continuation byte, which on valid UTF-8 is one per code point:
// "Lucía" is 6 bytes and 5 code points.
std::size_t code_points(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// True only for a non-empty string of A–Z and a–z. Spaces, hyphens, apostrophes, digits and any
// non-ASCII byte fail.
bool ascii_letters(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Expected entry count of one table in each locale, with the table reached through a pointer to a
// LocaleData member function.
struct SizeRow {
    const char* table;
    Accessor get;
    std::array<std::size_t, kLocaleCount> size;  // in catalogue order
};

// Entries per table and locale.
const SizeRow kSizes[] = {
    {"first_names", &LocaleData::first_names, {199, 100, 100, 100, 100, 100, 100}},
    {"last_names", &LocaleData::last_names, {168, 100, 99, 99, 99, 99, 100}},
    {"cities", &LocaleData::cities, {100, 50, 50, 50, 50, 50, 50}},
    {"regions", &LocaleData::regions, {50, 16, 18, 50, 20, 47, 50}},
    {"region_abbrs", &LocaleData::region_abbrs, {50, 16, 18, 50, 20, 47, 50}},
    {"street_names", &LocaleData::street_names, {99, 50, 50, 50, 50, 50, 50}},
    {"street_suffixes", &LocaleData::street_suffixes, {17, 15, 15, 15, 15, 10, 20}},
    {"countries", &LocaleData::countries, {107, 107, 107, 107, 107, 107, 107}},
    {"postal_code_format", &LocaleData::postal_code_format, {2, 1, 1, 1, 1, 1, 4}},
    {"phone_format", &LocaleData::phone_format, {3, 4, 3, 3, 3, 3, 4}},
    {"company_prefixes", &LocaleData::company_prefixes, {50, 25, 25, 25, 25, 25, 25}},
    {"company_suffixes", &LocaleData::company_suffixes, {20, 20, 20, 20, 20, 15, 18}},
    {"job_titles", &LocaleData::job_titles, {55, 20, 20, 20, 20, 20, 20}},
    {"catch_phrase_adjectives", &LocaleData::catch_phrase_adjectives, {72, 15, 15, 15, 15, 15, 15}},
    {"catch_phrase_nouns", &LocaleData::catch_phrase_nouns, {99, 15, 15, 15, 15, 15, 15}},
    {"text_words", &LocaleData::text_words, {199, 199, 199, 199, 199, 199, 199}},
    {"tlds", &LocaleData::tlds, {30, 30, 30, 30, 30, 30, 30}},
    {"free_email_domains", &LocaleData::free_email_domains, {10, 10, 10, 10, 10, 10, 10}},
    {"safe_email_domains", &LocaleData::safe_email_domains, {3, 3, 3, 3, 3, 3, 3}},
    {"color_names", &LocaleData::color_names, {144, 50, 50, 50, 50, 50, 50}},
    {"bank_names", &LocaleData::bank_names, {25, 20, 20, 20, 20, 20, 20}},
    {"romanized_first_names", &LocaleData::romanized_first_names, {199, 100, 100, 99, 100, 100, 100}},
};

// Overrides the expected distinct count for one locale and table. Tables not listed must have as
// many distinct entries as entries.
struct DistinctException {
    Locale locale;
    Accessor get;
    std::size_t distinct;
};

// The only tables with repeated entries; every other table has as many distinct entries as entries.
const DistinctException kRepeats[] = {
    {Locale::EsEs, &LocaleData::first_names, 99},
    {Locale::EsEs, &LocaleData::last_names, 98},
    {Locale::JaJp, &LocaleData::romanized_first_names, 92},
};

// The first four and last two entries expected in one locale's table. Such a table needs at least
// six entries.
struct EdgeRow {
    Locale locale;
    Accessor get;
    std::array<std::string_view, 4> first;
    std::array<std::string_view, 2> last;
};

// The Spanish romanized list ends with "Sonia", "Clara" while first_names ends with "Lucía",
// "Clara". This is because the repeated "Lucía" at position 98 has no romanized entry.
const EdgeRow kEdges[] = {
    // first_names
    {Locale::EnUs, &LocaleData::first_names, {"James", "Robert", "John", "Michael"}, {"Alexis", "Lori"}},
    {Locale::DeDe, &LocaleData::first_names, {"Maximilian", "Alexander", "Paul", "Leon"}, {"Katrin", "Anja"}},
    {Locale::FrFr, &LocaleData::first_names, {"Gabriel", "Louis", "Raphaël", "Jules"}, {"Marion", "Mathilde"}},
    {Locale::EsEs, &LocaleData::first_names, {"Hugo", "Martín", "Lucas", "Mateo"}, {"Lucía", "Clara"}},
    {Locale::ItIt, &LocaleData::first_names, {"Leonardo", "Francesco", "Alessandro", "Lorenzo"}, {"Noemi", "Bianca"}},
    {Locale::JaJp, &LocaleData::first_names, {"太郎", "一郎", "健太", "大輝"}, {"孝子", "敏子"}},
    {Locale::EnGb, &LocaleData::first_names, {"Oliver", "George", "Harry", "Jack"}, {"Bethany", "Lauren"}},
    // last_names
    {Locale::EnUs, &LocaleData::last_names, {"Smith", "Johnson", "Williams", "Brown"}, {"Perkins", "Hudson"}},
    {Locale::DeDe, &LocaleData::last_names, {"Müller", "Schmidt", "Schneider", "Fischer"}, {"Wolff", "Pfeiffer"}},
    {Locale::FrFr, &LocaleData::last_names, {"Martin", "Bernard", "Thomas", "Petit"}, {"Leclercq", "Guillaume"}},
    {Locale::EsEs, &LocaleData::last_names, {"García", "Rodríguez", "Martínez", "López"}, {"Bernal", "Lara"}},
    {Locale::ItIt, &LocaleData::last_names, {"Rossi", "Russo", "Ferrari", "Esposito"}, {"Damiani", "Luciani"}},
    {Locale::JaJp, &LocaleData::last_names, {"佐藤", "鈴木", "高橋", "田中"}, {"土屋", "永井"}},
    {Locale::EnGb, &LocaleData::last_names, {"Smith", "Jones", "Williams", "Taylor"}, {"Dixon", "Harvey"}},
    // cities
    {Locale::EnUs, &LocaleData::cities, {"New York", "Los Angeles", "Chicago", "Houston"}, {"Boise", "San Bernardino"}},
    {Locale::DeDe, &LocaleData::cities, {"Berlin", "Hamburg", "München", "Köln"}, {"Heidelberg", "Darmstadt"}},
    {Locale::FrFr, &LocaleData::cities, {"Paris", "Marseille", "Lyon", "Toulouse"}, {"Calais", "La Rochelle"}},
    {Locale::EsEs, &LocaleData::cities, {"Madrid", "Barcelona", "Valencia", "Sevilla"}, {"León", "Cádiz"}},
    {Locale::ItIt, &LocaleData::cities, {"Roma", "Milano", "Napoli", "Torino"}, {"Cesena", "Lecce"}},
    {Locale::JaJp, &LocaleData::cities, {"東京", "横浜", "大阪", "名古屋"}, {"宮崎", "豊中"}},
    {Locale::EnGb, &LocaleData::cities, {"London", "Birmingham", "Manchester", "Glasgow"}, {"Telford", "Bath"}},
    // regions
    {Locale::EnUs, &LocaleData::regions, {"Alabama", "Alaska", "Arizona", "Arkansas"}, {"Wisconsin", "Wyoming"}},
    {Locale::DeDe, &LocaleData::regions, {"Baden-Württemberg", "Bayern", "Berlin", "Brandenburg"},
     {"Schleswig-Holstein", "Thüringen"}},
    {Locale::FrFr, &LocaleData::regions,
     {"Auvergne-Rhône-Alpes", "Bourgogne-Franche-Comté", "Bretagne", "Centre-Val de Loire"},
     {"La Réunion", "Mayotte"}},
    {Locale::EsEs, &LocaleData::regions, {"Álava", "Albacete", "Alicante", "Almería"}, {"Zamora", "Zaragoza"}},
    {Locale::ItIt, &LocaleData::regions, {"Abruzzo", "Basilicata", "Calabria", "Campania"},
     {"Valle d'Aosta", "Veneto"}},
    {Locale::JaJp, &LocaleData::regions, {"北海道", "青森県", "岩手県", "宮城県"}, {"鹿児島県", "沖縄県"}},
    {Locale::EnGb, &LocaleData::regions, {"Greater London", "West Midlands", "Greater Manchester", "West Yorkshire"},
     {"Northern Ireland", "City of London"}},
    // region_abbrs
    {Locale::EnUs, &LocaleData::region_abbrs, {"AL", "AK", "AZ", "AR"}, {"WI", "WY"}},
    {Locale::DeDe, &LocaleData::region_abbrs, {"BW", "BY", "BE", "BB"}, {"SH", "TH"}},
    {Locale::FrFr, &LocaleData::region_abbrs, {"ARA", "BFC", "BRE", "CVL"}, {"REU", "MAY"}},
    {Locale::EsEs, &LocaleData::region_abbrs, {"VI", "AB", "A", "AL"}, {"ZA", "Z"}},
    {Locale::ItIt, &LocaleData::region_abbrs, {"ABR", "BAS", "CAL", "CAM"}, {"VDA", "VEN"}},
    {Locale::JaJp, &LocaleData::region_abbrs, {"HKD", "AOM", "IWT", "MYG"}, {"KGS", "OKN"}},
    {Locale::EnGb, &LocaleData::region_abbrs, {"LDN", "WMD", "MCR", "WYK"}, {"NIR", "COL"}},
    // street_names
    {Locale::EnUs, &LocaleData::street_names, {"Main", "Oak", "Maple", "Cedar"}, {"Circle", "Square"}},
    {Locale::DeDe, &LocaleData::street_names, {"Haupt", "Bahnhof", "Schiller", "Goethe"}, {"Rathaus", "Dom"}},
    {Locale::FrFr, &LocaleData::street_names, {"de la République", "de Paris", "de la Gare", "Victor Hugo"},
     {"de Rivoli", "Bonaparte"}},
    {Locale::EsEs, &LocaleData::street_names, {"Mayor", "Real", "de la Paz", "de la Libertad"},
     {"de la Victoria", "del Triunfo"}},
    {Locale::ItIt, &LocaleData::street_names, {"Roma", "Milano", "Garibaldi", "Mazzini"},
     {"del Giardino", "del Parco"}},
    {Locale::JaJp, &LocaleData::street_names, {"中央", "本町", "東", "西"}, {"東久留米", "昭島"}},
    {Locale::EnGb, &LocaleData::street_names, {"High", "Station", "Church", "Victoria"}, {"Juniper", "Kingsway"}},
    // street_suffixes
    {Locale::EnUs, &LocaleData::street_suffixes, {"Street", "Avenue", "Boulevard", "Drive"}, {"Alley", "Loop"}},
    {Locale::DeDe, &LocaleData::street_suffixes, {"straße", "weg", "allee", "platz"}, {"anger", "zeile"}},
    {Locale::FrFr, &LocaleData::street_suffixes, {"rue", "avenue", "boulevard", "place"}, {"cité", "promenade"}},
    {Locale::EsEs, &LocaleData::street_suffixes, {"Calle", "Avenida", "Plaza", "Paseo"}, {"Polígono", "Bulevar"}},
    {Locale::ItIt, &LocaleData::street_suffixes, {"Via", "Viale", "Piazza", "Corso"}, {"Traversa", "Salita"}},
    {Locale::JaJp, &LocaleData::street_suffixes, {"丁目", "番地", "号", "区"}, {"小路", "坂"}},
    {Locale::EnGb, &LocaleData::street_suffixes, {"Street", "Road", "Lane", "Avenue"}, {"Mews", "Square"}},
    // company_prefixes
    {Locale::EnUs, &LocaleData::company_prefixes, {"Alpha", "Beta", "Delta", "Omega"}, {"Eastern", "Western"}},
    {Locale::DeDe, &LocaleData::company_prefixes, {"Müller", "Schmidt", "Schneider", "Fischer"}, {"Tech", "Digital"}},
    {Locale::FrFr, &LocaleData::company_prefixes, {"Martin", "Bernard", "Thomas", "Petit"}, {"Pro", "Expert"}},
    {Locale::EsEs, &LocaleData::company_prefixes, {"García", "Rodríguez", "Martínez", "López"}, {"Pro", "Expert"}},
    {Locale::ItIt, &LocaleData::company_prefixes, {"Rossi", "Ferrari", "Bianchi", "Romano"}, {"Innova", "Pro"}},
    {Locale::JaJp, &LocaleData::company_prefixes, {"佐藤", "鈴木", "田中", "山本"}, {"インター", "テック"}},
    {Locale::EnGb, &LocaleData::company_prefixes, {"Smith", "Jones", "Williams", "Taylor"}, {"Albion", "Britannia"}},
    // company_suffixes
    {Locale::EnUs, &LocaleData::company_suffixes, {"Inc", "LLC", "Corp", "Ltd"}, {"Works", "Studio"}},
    {Locale::DeDe, &LocaleData::company_suffixes, {"GmbH", "AG", "KG", "OHG"}, {"Solutions", "Services"}},
    {Locale::FrFr, &LocaleData::company_suffixes, {"SA", "SARL", "SAS", "SASU"}, {"& Associés", "& Partenaires"}},
    {Locale::EsEs, &LocaleData::company_suffixes, {"S.A.", "S.L.", "S.L.U.", "S.A.U."}, {"Hermanos", "Corp"}},
    {Locale::ItIt, &LocaleData::company_suffixes, {"S.p.A.", "S.r.l.", "S.a.s.", "S.n.c."}, {"Corp", "Enterprise"}},
    {Locale::JaJp, &LocaleData::company_suffixes, {"株式会社", "有限会社", "合同会社", "合名会社"},
     {"ジャパン", "インターナショナル"}},
    {Locale::EnGb, &LocaleData::company_suffixes, {"Ltd", "Limited", "PLC", "& Sons"}, {"& Partners", "Enterprises"}},
    // job_titles
    {Locale::EnUs, &LocaleData::job_titles,
     {"Software Engineer", "Senior Software Engineer", "Staff Engineer", "Principal Engineer"},
     {"Customer Success Manager", "Support Engineer"}},
    {Locale::DeDe, &LocaleData::job_titles, {"Softwareentwickler", "Projektmanager", "Geschäftsführer", "Vertriebsleiter"},
     {"Ingenieur", "Techniker"}},
    {Locale::FrFr, &LocaleData::job_titles,
     {"Développeur", "Chef de Projet", "Directeur Général", "Directeur Commercial"}, {"Technicien", "Comptable"}},
    {Locale::EsEs, &LocaleData::job_titles,
     {"Desarrollador de Software", "Jefe de Proyecto", "Director General", "Director Comercial"},
     {"Técnico", "Contable"}},
    {Locale::ItIt, &LocaleData::job_titles,
     {"Sviluppatore Software", "Project Manager", "Amministratore Delegato", "Direttore Commerciale"},
     {"Tecnico", "Contabile"}},
    {Locale::JaJp, &LocaleData::job_titles, {"ソフトウェアエンジニア", "プロジェクトマネージャー", "代表取締役", "取締役"},
     {"エンジニア", "技術者"}},
    {Locale::EnGb, &LocaleData::job_titles, {"Software Developer", "Project Manager", "Business Analyst", "Sales Executive"},
     {"Legal Counsel", "Chief Executive Officer"}},
    // catch_phrase_adjectives
    {Locale::EnUs, &LocaleData::catch_phrase_adjectives, {"Adaptive", "Advanced", "Automated", "Balanced"},
     {"Virtual", "Visionary"}},
    {Locale::DeDe, &LocaleData::catch_phrase_adjectives, {"Innovative", "Dynamische", "Nachhaltige", "Integrierte"},
     {"Zukunftsorientierte", "Kundenorientierte"}},
    {Locale::FrFr, &LocaleData::catch_phrase_adjectives, {"Innovante", "Dynamique", "Durable", "Intégrée"},
     {"Avant-gardiste", "Orientée client"}},
    {Locale::EsEs, &LocaleData::catch_phrase_adjectives, {"Innovadora", "Dinámica", "Sostenible", "Integrada"},
     {"Vanguardista", "Orientada al cliente"}},
    {Locale::ItIt, &LocaleData::catch_phrase_adjectives, {"Innovativa", "Dinamica", "Sostenibile", "Integrata"},
     {"All'avanguardia", "Orientata al cliente"}},
    {Locale::JaJp, &LocaleData::catch_phrase_adjectives, {"革新的な", "ダイナミックな", "持続可能な", "統合された"},
     {"先進的な", "顧客志向の"}},
    {Locale::EnGb, &LocaleData::catch_phrase_adjectives, {"Innovative", "Dynamic", "Sustainable", "Integrated"},
     {"Proactive", "Efficient"}},
    // catch_phrase_nouns
    {Locale::EnUs, &LocaleData::catch_phrase_nouns, {"ability", "access", "adapter", "agility"},
     {"website", "workforce"}},
    {Locale::DeDe, &LocaleData::catch_phrase_nouns, {"Lösungen", "Dienstleistungen", "Produkte", "Systeme"},
     {"Expertise", "Erfahrung"}},
    {Locale::FrFr, &LocaleData::catch_phrase_nouns, {"solutions", "services", "produits", "systèmes"},
     {"compétences", "performances"}},
    {Locale::EsEs, &LocaleData::catch_phrase_nouns, {"soluciones", "servicios", "productos", "sistemas"},
     {"rendimiento", "excelencia"}},
    {Locale::ItIt, &LocaleData::catch_phrase_nouns, {"soluzioni", "servizi", "prodotti", "sistemi"},
     {"performance", "eccellenza"}},
    {Locale::JaJp, &LocaleData::catch_phrase_nouns, {"ソリューション", "サービス", "製品", "システム"},
     {"能力", "パフォーマンス"}},
    {Locale::EnGb, &LocaleData::catch_phrase_nouns, {"solutions", "services", "partnerships", "strategies"},
     {"ecosystems", "capabilities"}},
    // color_names
    {Locale::EnUs, &LocaleData::color_names, {"Red", "Green", "Blue", "Yellow"}, {"Daffodil", "Dandelion"}},
    {Locale::DeDe, &LocaleData::color_names, {"Rot", "Blau", "Grün", "Gelb"}, {"Champagner", "Bordeaux"}},
    {Locale::FrFr, &LocaleData::color_names, {"Rouge", "Bleu", "Vert", "Jaune"}, {"Ardoise", "Champagne"}},
    {Locale::EsEs, &LocaleData::color_names, {"Rojo", "Azul", "Verde", "Amarillo"}, {"Pizarra", "Champán"}},
    {Locale::ItIt, &LocaleData::color_names, {"Rosso", "Blu", "Verde", "Giallo"}, {"Ardesia", "Champagne"}},
    {Locale::JaJp, &LocaleData::color_names, {"赤", "青", "緑", "黄色"}, {"スレート", "シャンパン"}},
    {Locale::EnGb, &LocaleData::color_names, {"Red", "Blue", "Green", "Yellow"}, {"Periwinkle", "Slate"}},
    // bank_names
    {Locale::EnUs, &LocaleData::bank_names, {"JPMorgan Chase", "Bank of America", "Wells Fargo", "Citibank"},
     {"American Express Bank", "USAA Federal Savings Bank"}},
    {Locale::DeDe, &LocaleData::bank_names, {"Deutsche Bank", "Commerzbank", "DZ Bank", "KfW"}, {"Consorsbank", "DKB"}},
    {Locale::FrFr, &LocaleData::bank_names, {"BNP Paribas", "Crédit Agricole", "Société Générale", "BPCE"},
     {"Nickel", "N26"}},
    {Locale::EsEs, &LocaleData::bank_names, {"Banco Santander", "BBVA", "CaixaBank", "Banco Sabadell"},
     {"Banca March", "Renta 4 Banco"}},
    {Locale::ItIt, &LocaleData::bank_names, {"Intesa Sanpaolo", "UniCredit", "Banco BPM", "Monte dei Paschi di Siena"},
     {"Banca Generali", "Cassa Depositi e Prestiti"}},
    {Locale::JaJp, &LocaleData::bank_names, {"三菱UFJ銀行", "三井住友銀行", "みずほ銀行", "りそな銀行"},
     {"GMOあおぞらネット銀行", "UI銀行"}},
    {Locale::EnGb, &LocaleData::bank_names, {"Barclays", "HSBC UK", "Lloyds Bank", "NatWest"}, {"First Direct", "Coutts"}},
    // romanized_first_names of the locales that write their own
    {Locale::FrFr, &LocaleData::romanized_first_names, {"Gabriel", "Louis", "Raphael", "Jules"}, {"Marion", "Mathilde"}},
    {Locale::EsEs, &LocaleData::romanized_first_names, {"Hugo", "Martin", "Lucas", "Mateo"}, {"Sonia", "Clara"}},
    {Locale::ItIt, &LocaleData::romanized_first_names, {"Leonardo", "Francesco", "Alessandro", "Lorenzo"},
     {"Noemi", "Bianca"}},
    {Locale::JaJp, &LocaleData::romanized_first_names, {"Taro", "Ichiro", "Kenta", "Daiki"}, {"Takako", "Toshiko"}},
};

}  // namespace

// Each code must parse to the enum value equal to its position and turn back into the same code.
// locale_data must return the address of the matching global instance, not some other object.
TEST_CASE("each code is accepted and maps to its position and table set") {
    const LocaleData* const instances[] = {&EN_US_DATA, &DE_DE_DATA, &FR_FR_DATA, &ES_ES_DATA,
                                           &IT_IT_DATA, &JA_JP_DATA, &EN_GB_DATA};
    const std::string_view codes[] = {"en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "ja_JP", "en_GB"};
    for (std::size_t i = 0; i < kLocaleCount; ++i) {
        CAPTURE(codes[i]);
        auto parsed = parse_locale(codes[i]);
        REQUIRE(parsed.ok());
        CHECK(static_cast<std::size_t>(*parsed) == i);
        CHECK(locale_code(*parsed) == codes[i]);
        CHECK(&locale_data(*parsed) == instances[i]);
    }
}

// Matching is exact and case-sensitive: other case, a hyphen, a bare language, surrounding
// whitespace, an empty string and a trailing newline all fail. Each gets ErrorClass::Value and a
// message that quotes the input and lists the codes in catalogue order.
TEST_CASE("anything but an exact code is rejected with the input in the message") {
    const std::string_view rejected[] = {"EN_US", "en_us", "en-US", "en", " en_US", "en_US ", "", "ja_JP\n"};
    for (std::string_view code : rejected) {
        CAPTURE(code);
        auto parsed = parse_locale(code);
        REQUIRE_FALSE(parsed.ok());
        CHECK(parsed.error().cls == ErrorClass::Value);
        CHECK(parsed.error().message == "unsupported locale '" + std::string(code) +
                                            "', supported locales: en_US, de_DE, fr_FR, es_ES, it_IT, ja_JP, en_GB");
    }
}

// Every table of every locale is checked for its size, its distinct count, and per-entry form:
// non-empty, valid UTF-8, with no space at either end.
TEST_CASE("every table has its size, its distinct count and well-formed entries") {
    for (const SizeRow& row : kSizes) {
        for (std::size_t i = 0; i < kLocaleCount; ++i) {
            const Locale l = kAll[i];
            CAPTURE(row.table);
            CAPTURE(name_of(l));
            // Calls the member function stored in the row on this locale's data to get the table.
            const StrList list = (locale_data(l).*row.get)();
            CHECK(list.size() == row.size[i]);
            std::size_t want_distinct = row.size[i];
            // The expected distinct count starts at the full size and drops only when kRepeats has
            // an entry for this locale and table.
            for (const auto& r : kRepeats) {
                if (r.locale == l && r.get == row.get) want_distinct = r.distinct;
            }
            CHECK(distinct(list) == want_distinct);
            for (std::string_view s : list) {
                CAPTURE(s);
                CHECK_FALSE(s.empty());
                CHECK(valid_utf8(s));
                CHECK(s.front() != ' ');
                CHECK(s.back() != ' ');
            }
        }
    }
}

TEST_CASE("long and short lists begin and end with the listed entries") {
    for (const EdgeRow& row : kEdges) {
        CAPTURE(name_of(row.locale));
        const StrList list = (locale_data(row.locale).*row.get)();
        // With at least six entries, indices 0–3 and the last two cannot overlap or go out of
        // range.
        REQUIRE(list.size() >= 6);
        for (std::size_t k = 0; k < 4; ++k) CHECK(list[k] == row.first[k]);
        CHECK(list[list.size() - 2] == row.last[0]);
        CHECK(list[list.size() - 1] == row.last[1]);
    }
}

TEST_CASE("repeated entries sit where they belong") {
    const StrList es_first = ES_ES_DATA.first_names();
    // "Lucía" occurs twice, once in the first ten and once at 98. The pair is why Spanish
    // first_names holds 100 entries and 99 distinct. "Reyes" appearing twice does the same for
    // last_names: 99 entries and 98 distinct.
    CHECK(count_of(es_first, "Lucía") == 2);
    CHECK(index_of(es_first, "Lucía") < 10);
    CHECK(es_first[98] == "Lucía");
    CHECK(count_of(ES_ES_DATA.last_names(), "Reyes") == 2);
}

TEST_CASE("romanized first names are plain ASCII letters aligned with the first names") {
    for (Locale l : {Locale::EnUs, Locale::DeDe, Locale::EnGb}) {
        CAPTURE(name_of(l));
        const LocaleData& d = locale_data(l);
        // Equal data pointers show that the romanized accessor gives back the first-names array
        // itself, so the two lists cannot drift apart.
        CHECK(d.romanized_first_names().data() == d.first_names().data());
        CHECK(d.romanized_first_names().size() == d.first_names().size());
        // These locales serve their own first names as the romanized list, so they must be ASCII.
        for (std::string_view s : d.first_names()) {
            CAPTURE(s);
            CHECK(ascii_letters(s));
        }
    }
    // Latin-script locales drop only the marks, so each name keeps its number of letters; where the name
    // has no marks at all it is unchanged. The second "Lucía" (position 98) has no romanized entry.
    for (Locale l : {Locale::FrFr, Locale::EsEs, Locale::ItIt}) {
        CAPTURE(name_of(l));
        const LocaleData& d = locale_data(l);
        const StrList names = d.first_names();
        const StrList roman = d.romanized_first_names();
        // Only Spanish leaves one name out of the romanized list, which makes it one entry
        // shorter.
        const bool skips_one = l == Locale::EsEs;
        REQUIRE(roman.size() == names.size() - (skips_one ? 1 : 0));
        // i walks the names and j the romanized entries. j does not advance on the skipped
        // position 98, which keeps later names paired with their own romanized forms.
        for (std::size_t i = 0, j = 0; i < names.size(); ++i) {
            if (skips_one && i == 98) continue;
            CAPTURE(names[i]);
            CHECK(ascii_letters(roman[j]));
            // Dropping marks keeps the number of letters, so "Raphaël" (7 code points, 8 bytes)
            // pairs with the 7-letter "Raphael".
            CHECK(code_points(roman[j]) == code_points(names[i]));
            // Byte count equal to code-point count means the name is pure ASCII, and such a name
            // must appear unchanged.
            if (names[i].size() == code_points(names[i])) CHECK(roman[j] == names[i]);
            ++j;
        }
    }
    // Japanese names are kanji, so only the length and ASCII form of the romanized list are
    // checked, not letter counts.
    const StrList ja = JA_JP_DATA.romanized_first_names();
    REQUIRE(ja.size() == JA_JP_DATA.first_names().size());
    for (std::string_view s : ja) CHECK(ascii_letters(s));

    struct Pair { Locale l; std::string_view name; std::string_view roman; };
    const Pair pairs[] = {
        {Locale::FrFr, "Raphaël", "Raphael"}, {Locale::FrFr, "François", "Francois"},
        {Locale::EsEs, "Martín", "Martin"},   {Locale::EsEs, "Álvaro", "Alvaro"},
        {Locale::ItIt, "Nicolò", "Nicolo"},   {Locale::JaJp, "太郎", "Taro"},
        {Locale::JaJp, "花子", "Hanako"},
    };
    for (const Pair& p : pairs) {
        CAPTURE(p.name);
        const LocaleData& d = locale_data(p.l);
        // Finds the name's position, then checks the romanized entry at that same index.
        const auto at = index_of(d.first_names(), p.name);
        REQUIRE(at < static_cast<std::ptrdiff_t>(d.first_names().size()));
        CHECK(d.romanized_first_names()[static_cast<std::size_t>(at)] == p.roman);
    }
}

TEST_CASE("regions and their abbreviations are listed in the same order") {
    struct Pair { Locale l; std::string_view region; std::string_view abbr; };
    const Pair pairs[] = {
        {Locale::EnUs, "California", "CA"},     {Locale::EnUs, "Maine", "ME"},
        {Locale::EnUs, "West Virginia", "WV"},  {Locale::DeDe, "Nordrhein-Westfalen", "NW"},
        {Locale::DeDe, "Sachsen-Anhalt", "ST"}, {Locale::FrFr, "Île-de-France", "IDF"},
        {Locale::FrFr, "Guyane", "GUF"},        {Locale::EsEs, "Madrid", "M"},
        {Locale::EsEs, "Vizcaya", "BI"},        {Locale::EsEs, "Guipúzcoa", "SS"},
        {Locale::EsEs, "Islas Baleares", "PM"}, {Locale::ItIt, "Trentino-Alto Adige", "TAA"},
        {Locale::ItIt, "Lombardia", "LOM"},     {Locale::JaJp, "東京都", "TKY"},
        {Locale::JaJp, "大阪府", "OSK"},        {Locale::EnGb, "Isle of Wight", "IOW"},
        {Locale::EnGb, "Rutland", "RUT"},       {Locale::EnGb, "Scotland", "SCT"},
    };
    for (const Pair& p : pairs) {
        CAPTURE(p.region);
        const LocaleData& d = locale_data(p.l);
        // regions and region_abbrs are parallel lists. The abbreviation's first occurrence must
        // sit at the region's index; Spanish single letters such as "M" show that abbreviations
        // are not cut from the region name.
        const auto at = index_of(d.regions(), p.region);
        REQUIRE(at < static_cast<std::ptrdiff_t>(d.regions().size()));
        CHECK(index_of(d.region_abbrs(), p.abbr) == at);
    }
}

TEST_CASE("postal and phone patterns and the address record of each locale") {
    using V = std::vector<std::string_view>;
    struct Row {
        Locale l;
        V postal;
        V phone;
        // Compared below in this order: the template, the street separator, then the number_first
        // and suffix_first flags.
        AddressFormat address;
    };
    const Row rows[] = {
        {Locale::EnUs, {"#####", "#####-####"},
         {"([2-9][0-8]#) [2-9]##-####", "[2-9][0-8]#-[2-9]##-####", "+1 ([2-9][0-8]#) [2-9]##-####"},
         {"{street}, {city}, {region_abbr} {postal}", " ", true, false}},
        {Locale::DeDe, {"<01-99>###"}, {"+49 [2-9]## #######", "0[2-9]## #######", "+49 [34]0 ########", "0[34]0 ########"},
         {"{street}\n{postal} {city}", "", false, false}},
        {Locale::FrFr, {"#####"}, {"+33 [1-79] ## ## ## ##", "0[1-79] ## ## ## ##", "+33 [1-79]## ### ###"},
         {"{street}\n{postal} {city}", " ", true, true}},
        {Locale::EsEs, {"<01-52>###"}, {"+34 [6-9][1-4]# ### ###", "[6-9][1-4]# ### ###", "+34 [6-9][1-4] ### ## ##"},
         {"{street}\n{postal} {city}", " ", false, true}},
        {Locale::ItIt, {"#####"}, {"+39 0[26] #### ####", "0[1-9]# #### ####", "+39 3[1-9]# #######"},
         {"{street}\n{postal} {city}", " ", false, true}},
        {Locale::JaJp, {"###-####"}, {"+81 [789]0-####-####", "0[789]0-####-####", "+81 [36]-[1-9]###-####"},
         {"〒{postal} {region}{city}{street}", "", false, false}},
        {Locale::EnGb,
         {"[ABCDEFGHIJKLMNOPRSTUWYZ][ABCDEFGHKLMNOPQRSTUVWXY]## #[ABDEFGHJLNPQRSTUWXYZ][ABDEFGHJLNPQRSTUWXYZ]",
          "[ABCDEFGHIJKLMNOPRSTUWYZ][ABCDEFGHKLMNOPQRSTUVWXY]# #[ABDEFGHJLNPQRSTUWXYZ][ABDEFGHJLNPQRSTUWXYZ]",
          "[BEGLMNSW]## #[ABDEFGHJLNPQRSTUWXYZ][ABDEFGHJLNPQRSTUWXYZ]",
          "[BEGLMNSW]# #[ABDEFGHJLNPQRSTUWXYZ][ABDEFGHJLNPQRSTUWXYZ]"},
         {"+44 [17]### ######", "0[17]### ######", "+44 20 [378]### ####", "020 [378]### ####"},
         {"{street}\n{city}\n{region}\n{postal}", " ", true, false}},
    };
    for (const Row& r : rows) {
        CAPTURE(name_of(r.l));
        const LocaleData& d = locale_data(r.l);
        // The postal and phone patterns are compared as exact strings and in order; their pattern
        // syntax is not interpreted here.
        CHECK(vec(d.postal_code_format()) == r.postal);
        CHECK(vec(d.phone_format()) == r.phone);
        const auto a = d.address_format();
        // Every locale must provide an address format; REQUIRE stops before the optional is
        // dereferenced.
        REQUIRE(a.has_value());
        CHECK(a->template_ == r.address.template_);
        CHECK(a->street_separator == r.address.street_separator);
        CHECK(a->number_first == r.address.number_first);
        CHECK(a->suffix_first == r.address.suffix_first);
    }
    for (Locale l : {Locale::FrFr, Locale::ItIt}) {
        // French and Italian postal patterns must be the very shared default array, not equal
        // copies; the German and Spanish ones differ and are not checked.
        CHECK(locale_data(l).postal_code_format().data() == shared::default_postal_code_format.data());
    }
}

TEST_CASE("shared tables are one table for every locale") {
    for (Locale l : kAll) {
        CAPTURE(name_of(l));
        const LocaleData& d = locale_data(l);
        // Equal data pointers show each locale refers to the single shared array.
        CHECK(d.countries().data() == shared::countries.data());
        CHECK(d.text_words().data() == shared::text_words.data());
        CHECK(d.tlds().data() == shared::tlds.data());
        CHECK(d.free_email_domains().data() == shared::free_email_domains.data());
        CHECK(d.safe_email_domains().data() == shared::safe_email_domains.data());
    }
    const StrList countries = shared::countries;
    // Sorted by std::string_view ordering, which is byte order. "United Arab Emirates" must come
    // directly before "United Kingdom", with nothing between them.
    CHECK(std::is_sorted(countries.begin(), countries.end()));
    CHECK(countries.front() == "Afghanistan");
    CHECK(countries.back() == "Zimbabwe");
    CHECK(index_of(countries, "United Arab Emirates") + 1 == index_of(countries, "United Kingdom"));

    const StrList words = shared::text_words;
    CHECK(words[0] == "lorem");
    CHECK(words[1] == "ipsum");
    CHECK(words[words.size() - 1] == "vulputate");

    const StrList tlds = shared::tlds;
    CHECK(tlds.front() == "com");
    CHECK(tlds.back() == "be");
    // TLDs are stored without a dot, so none may hold '.'.
    for (std::string_view t : tlds) CHECK(t.find('.') == std::string_view::npos);

    CHECK(vec(shared::safe_email_domains) == std::vector<std::string_view>{"example.com", "example.org", "example.net"});
    // Each free domain must contain a dot after its first character, consist only of lowercase
    // letters and dots, and not appear in the safe list.
    for (std::string_view dom : shared::free_email_domains) {
        CAPTURE(dom);
        const auto dot = dom.rfind('.');
        REQUIRE(dot != std::string_view::npos);
        CHECK(dot > 0);
        CHECK(std::all_of(dom.begin(), dom.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '.'; }));
        CHECK(count_of(shared::safe_email_domains, dom) == 0);
    }
}

TEST_CASE("alphabetical tables are in alphabetical order") {
    // Only these three US English tables are checked, by byte order; sorting is not required of
    // other locales' tables.
    for (StrList list : {EN_US_DATA.regions(), EN_US_DATA.catch_phrase_nouns(), EN_US_DATA.catch_phrase_adjectives()}) {
        CHECK(std::is_sorted(list.begin(), list.end()));
    }
}
