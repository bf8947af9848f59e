// Web artefacts and the HTML escaping shared with whole pages.
#include "providers/web.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "providers/network.hpp"
#include "providers/text.hpp"

namespace vantrel {

using namespace web;

// If a table in web.hpp gains or loses entries, the build stops here until these counts are
// changed to match.
static_assert(kPathSegments.size() == 40 && kSlugWords.size() == 40);
static_assert(kQueryKeys.size() == 20 && kQueryValues.size() == 25);
static_assert(kMetaTemplates.size() == 12 && kMetaTopics.size() == 20);
static_assert(kImageNames.size() == 20 && kImageExtensions.size() == 5 && kAltTexts.size() == 15);
static_assert(kContentTypes.size() == 16 && kServers.size() == 9 && kCacheControls.size() == 11);
static_assert(kCrawlers.size() == 9 && kAllowedPaths.size() == 7 && kDisallowedPaths.size() == 14);
static_assert(kHreflangSites.size() == 7);

namespace {

// Each coin consumes exactly one draw, so adding or removing a coin call shifts every value drawn
// after it.
bool coin(VantrelRng& rng) { return rng.draw_int_in<std::uint32_t>(0, 1) == 1; }

// The first k of n indices after k swap draws: k distinct picks in pick order.
template <std::size_t N>
std::array<std::uint8_t, N> distinct_picks(VantrelRng& rng, std::uint32_t k) {
    // Indices are kept as bytes, so a table may have at most 256 entries.
    static_assert(N <= 256);
    std::array<std::uint8_t, N> idx{};
    for (std::size_t i = 0; i < N; ++i) idx[i] = static_cast<std::uint8_t>(i);
    for (std::uint32_t i = 0; i < k; ++i) {
        const std::uint32_t j = rng.draw_int_in<std::uint32_t>(i, static_cast<std::uint32_t>(N - 1));
        std::swap(idx[i], idx[j]);
    }
    return idx;
}

// Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they never match and pass through
// unchanged.
constexpr bool needs_escape(char c) { return c == '&' || c == '<' || c == '>' || c == '"'; }

// The weekday a date of 2025 falls on, as an index into the Monday-first weekday table.
std::size_t weekday_2025(unsigned month, unsigned day) {
    using namespace std::chrono;
    // The result is 1 for Monday through 7 for Sunday, and subtracting 1 gives the Monday-first
    // index. For example, 1 January 2025 is a Wednesday, which gives 3, so the index is 2 ("Wed").
    const weekday wd{sys_days{year{2025} / month / day}};
    return wd.iso_encoding() - 1;
}

}  // namespace

void append_html_escaped(std::string& out, std::string_view text) {
    // Runs of bytes that need no escaping are copied with a single append. For example, "a<b" is
    // written as "a", "&lt;" and "b".
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!needs_escape(c)) continue;
        out.append(text.substr(start, i - start));
        switch (c) {
            case '&': out.append("&amp;"); break;
            case '<': out.append("&lt;"); break;
            case '>': out.append("&gt;"); break;
            default: out.append("&quot;"); break;
        }
        // The escaped byte has already been written, so the next run starts just after it.
        start = i + 1;
    }
    out.append(text.substr(start));
}

std::string html_escape(std::string_view text) {
    std::string out;
    // This is only a lower bound: each escaped character grows the output by three to five bytes.
    out.reserve(text.size());
    append_html_escaped(out, text);
    return out;
}

void escape_html_from(std::string& out, std::size_t from) {
    const auto first = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), needs_escape);
    if (first == out.end()) return;  // the usual case: nothing to rewrite
    const std::size_t at = static_cast<std::size_t>(first - out.begin());
    // The tail is copied because append_html_escaped reads its input while appending to out. A
    // view into out could be invalidated by the resize or by reallocation.
    const std::string tail = out.substr(at);
    out.resize(at);
    append_html_escaped(out, tail);
}

