// Word lists and formats of the es_ES locale (Spanish, Spain).
#include <array>
#include <string_view>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

// "Lucía" appears twice, so the list has 99 distinct names.
constexpr auto kFirstNames = std::to_array<std::string_view>({
    "Hugo", "Martín", "Lucas", "Mateo", "Lucía", "Leo", "Daniel", "Alejandro", "Pablo", "Manuel",
    "Álvaro", "Adrián", "David", "Mario", "Diego", "Javier", "Marcos", "Izan", "Enzo", "Bruno",
    "Marco", "Antonio", "José", "Francisco", "Juan", "Carlos", "Jesús", "Miguel", "Rafael", "Pedro",
    "Ángel", "Fernando", "Luis", "Sergio", "Jorge", "Alberto", "Raúl", "Rubén", "Iván", "Óscar",
    "Andrés", "Ramón", "Enrique", "Víctor", "Joaquín", "Ignacio", "Gonzalo", "Jaime", "Tomás", "Rodrigo",
    "Samuel", "Sofía", "Martina", "María", "Julia", "Paula", "Valeria", "Emma", "Daniela", "Carla",
    "Alba", "Noa", "Sara", "Olivia", "Carmen", "Ana", "Isabel", "Laura", "Cristina", "Marta",
    "Elena", "Pilar", "Rosa", "Dolores", "Teresa", "Raquel", "Beatriz", "Patricia", "Silvia", "Nuria",
    "Irene", "Andrea", "Rocío", "Mercedes", "Inmaculada", "Montserrat", "Concepción", "Manuela", "Victoria", "Natalia",
    "Alicia", "Lorena", "Ainhoa", "Marina", "Eva", "Claudia", "Ángela", "Sonia", "Lucía", "Clara",
});
// The assert counts entries, not distinct names, so the duplicate "Lucía" is part of the 100.
// Adding or removing a name fails the build until this count is changed with it.
static_assert(kFirstNames.size() == 100);

// The first names above in the same order, accents removed; the second "Lucía" is left out.
constexpr auto kRomanizedFirstNames = std::to_array<std::string_view>({
    "Hugo", "Martin", "Lucas", "Mateo", "Lucia", "Leo", "Daniel", "Alejandro", "Pablo", "Manuel",
    "Alvaro", "Adrian", "David", "Mario", "Diego", "Javier", "Marcos", "Izan", "Enzo", "Bruno",
    "Marco", "Antonio", "Jose", "Francisco", "Juan", "Carlos", "Jesus", "Miguel", "Rafael", "Pedro",
    "Angel", "Fernando", "Luis", "Sergio", "Jorge", "Alberto", "Raul", "Ruben", "Ivan", "Oscar",
    "Andres", "Ramon", "Enrique", "Victor", "Joaquin", "Ignacio", "Gonzalo", "Jaime", "Tomas", "Rodrigo",
    "Samuel", "Sofia", "Martina", "Maria", "Julia", "Paula", "Valeria", "Emma", "Daniela", "Carla",
    "Alba", "Noa", "Sara", "Olivia", "Carmen", "Ana", "Isabel", "Laura", "Cristina", "Marta",
    "Elena", "Pilar", "Rosa", "Dolores", "Teresa", "Raquel", "Beatriz", "Patricia", "Silvia", "Nuria",
    "Irene", "Andrea", "Rocio", "Mercedes", "Inmaculada", "Montserrat", "Concepcion", "Manuela", "Victoria", "Natalia",
    "Alicia", "Lorena", "Ainhoa", "Marina", "Eva", "Claudia", "Angela", "Sonia", "Clara",
});
// The two first-name lists line up index by index only through position 97 ("Sonia").
// kFirstNames[98] is the second "Lucía" and has no counterpart, so kFirstNames[99] "Clara" sits at
// kRomanizedFirstNames[98]. An index taken from one list names a different person in the other
// from 98 on. A name added to either list must be mirrored in the other to keep the first 98 pairs
// matched.
static_assert(kRomanizedFirstNames.size() == 99);

