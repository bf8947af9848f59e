// Web artefacts: URL paths, slugs and query strings, head tags, image tags, HTTP headers, robots.txt.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/rng.hpp"
#include "core/text.hpp"
#include "locale/locale.hpp"

namespace vantrel {

// The host of every absolute URL the artefacts and pages write by default: a domain reserved for
// examples, so generated links never point at anybody's real site.
inline constexpr std::string_view kExampleHost = "example.com";

namespace web {
inline constexpr std::array<std::string_view, 40> kPathSegments{
    "blog",      "products",  "services",  "about",    "contact",   "news",      "articles",     "categories",
    "tags",      "archives",  "shop",      "store",    "account",   "settings",  "help",         "faq",
    "support",   "docs",      "api",       "resources", "gallery",  "media",     "events",       "team",
    "careers",   "pricing",   "features",  "reviews",  "search",    "portfolio", "projects",     "downloads",
    "community", "forum",     "tutorials", "guides",   "partners",  "solutions", "integrations", "changelog",
};
inline constexpr std::array<std::string_view, 40> kSlugWords{
    "great",     "best",      "ultimate",     "complete",   "quick",        "easy",         "simple",
    "advanced",  "modern",    "new",          "guide",      "review",       "tips",         "tutorial",
    "introduction", "overview", "comparison", "analysis",   "strategy",     "update",       "release",
    "announcement", "case-study", "report",   "essential",  "practical",    "effective",    "proven",
    "expert",    "comprehensive", "detailed", "step-by-step", "beginner",   "professional", "top",
    "popular",   "trending",  "latest",       "featured",   "recommended",
};
inline constexpr std::array<std::string_view, 20> kQueryKeys{
    "page", "sort",   "order", "category", "tag",    "q",          "search",     "filter",       "limit", "offset",
    "type", "status", "lang",  "ref",      "source", "utm_source", "utm_medium", "utm_campaign", "id",    "view",
};
inline constexpr std::array<std::string_view, 25> kQueryValues{
    "1",      "2",      "3",     "10",  "25",   "50",    "100",  "asc",    "desc",  "date",  "name",   "price",  "popular",
    "latest", "featured", "all", "active", "true", "false", "en", "news", "blog", "google", "email", "social",
};
inline constexpr std::array<std::string_view, 12> kMetaTemplates{
    "Discover the best {} for your needs.",
    "Learn everything about {} in our comprehensive guide.",
    "Find top-rated {} with expert reviews and comparisons.",
    "Your ultimate resource for {} and related topics.",
    "Explore our collection of {} curated by experts.",
    "Get the latest updates on {} and industry trends.",
    "Professional {} services tailored to your requirements.",
    "Shop our wide selection of {} at competitive prices.",
    "Everything you need to know about {} in one place.",
    "Compare the top {} options and make an informed decision.",
    "Expert insights and analysis on {} for professionals.",
    "A beginner-friendly introduction to {} and best practices.",
};
inline constexpr std::array<std::string_view, 20> kMetaTopics{
    "products",  "solutions", "tools",    "strategies", "techniques", "resources", "services",
    "software",  "platforms", "frameworks", "courses",  "tutorials",  "guides",    "templates",
    "examples",  "workflows", "integrations", "features", "analytics", "insights",
};
inline constexpr std::array<std::string_view, 20> kImageNames{
    "hero-banner", "product-image", "team-photo", "office-view", "logo",      "thumbnail", "background",
    "feature-image", "avatar",      "icon",       "screenshot",  "diagram",   "chart",     "infographic",
    "banner",      "gallery-1",     "gallery-2",  "gallery-3",   "cover-photo", "profile-pic",
};
inline constexpr std::array<std::string_view, 5> kImageExtensions{"jpg", "png", "webp", "svg", "gif"};
inline constexpr std::array<std::string_view, 15> kAltTexts{
    "Product showcase",        "Team members at work", "Company office building", "Customer testimonial",
    "Service illustration",    "Feature diagram",      "Performance chart",       "User interface screenshot",
    "Brand logo",              "Promotional banner",   "Event photograph",        "Industry infographic",
    "Technology overview",     "Partnership announcement", "Award ceremony",
};
inline constexpr std::array<std::string_view, 16> kContentTypes{
    "text/html; charset=utf-8", "application/json",      "application/json; charset=utf-8",
    "text/plain; charset=utf-8", "text/css",             "application/javascript",
    "application/xml",          "text/xml; charset=utf-8", "image/jpeg",
    "image/png",                "image/gif",             "image/webp",
    "image/svg+xml",            "application/pdf",       "application/octet-stream",
    "multipart/form-data",
};
inline constexpr std::string_view kMultipartType = kContentTypes[15];
inline constexpr std::array<std::string_view, 9> kServers{
    "nginx", "nginx/1.24.0", "Apache", "Apache/2.4.57", "cloudflare", "Microsoft-IIS/10.0", "LiteSpeed", "gws", "AmazonS3",
};
inline constexpr std::array<std::string_view, 11> kCacheControls{
    "no-cache",        "no-store",          "max-age=0",        "max-age=300",
    "max-age=3600",    "max-age=86400",     "max-age=604800",   "max-age=31536000",
    "public, max-age=3600", "private, no-cache", "public, max-age=86400, immutable",
};
inline constexpr std::array<std::string_view, 9> kCrawlers{
    "*", "Googlebot", "Bingbot", "Slurp", "DuckDuckBot", "Baiduspider", "YandexBot", "facebot", "ia_archiver",
};
inline constexpr std::array<std::string_view, 7> kAllowedPaths{
    "/", "/api/public/", "/blog/", "/products/", "/about", "/sitemap.xml", "/robots.txt",
};
inline constexpr std::array<std::string_view, 14> kDisallowedPaths{
    "/admin/", "/private/", "/tmp/",   "/cgi-bin/", "/wp-admin/",        "/login",  "/logout",
    "/api/internal/", "/search?", "/cart/", "/user/*/settings", "/print/", "/raw/", "/feed/",
};
struct HreflangSite {
    std::string_view code;
    std::string_view subdomain;
};
inline constexpr std::array<HreflangSite, 7> kHreflangSites{{
    {"en", "www"}, {"de", "de"}, {"fr", "fr"}, {"es", "es"}, {"it", "it"}, {"ja", "ja"}, {"en-gb", "uk"},
}};
inline constexpr std::array<std::string_view, 12> kMonths{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};
inline constexpr std::array<std::string_view, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

template <std::size_t N>
constexpr std::size_t longest(const std::array<std::string_view, N>& table) {
    std::size_t m = 0;
    for (std::string_view s : table) m = std::max(m, s.size());
    return m;
}
// Four segments, then "/" and a slug word or a number of up to four digits.
inline constexpr std::size_t kMaxUrlPath =
    4 * (1 + longest(kPathSegments)) + 1 + std::max<std::size_t>(longest(kSlugWords), 4);

// Text of bounded length kept on the stack, for a drawn piece that is written more than once.
template <std::size_t N>
class ShortText {
public:
    void push_back(char c) { data_[size_++] = c; }
    void append(std::string_view s) {
        std::copy(s.begin(), s.end(), data_.begin() + static_cast<std::ptrdiff_t>(size_));
        size_ += s.size();
    }
    std::string_view view() const { return std::string_view(data_.data(), size_); }

private:
    std::array<char, N> data_{};
    std::size_t size_ = 0;
};
using UrlPathText = ShortText<kMaxUrlPath>;

// "/" and one to four path segments, then maybe "/" and a number or a slug word, written to any
// text with push_back and append.
template <class Out>
void write_url_path(VantrelRng& rng, Out& out) {
    const std::uint32_t segments = rng.draw_int_in<std::uint32_t>(1, 4);
    for (std::uint32_t i = 0; i < segments; ++i) {
        out.push_back('/');
        out.append(rng.choose(kPathSegments));
    }
    switch (rng.draw_int_in<std::uint32_t>(0, 2)) {
        case 0: {
            out.push_back('/');
            char digits[4];
            const auto end = std::to_chars(digits, digits + sizeof digits, rng.draw_int_in<std::uint32_t>(1, 9999)).ptr;
            out.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
            break;
        }
        case 1:
            out.push_back('/');
            out.append(rng.choose(kSlugWords));
            break;
        default: break;
    }
}
}  // namespace web

// "&", "<", ">" and the double quote become character references; everything else, the
// apostrophe included, is kept.
void append_html_escaped(std::string& out, std::string_view text);
std::string html_escape(std::string_view text);
// Escapes in place what was appended to out from position `from` on.
void escape_html_from(std::string& out, std::size_t from);

inline void append_url_path(VantrelRng& rng, std::string& out) { web::write_url_path(rng, out); }
// Two to five slug words joined by "-", sometimes followed by a year from 2020 to 2025.
void append_url_slug(VantrelRng& rng, std::string& out);
// "?" and one to four parameters with distinct keys.
void append_query_string(VantrelRng& rng, std::string& out);
// <meta name="description" ...> with a templated, escaped description.
void append_meta_description(VantrelRng& rng, std::string& out);

// A sentence of the locale's words without its full stop, and a paragraph, escaped for HTML.
void append_html_sentence(VantrelRng& rng, const LocaleData& data, std::uint64_t words, std::string& out);
void append_html_paragraph(VantrelRng& rng, const LocaleData& data, std::uint64_t sentences, std::string& out);

// Open Graph tags: a title of six words, a description of twelve, the page URL and an image on
// the example host. Every line starts with `indent`; lines are separated by newlines and the last
// one ends with a newline only when `final_newline` is set.
void write_og_tags(VantrelRng& rng, const LocaleData& data, std::string& out, std::string_view indent,
                   bool final_newline);
inline void append_og_tags(VantrelRng& rng, const LocaleData& data, std::string& out) {
    write_og_tags(rng, data, out, "", false);
}
// Alternate-language link tags for one path on subdomains of the example host, ending with the
// x-default link; lines as in write_og_tags.
void write_hreflang_tags(VantrelRng& rng, std::string& out, std::string_view indent, bool final_newline);
inline void append_hreflang_tags(VantrelRng& rng, std::string& out) { write_hreflang_tags(rng, out, "", false); }
// <img> of a file under /images/; the alt attribute is missing with the given probability
// (clamped to [0, 1]).
void append_img_tag(VantrelRng& rng, double missing_alt_ratio, std::string& out);
// A Content-Type value; multipart types carry a drawn boundary.
void append_content_type(VantrelRng& rng, std::string& out);
// One to three user-agent groups of rules, then maybe sitemap lines; ends with a newline.
void append_robots_txt(VantrelRng& rng, std::string& out);

// Header name to value, in byte order of the names.
using HeaderMap = std::map<std::string, std::string>;
HeaderMap generate_http_headers(VantrelRng& rng);

inline std::string generate_url_path(VantrelRng& rng) { return returning<append_url_path>(rng); }
inline std::string generate_url_slug(VantrelRng& rng) { return returning<append_url_slug>(rng); }
inline std::string generate_query_string(VantrelRng& rng) { return returning<append_query_string>(rng); }
inline std::string generate_meta_description(VantrelRng& rng) { return returning<append_meta_description>(rng); }
inline std::string generate_og_tags(VantrelRng& rng, const LocaleData& data) {
    return returning<append_og_tags>(rng, data);
}
inline std::string generate_hreflang_tags(VantrelRng& rng) { return returning<append_hreflang_tags>(rng); }
inline std::string generate_img_tag(VantrelRng& rng, double missing_alt_ratio) {
    std::string out;
    append_img_tag(rng, missing_alt_ratio, out);
    return out;
}
inline std::string generate_content_type(VantrelRng& rng) { return returning<append_content_type>(rng); }
inline std::string generate_robots_txt(VantrelRng& rng) { return returning<append_robots_txt>(rng); }

}  // namespace vantrel