void append_url_slug(VantrelRng& rng, std::string& out) {
    const std::uint32_t words = rng.draw_int_in<std::uint32_t>(2, 5);
    for (std::uint32_t i = 0; i < words; ++i) {
        if (i > 0) out.push_back('-');
        out.append(rng.choose(kSlugWords));
    }
    // A year suffix is added one time in four.
    if (rng.draw_int_in<std::uint32_t>(0, 3) == 0) {
        out.push_back('-');
        net::append_decimal(out, rng.draw_int_in<std::uint32_t>(2020, 2025));
    }
}

void append_query_string(VantrelRng& rng, std::string& out) {
    const std::uint32_t k = rng.draw_int_in<std::uint32_t>(1, 4);
    // Keys are distinct, but values are drawn independently and may repeat across parameters.
    const auto keys = distinct_picks<kQueryKeys.size()>(rng, k);
    out.push_back('?');
    for (std::uint32_t i = 0; i < k; ++i) {
        if (i > 0) out.push_back('&');
        out.append(kQueryKeys[keys[i]]);
        out.push_back('=');
        out.append(rng.choose(kQueryValues));
    }
}

void append_meta_description(VantrelRng& rng, std::string& out) {
    const std::string_view tmpl = rng.choose(kMetaTemplates);
    const std::string_view topic = rng.choose(kMetaTopics);
    // Every template in kMetaTemplates contains "{}" once. The topic is placed there, and the two
    // surrounding parts are escaped separately.
    const std::size_t hole = tmpl.find("{}");
    out.append("<meta name=\"description\" content=\"");
    append_html_escaped(out, tmpl.substr(0, hole));
    append_html_escaped(out, topic);
    append_html_escaped(out, tmpl.substr(hole + 2));
    out.append("\">");
}

void append_html_sentence(VantrelRng& rng, const LocaleData& data, std::uint64_t words, std::string& out) {
    const std::size_t from = out.size();
    append_sentence(rng, data, words, out);
    while (out.size() > from && out.back() == '.') out.pop_back();
    escape_html_from(out, from);
}

void append_html_paragraph(VantrelRng& rng, const LocaleData& data, std::uint64_t sentences, std::string& out) {
    const std::size_t from = out.size();
    append_paragraph(rng, data, sentences, out);
    escape_html_from(out, from);
}

void write_og_tags(VantrelRng& rng, const LocaleData& data, std::string& out, std::string_view indent,
                   bool final_newline) {
    // Every piece is written where it is drawn, so the lines come out in draw order.
    out.append(indent);
    out.append("<meta property=\"og:title\" content=\"");
    append_html_sentence(rng, data, 6, out);
    out.append("\">\n");
    out.append(indent);
    out.append("<meta property=\"og:description\" content=\"");
    {
        const std::size_t from = out.size();
        // The description keeps its full stop, unlike the title, which goes through
        // append_html_sentence.
        append_sentence(rng, data, 12, out);
        escape_html_from(out, from);
    }
    out.append("\">\n");
    out.append(indent);
    out.append("<meta property=\"og:type\" content=\"website\">\n");
    out.append(indent);
    out.append("<meta property=\"og:url\" content=\"https://");
    out.append(kExampleHost);
    append_url_path(rng, out);
    out.append("\">\n");
    out.append(indent);
    out.append("<meta property=\"og:image\" content=\"https://");
    out.append(kExampleHost);
    out.append("/images/");
    out.append(rng.choose(kImageNames));
    out.push_back('.');
    out.append(rng.choose(kImageExtensions));
    out.append("\">");
    if (final_newline) out.push_back('\n');
}