// Most frequent first; "Reyes" appears twice, so the list has 98 distinct names.
constexpr auto kLastNames = std::to_array<std::string_view>({
    "García", "Rodríguez", "Martínez", "López", "Sánchez", "González", "Pérez", "Gómez", "Martín", "Jiménez",
    "Hernández", "Ruiz", "Díaz", "Moreno", "Muñoz", "Álvarez", "Romero", "Gutiérrez", "Alonso", "Navarro",
    "Torres", "Domínguez", "Ramos", "Vázquez", "Ramírez", "Gil", "Serrano", "Morales", "Molina", "Blanco",
    "Suárez", "Castro", "Ortega", "Delgado", "Ortiz", "Marín", "Rubio", "Núñez", "Medina", "Sanz",
    "Castillo", "Iglesias", "Cortés", "Garrido", "Santos", "Guerrero", "Lozano", "Cano", "Cruz", "Méndez",
    "Flores", "Prieto", "Herrera", "Peña", "León", "Márquez", "Cabrera", "Gallego", "Calvo", "Vidal",
    "Campos", "Reyes", "Vega", "Fuentes", "Carrasco", "Díez", "Aguilar", "Caballero", "Nieto", "Santana",
    "Vargas", "Pascual", "Giménez", "Herrero", "Hidalgo", "Montero", "Lorenzo", "Santiago", "Benítez", "Durán",
    "Ibáñez", "Arias", "Mora", "Ferrer", "Carmona", "Vicente", "Rojas", "Soto", "Crespo", "Román",
    "Pastor", "Velasco", "Parra", "Sáez", "Moya", "Bravo", "Reyes", "Bernal", "Lara",
});
// The count includes both "Reyes" entries, so it is the number of slots, not of surnames.
static_assert(kLastNames.size() == 99);

// Largest first.
constexpr auto kCities = std::to_array<std::string_view>({
    "Madrid", "Barcelona", "Valencia", "Sevilla", "Zaragoza", "Málaga", "Murcia", "Palma",
    "Las Palmas de Gran Canaria", "Bilbao", "Alicante", "Córdoba", "Valladolid", "Vigo", "Gijón",
    "L'Hospitalet de Llobregat", "Vitoria-Gasteiz", "A Coruña", "Elche", "Granada", "Terrassa", "Badalona",
    "Sabadell", "Oviedo", "Cartagena", "Móstoles", "Jerez de la Frontera", "Santa Cruz de Tenerife",
    "Pamplona", "Almería", "Alcalá de Henares", "Fuenlabrada", "Leganés", "San Sebastián", "Getafe",
    "Burgos", "Albacete", "Castellón de la Plana", "Santander", "Alcorcón", "San Cristóbal de La Laguna",
    "Logroño", "Badajoz", "Marbella", "Salamanca", "Huelva", "Lleida", "Tarragona", "León", "Cádiz",
});
// Entries may hold spaces, hyphens, apostrophes and accented letters ("L'Hospitalet de Llobregat",
// "Vitoria-Gasteiz"). Each whole entry is one city, not one word.
static_assert(kCities.size() == 50);

// The fifty provinces in alphabetical order of their Spanish names; the codes below follow the same order.
constexpr auto kRegions = std::to_array<std::string_view>({
    "Álava", "Albacete", "Alicante", "Almería", "Asturias", "Ávila", "Badajoz", "Barcelona", "Burgos",
    "Cáceres", "Cádiz", "Cantabria", "Castellón", "Ciudad Real", "Córdoba", "Cuenca", "Gerona", "Granada",
    "Guadalajara", "Guipúzcoa", "Huelva", "Huesca", "Islas Baleares", "Jaén", "La Coruña", "La Rioja",
    "Las Palmas", "León", "Lérida", "Lugo", "Madrid", "Málaga", "Murcia", "Navarra", "Orense", "Palencia",
    "Pontevedra", "Salamanca", "Santa Cruz de Tenerife", "Segovia", "Sevilla", "Soria", "Tarragona", "Teruel",
    "Toledo", "Valencia", "Valladolid", "Vizcaya", "Zamora", "Zaragoza",
});
// The 50 here must equal the count of kRegionAbbrs, because the two lists are read as pairs by
// position.
static_assert(kRegions.size() == 50);

// Paired with kRegions by index: 0 "Álava" gives "VI", 2 "Alicante" gives "A", and 26 "Las Palmas"
// gives "GC". The codes are not derived from the names and do not sort the same way. Sorting or
// inserting into one list alone shifts every later pair. The two size asserts cannot catch that,
// since they check counts only.
constexpr auto kRegionAbbrs = std::to_array<std::string_view>({
    "VI", "AB", "A", "AL", "O", "AV", "BA", "B", "BU", "CC", "CA", "S", "CS", "CR", "CO", "CU", "GI",
    "GR", "GU", "SS", "H", "HU", "PM", "J", "C", "LO", "GC", "LE", "L", "LU", "M", "MA", "MU", "NA",
    "OR", "P", "PO", "SA", "TF", "SG", "SE", "SO", "T", "TE", "TO", "V", "VA", "BI", "ZA", "Z",
});
// Codes are one or two letters long ("A", "AB"), so no fixed width can be assumed when they are
// placed in text.
static_assert(kRegionAbbrs.size() == 50);

