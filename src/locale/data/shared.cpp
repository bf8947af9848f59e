// Tables shared by every locale: countries, filler words, domain suffixes and e-mail domains.
#include <array>
#include <string_view>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

// Country names in English, shared by every locale rather than translated per locale.
constexpr auto kCountries = std::to_array<std::string_view>({
    "Afghanistan", "Albania", "Algeria", "Argentina", "Australia", "Austria", "Bangladesh", "Belgium",
    "Brazil", "Bulgaria", "Cambodia", "Cameroon", "Canada", "Chile", "China", "Colombia", "Croatia", "Cuba",
    "Czech Republic", "Denmark", "Dominican Republic", "Ecuador", "Egypt", "El Salvador", "Estonia",
    "Ethiopia", "Finland", "France", "Germany", "Ghana", "Greece", "Guatemala", "Haiti", "Honduras",
    "Hungary", "Iceland", "India", "Indonesia", "Iran", "Iraq", "Ireland", "Israel", "Italy", "Jamaica",
    "Japan", "Jordan", "Kazakhstan", "Kenya", "Kuwait", "Latvia", "Lebanon", "Libya", "Lithuania",
    "Luxembourg", "Malaysia", "Mexico", "Morocco", "Myanmar", "Nepal", "Netherlands", "New Zealand",
    "Nicaragua", "Nigeria", "North Korea", "Norway", "Pakistan", "Panama", "Paraguay", "Peru", "Philippines",
    "Poland", "Portugal", "Qatar", "Romania", "Russia", "Saudi Arabia", "Senegal", "Serbia", "Singapore",
    "Slovakia", "Slovenia", "Somalia", "South Africa", "South Korea", "Spain", "Sri Lanka", "Sudan", "Sweden",
    "Switzerland", "Syria", "Taiwan", "Tanzania", "Thailand", "Tunisia", "Turkey", "Uganda", "Ukraine",
    "United Arab Emirates", "United Kingdom", "United States", "Uruguay", "Uzbekistan", "Venezuela",
    "Vietnam", "Yemen", "Zambia", "Zimbabwe",
});
// Pins the count at 107, which also catches a missing comma that would concatenate two names.
static_assert(kCountries.size() == 107);

// Filler words, beginning with the familiar lorem ipsum sequence and continuing with further Latin
// words.
constexpr auto kTextWords = std::to_array<std::string_view>({
    "lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit", "sed", "do", "eiusmod",
    "tempor", "incididunt", "ut", "labore", "et", "dolore", "magna", "aliqua", "enim", "ad", "minim",
    "veniam", "quis", "nostrud", "exercitation", "ullamco", "laboris", "nisi", "aliquip", "ex", "ea",
    "commodo", "consequat", "duis", "aute", "irure", "in", "reprehenderit", "voluptate", "velit", "esse",
    "cillum", "fugiat", "nulla", "pariatur", "excepteur", "sint", "occaecat", "cupidatat", "non", "proident",
    "sunt", "culpa", "qui", "officia", "deserunt", "mollit", "anim", "id", "est", "laborum", "ac",
    "accumsan", "aliquet", "ante", "aptent", "arcu", "at", "auctor", "augue", "bibendum", "blandit",
    "class", "condimentum", "congue", "conubia", "convallis", "cras", "cursus", "dapibus", "diam", "dictum",
    "dictumst", "dignissim", "dis", "donec", "egestas", "eleifend", "elementum", "etiam", "eu", "euismod",
    "facilisi", "facilisis", "fames", "faucibus", "felis", "fermentum", "feugiat", "fringilla", "fusce",
    "gravida", "habitant", "habitasse", "hac", "hendrerit", "himenaeos", "iaculis", "imperdiet",
    "inceptos", "integer", "interdum", "justo", "lacinia", "lacus", "laoreet", "lectus", "leo", "libero",
    "ligula", "litora", "lobortis", "luctus", "maecenas", "malesuada", "massa", "mattis", "mauris",
    "metus", "mi", "morbi", "nam", "nascetur", "natoque", "nec", "neque", "nibh", "nisl", "nostra",
    "nullam", "nunc", "odio", "orci", "ornare", "pellentesque", "penatibus", "per", "pharetra",
    "phasellus", "placerat", "platea", "porta", "porttitor", "posuere", "potenti", "praesent", "pretium",
    "primis", "proin", "pulvinar", "purus", "quam", "quisque", "rhoncus", "ridiculus", "risus", "rutrum",
    "sagittis", "sapien", "scelerisque", "sem", "semper", "senectus", "sociis", "sociosqu", "sodales",
    "sollicitudin", "suscipit", "suspendisse", "taciti", "tellus", "tincidunt", "torquent", "tortor",
    "tristique", "turpis", "ultrices", "ultricies", "urna", "varius", "vehicula", "vel", "vestibulum",
    "vitae", "vivamus", "viverra", "volutpat", "vulputate",
});
// Pinned at 199; a word added or removed needs this count changed.
static_assert(kTextWords.size() == 199);

// Without the leading dot.
constexpr auto kTlds = std::to_array<std::string_view>({
    "com", "org", "net", "edu", "gov", "io", "co", "us", "uk", "de", "fr", "jp", "cn", "au", "ca",
    "in", "br", "ru", "it", "es", "nl", "se", "no", "fi", "dk", "pl", "cz", "at", "ch", "be",
});
// Generic domains first, then two-letter country codes.
static_assert(kTlds.size() == 30);

// Large free webmail services.
constexpr auto kFreeEmailDomains = std::to_array<std::string_view>({
    "gmail.com", "yahoo.com", "outlook.com", "hotmail.com", "aol.com",
    "icloud.com", "proton.me", "mail.com", "zoho.com", "gmx.com",
});
static_assert(kFreeEmailDomains.size() == 10);

// The second-level domains reserved for documentation and examples, under com, org and net.
constexpr auto kSafeEmailDomains = std::to_array<std::string_view>({"example.com", "example.org", "example.net"});
// Exactly the three names described above.
static_assert(kSafeEmailDomains.size() == 3);

// A one-element pattern list, shaped like ja_JP's kPostalCodeFormat.
constexpr auto kDefaultPostalCodeFormat = std::to_array<std::string_view>({"#####"});
static_assert(kDefaultPostalCodeFormat.size() == 1);

}  // namespace

namespace shared {
// constinit demands that each StrList be initialised at compile time. If converting an array to
// StrList ever needed runtime code, this line would fail to compile. The guarantee lets other
// translation units read these lists during their own static initialisation regardless of
// initialisation order.
constinit const StrList countries = kCountries;
constinit const StrList text_words = kTextWords;
constinit const StrList tlds = kTlds;
constinit const StrList free_email_domains = kFreeEmailDomains;
constinit const StrList safe_email_domains = kSafeEmailDomains;
// Exposes "#####"; ja_JP returns its own "###-####" list from postal_code_format instead.
constinit const StrList default_postal_code_format = kDefaultPostalCodeFormat;
}  // namespace shared

}  // namespace vantrel