void write_hreflang_tags(VantrelRng& rng, std::string& out, std::string_view indent, bool final_newline) {
    // The path is drawn once and kept on the stack so that every alternate link and the x-default
    // link share it. kMaxUrlPath bounds the longest path write_url_path can produce.
    UrlPathText path_text;
    write_url_path(rng, path_text);
    const std::string_view path = path_text.view();
    const std::uint32_t k = rng.draw_int_in<std::uint32_t>(2, 5);
    // Languages are distinct picks in draw order, so no hreflang code appears twice before
    // x-default.
    const auto sites = distinct_picks<kHreflangSites.size()>(rng, k);
    for (std::uint32_t i = 0; i < k; ++i) {
        const HreflangSite& site = kHreflangSites[sites[i]];
        out.append(indent);
        out.append("<link rel=\"alternate\" hreflang=\"");
        out.append(site.code);
        out.append("\" href=\"https://");
        out.append(site.subdomain);
        out.push_back('.');
        out.append(kExampleHost);
        out.append(path);
        out.append("\">\n");
    }
    out.append(indent);
    out.append("<link rel=\"alternate\" hreflang=\"x-default\" href=\"https://www.");
    out.append(kExampleHost);
    out.append(path);
    out.append("\">");
    if (final_newline) out.push_back('\n');
}

void append_img_tag(VantrelRng& rng, double missing_alt_ratio, std::string& out) {
    const std::string_view name = rng.choose(kImageNames);
    const std::string_view ext = rng.choose(kImageExtensions);
    // NaN compares false both ways, so it is kept as is and never makes the alt text missing.
    const double ratio = missing_alt_ratio < 0.0 ? 0.0 : missing_alt_ratio > 1.0 ? 1.0 : missing_alt_ratio;
    bool missing;
    // A ratio of exactly 0 or 1 skips the draw. Such calls consume one draw fewer than ratios
    // strictly between 0 and 1.
    if (ratio == 0.0) {
        missing = false;
    } else if (ratio == 1.0) {
        missing = true;
    } else {
        // There are 1001 possible values. With a ratio of 0.25, values 0 to 249 count as missing,
        // so 250 of the 1001 outcomes drop the alt attribute.
        missing = static_cast<double>(rng.draw_int_in<std::uint32_t>(0, 1000)) / 1000.0 < ratio;
    }
    out.append("<img src=\"/images/");
    out.append(name);
    out.push_back('.');
    out.append(ext);
    if (!missing) {
        out.append("\" alt=\"");
        append_html_escaped(out, rng.choose(kAltTexts));
    }
    out.append("\">");
}

void append_content_type(VantrelRng& rng, std::string& out) {
    const std::size_t i = rng.choose_index(kContentTypes.size());
    out.append(kContentTypes[i]);
    // The string_view comparison is by content, so this matches the multipart entry at index 15.
    if (kContentTypes[i] == kMultipartType) {
        // A multipart body cannot be split without its boundary, so the value always names one.
        out.append("; boundary=");
        // The boundary is the 64-bit draw written as 16 hex digits.
        net::append_hex_digits(out, rng.draw_u64(), 16);
    }
}