// Preceded by the suffix: "Calle" + " " + "Mayor".
constexpr auto kStreetNames = std::to_array<std::string_view>({
    "Mayor", "Real", "de la Paz", "de la Libertad", "de la Constitución", "de España", "de Cervantes",
    "de Goya", "de Velázquez", "de Alcalá", "Gran Vía", "de la Castellana", "del Prado", "de Colón",
    "de San Francisco", "de Santa María", "de la Iglesia", "del Carmen", "de la Estación", "del Sol",
    "de la Luna", "del Mar", "de la Playa", "del Río", "de los Olivos", "de las Flores", "de la Fuente",
    "del Molino", "de Andalucía", "de Cataluña", "de Galicia", "de Valencia", "de Toledo", "de Sevilla",
    "de Madrid", "Nueva", "Ancha", "de San Juan", "de San José", "del Pilar", "de Santiago",
    "de Isabel la Católica", "de Antonio Machado", "de Federico García Lorca", "de la Rosa", "del Castillo",
    "de la Reina", "del Rey", "de la Victoria", "del Triunfo",
});
// Each entry carries its own article or preposition ("de la Paz", "del Prado") or none ("Mayor",
// "Gran Vía"). Only one space is needed between the suffix and the name.
static_assert(kStreetNames.size() == 50);

// Capitalised street types, placed before a street name with one space. For example, "Avenida" + "
// " + "de la Constitución" gives "Avenida de la Constitución".
constexpr auto kStreetSuffixes = std::to_array<std::string_view>({
    "Calle", "Avenida", "Plaza", "Paseo", "Carretera", "Camino", "Travesía", "Ronda", "Glorieta", "Callejón",
    "Pasaje", "Alameda", "Urbanización", "Polígono", "Bulevar",
});
static_assert(kStreetSuffixes.size() == 15);

// Postal codes start with the province number, 01 to 52: "<01-52>" is one draw of that number.
constexpr auto kPostalCodeFormat = std::to_array<std::string_view>({"<01-52>###"});
// The three "#" each add one digit after the province number, giving five digits in all. One draw
// of 46 followed by 0, 1 and 5 gives "46015". The single format is still kept in a list so it goes
// through the same StrList getter as the phone formats.
static_assert(kPostalCodeFormat.size() == 1);

// Nine digits: mobile numbers start with 6 or 7, fixed lines with 8 or 9, and the ranges with a
// second digit 1-4 are in use for all four.
constexpr auto kPhoneFormat = std::to_array<std::string_view>({
    "+34 [6-9][1-4]# ### ###", "[6-9][1-4]# ### ###", "+34 [6-9][1-4] ### ## ##",
});
// Every format spells nine national digits. "[6-9][1-4]#" is three digits, followed by two groups
// of three, so the first format can give "+34 612 345 678". The second drops the country code. The
// third regroups the same nine digits as 2+3+2+2, for example "+34 91 234 56 78".
static_assert(kPhoneFormat.size() == 3);

// The template puts the street on one line and the postal code and city on the next, as in "Calle
// Mayor\n46015 Valencia". The fr_FR format uses the same template and the same separator and
// differs only in the third field, which is false here.
constexpr AddressFormat kAddressFormat{"{street}\n{postal} {city}", " ", false, true};

// The first eight entries repeat the first eight of kLastNames in the same order. Place-like words
// and generic stems such as "Euro" and "Tecno" follow.
constexpr auto kCompanyPrefixes = std::to_array<std::string_view>({
    "García", "Rodríguez", "Martínez", "López", "Sánchez", "González", "Pérez", "Gómez", "Fernández", "Ruiz",
    "Hispania", "Ibérica", "Iberia", "Mediterránea", "Atlántica", "Cantábrica", "Andaluza", "Castellana", "Euro", "Inter",
    "Nova", "Omni", "Tecno", "Pro", "Expert",
});
static_assert(kCompanyPrefixes.size() == 25);

// Legal forms ("S.A.", "S.L.U.") are mixed with descriptive words ("Grupo", "e Hijos", "y
// Asociados"). Some entries are several words long.
constexpr auto kCompanySuffixes = std::to_array<std::string_view>({
    "S.A.", "S.L.", "S.L.U.", "S.A.U.", "e Hijos", "y Compañía", "Grupo", "Holding", "Internacional", "España",
    "Ibérica", "Consulting", "Servicios", "Soluciones", "Industrias", "Tecnologías", "Sistemas", "y Asociados",
    "Hermanos", "Corp",
});
static_assert(kCompanySuffixes.size() == 20);

