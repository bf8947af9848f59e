// Whole HTML pages and interlinked websites built from the web artefacts and the locale's text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/rng.hpp"
#include "locale/locale.hpp"
#include "providers/web.hpp"

namespace vantrel {

struct PageParams {
    std::string_view domain = kExampleHost;
    std::uint64_t headings = 3;
    std::uint64_t internal_links = 5;
    std::uint64_t external_links = 3;
    std::uint64_t images = 2;
    std::uint64_t paragraphs = 4;
    double missing_alt_ratio = 0.2;
    bool include_og_tags = true;
    bool include_hreflang = false;
};

// The largest website one call makes.
inline constexpr std::uint64_t kWebsitePageLimit = 10'000;

// The least number of bytes a page with these parameters takes (markup and the shortest texts),
// saturating at the largest count: requests that cannot fit in memory are refused before drawing.
std::uint64_t min_page_bytes(const PageParams& params);

// The value of the lang attribute of a page in the locale.
std::string_view page_language(Locale locale);

// One link line to a page of `domain`: a drawn path and a three-word text.
void write_internal_link(std::string& buf, VantrelRng& rng, const LocaleData& data, std::string_view domain,
                         std::string_view indentation);
// One link line to a drawn URL elsewhere, with a three-word text, indented by eight spaces.
void write_external_link(std::string& buf, VantrelRng& rng, const LocaleData& data);

// A full page: head with title, description and optional Open Graph and hreflang tags; a header
// with the first internal links as navigation; sections of headings, paragraphs, images and links;
// a footer. Text comes from `data`, `language` goes into the lang attribute, and the domain is
// written as given.
void append_html_page(VantrelRng& rng, const LocaleData& data, std::string_view language, const PageParams& params,
                      std::string& out);
inline void append_html_page(VantrelRng& rng, Locale locale, const PageParams& params, std::string& out) {
    append_html_page(rng, locale_data(locale), page_language(locale), params, out);
}
std::string generate_html_page(VantrelRng& rng, Locale locale, const PageParams& params);

// URL to page for up to `pages` pages of `domain`, every page reachable from the home page "/".
// Fails when more than kWebsitePageLimit pages are asked for.
using Website = std::map<std::string, std::string>;
Result<Website> generate_website(VantrelRng& rng, const LocaleData& data, std::string_view language,
                                 std::uint64_t pages, std::string_view domain);
inline Result<Website> generate_website(VantrelRng& rng, Locale locale, std::uint64_t pages, std::string_view domain) {
    return generate_website(rng, locale_data(locale), page_language(locale), pages, domain);
}

}  // namespace vantrel