HeaderMap generate_http_headers(VantrelRng& rng) {
    // HeaderMap is a std::map, so the serialized order follows the header names, not the order in
    // which they are inserted. Each name is emplaced at most once.
    HeaderMap h;
    std::string content_type;
    append_content_type(rng, content_type);
    h.emplace("Content-Type", std::move(content_type));

    // Days stop at 28, so every month, including February 2025, gives a valid date for
    // weekday_2025.
    const std::uint32_t day = rng.draw_int_in<std::uint32_t>(1, 28);
    const std::size_t month = rng.choose_index(kMonths.size());
    // The weekday word is still drawn, so every later value comes from the same place in the
    // stream, but the name written is the day the date really falls on.
    (void)rng.choose_index(kWeekdays.size());
    const std::uint32_t hour = rng.draw_int_in<std::uint32_t>(0, 23);
    const std::uint32_t minute = rng.draw_int_in<std::uint32_t>(0, 59);
    const std::uint32_t second = rng.draw_int_in<std::uint32_t>(0, 59);
    std::string date;
    // The reserve matches the fixed width of the date, for example "Wed, 01 Jan 2025 00:00:00 GMT"
    // (29 characters).
    date.reserve(29);
    // kMonths is zero-based and chrono months start at 1, so the index is shifted by one.
    date.append(kWeekdays[weekday_2025(static_cast<unsigned>(month + 1), day)]);
    date.append(", ");
    net::append_two_digits(date, day);
    date.push_back(' ');
    date.append(kMonths[month]);
    date.append(" 2025 ");
    net::append_two_digits(date, hour);
    date.push_back(':');
    net::append_two_digits(date, minute);
    date.push_back(':');
    net::append_two_digits(date, second);
    date.append(" GMT");
    h.emplace("Date", std::move(date));

    // Server is the only header written on every call besides Content-Type and Date; each header
    // below appears with one chance in two.
    h.emplace("Server", rng.choose(kServers));
    if (coin(rng)) h.emplace("Cache-Control", rng.choose(kCacheControls));
    if (coin(rng)) h.emplace("X-Content-Type-Options", "nosniff");
    // X-Frame-Options uses two draws: the coin, then the choice of value.
    if (coin(rng)) h.emplace("X-Frame-Options", rng.draw_int_in<std::uint32_t>(0, 1) == 0 ? "DENY" : "SAMEORIGIN");
    if (coin(rng)) h.emplace("Strict-Transport-Security", "max-age=31536000; includeSubDomains");
    if (coin(rng)) {
        std::string length;
        net::append_decimal(length, rng.draw_int_in<std::uint32_t>(200, 500000));
        h.emplace("Content-Length", std::move(length));
    }
    if (coin(rng)) {
        std::string etag = "\"";
        net::append_hex_digits(etag, rng.draw_u64(), 16);
        etag.push_back('"');
        h.emplace("ETag", std::move(etag));
    }
    if (coin(rng)) {
        std::string id;
        net::append_hex_digits(id, rng.draw_u64(), 16);
        h.emplace("X-Request-Id", std::move(id));
    }
    return h;
}

void append_robots_txt(VantrelRng& rng, std::string& out) {
    const std::uint32_t groups = rng.draw_int_in<std::uint32_t>(1, 3);
    for (std::uint32_t g = 0; g < groups; ++g) {
        // A blank line separates user-agent groups; the first group starts at the beginning of the
        // output.
        if (g > 0) out.push_back('\n');
        out.append("User-agent: ");
        out.append(rng.choose(kCrawlers));
        out.push_back('\n');
        const std::uint32_t rules = rng.draw_int_in<std::uint32_t>(1, 4);
        for (std::uint32_t r = 0; r < rules; ++r) {
            // Draws of 3 or 4 give Allow, so two rules in five allow and three disallow.
            if (rng.draw_int_in<std::uint32_t>(0, 4) >= 3) {
                out.append("Allow: ");
                out.append(rng.choose(kAllowedPaths));
            } else {
                out.append("Disallow: ");
                out.append(rng.choose(kDisallowedPaths));
            }
            out.push_back('\n');
        }
        // A Crawl-delay line is added to a group one time in three.
        if (rng.draw_int_in<std::uint32_t>(0, 2) == 0) {
            out.append("Crawl-delay: ");
            net::append_decimal(out, rng.draw_int_in<std::uint32_t>(1, 10));
            out.push_back('\n');
        }
    }
    if (coin(rng)) {
        // The sitemap block is set off by a blank line. A second, news sitemap is added in one
        // case in three.
        out.push_back('\n');
        out.append("Sitemap: https://");
        out.append(kExampleHost);
        out.append("/sitemap.xml\n");
        if (rng.draw_int_in<std::uint32_t>(0, 2) == 0) {
            out.append("Sitemap: https://");
            out.append(kExampleHost);
            out.append("/sitemap-news.xml\n");
        }
    }
}

}  // namespace vantrel