constexpr auto kJobTitles = std::to_array<std::string_view>({
    "Desarrollador de Software", "Jefe de Proyecto", "Director General", "Director Comercial",
    "Responsable de Marketing", "Analista Financiero", "Director de Recursos Humanos", "Director de Operaciones",
    "Product Manager", "Consultor IT", "Administrador de Sistemas", "Responsable de Calidad",
    "Director de Compras", "Responsable de Logística", "Asesor de Clientes", "Jefe de Equipo",
    "Responsable de Departamento", "Ingeniero", "Técnico", "Contable",
});
static_assert(kJobTitles.size() == 20);

// Capitalised and including the two-word "Orientada al cliente", while the nouns below are
// lowercase.
constexpr auto kCatchPhraseAdjectives = std::to_array<std::string_view>({
    "Innovadora", "Dinámica", "Sostenible", "Integrada", "Estratégica", "Moderna", "Eficiente", "Flexible",
    "Profesional", "Premium", "Fiable", "Personalizada", "Global", "Vanguardista", "Orientada al cliente",
});
static_assert(kCatchPhraseAdjectives.size() == 15);

constexpr auto kCatchPhraseNouns = std::to_array<std::string_view>({
    "soluciones", "servicios", "productos", "sistemas", "conceptos", "estrategias", "tecnologías",
    "innovaciones", "colaboraciones", "calidad", "asesoramiento", "experiencia", "competencias", "rendimiento",
    "excelencia",
});
static_assert(kCatchPhraseNouns.size() == 15);

// Basic colours first.
constexpr auto kColorNames = std::to_array<std::string_view>({
    "Rojo", "Azul", "Verde", "Amarillo", "Naranja", "Morado", "Rosa", "Marrón", "Negro", "Blanco",
    "Gris", "Violeta", "Turquesa", "Beige", "Celeste", "Cian", "Magenta", "Granate", "Burdeos", "Púrpura",
    "Lila", "Lavanda", "Fucsia", "Coral", "Salmón", "Melocotón", "Ocre", "Caqui", "Oliva", "Esmeralda",
    "Jade", "Menta", "Añil", "Azul marino", "Azul cielo", "Limón", "Mostaza", "Dorado", "Plateado", "Bronce",
    "Cobre", "Marfil", "Crema", "Arena", "Chocolate", "Carmesí", "Escarlata", "Berenjena", "Pizarra", "Champán",
});
// Compound names such as "Azul marino" and "Azul cielo" are single entries, not two colours.
static_assert(kColorNames.size() == 50);

constexpr auto kBankNames = std::to_array<std::string_view>({
    "Banco Santander", "BBVA", "CaixaBank", "Banco Sabadell", "Bankinter", "Unicaja", "Abanca", "Ibercaja",
    "Kutxabank", "Cajamar", "Caja Rural", "ING España", "Openbank", "EVO Banco", "Deutsche Bank España",
    "Banco Mediolanum", "Laboral Kutxa", "Caja de Ingenieros", "Banca March", "Renta 4 Banco",
});
static_assert(kBankNames.size() == 20);

// Implements LocaleData by handing out the arrays above, one getter per list. The class holds no
// members and builds nothing per call, so the single constexpr instance below serves every caller.
// Unlike FrFRData, it also overrides postal_code_format.
class EsESData final : public LocaleData {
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
    StrList postal_code_format() const override { return kPostalCodeFormat; }
    // Returns all three formats, including the one without "+34".
    StrList phone_format() const override { return kPhoneFormat; }
    StrList company_prefixes() const override { return kCompanyPrefixes; }
    StrList company_suffixes() const override { return kCompanySuffixes; }
    StrList job_titles() const override { return kJobTitles; }
    StrList catch_phrase_adjectives() const override { return kCatchPhraseAdjectives; }
    StrList catch_phrase_nouns() const override { return kCatchPhraseNouns; }
    StrList color_names() const override { return kColorNames; }
    StrList bank_names() const override { return kBankNames; }
    // Returns 99 entries while first_names() returns 100.
    StrList romanized_first_names() const override { return kRomanizedFirstNames; }
};

// Being constexpr, the object is built at compile time and no constructor runs at startup. The
// class and arrays sit in an anonymous namespace, so other files reach this object only through
// ES_ES_DATA.
constexpr EsESData instance{};

}  // namespace

// The reference has external linkage and is bound to a constant-initialized object. Static
// initializers in other files can therefore use it without depending on initialization order. The
// anonymous namespace is what lets fr_fr.cpp reuse names such as kFirstNames and instance without
// a link clash.
const LocaleData& ES_ES_DATA = instance;

}  // namespace vantrel
