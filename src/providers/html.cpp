// Whole HTML pages and interlinked websites.
#include "providers/html.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "providers/network.hpp"
#include "providers/text.hpp"

namespace vantrel {

namespace {

// Indentation for the page's nesting levels: head and header children at four spaces, header and
// main content at eight, links inside a nav at twelve.
constexpr std::string_view kIndent4 = "    ";
constexpr std::string_view kIndent8 = "        ";
constexpr std::string_view kIndent12 = "            ";
// Starting reservation for each page string; a longer page simply grows past it.
constexpr std::size_t kPageCapacity = 5120;

// Indexed by the numeric value of a Locale, so the order here must follow the Locale enumerators.
constexpr std::array<std::string_view, kLocaleCount> kPageLanguages{"en", "de", "fr", "es", "it", "ja", "en-gb"};

// Doctype, html element, the head's fixed lines, the title and the meta description.
void write_head_start(VantrelRng& rng, const LocaleData& data, std::string_view language, std::string& out) {
    // The title is the first thing drawn; the lines before it draw nothing.
    out.append("<!DOCTYPE html>\n<html lang=\"");
    out.append(language);
    out.append("\">\n<head>\n");
    out.append("    <meta charset=\"utf-8\">\n");
    out.append("    <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    out.append("    <title>");
    append_html_sentence(rng, data, 6, out);
    out.append("</title>\n");
    out.append(kIndent4);
    append_meta_description(rng, out);
    out.push_back('\n');
}

// Closes the head and opens the body and header with a five-word h1; the header stays open so the
// caller can add a nav before closing it.
void write_body_start(VantrelRng& rng, const LocaleData& data, std::string& out) {
    out.append("</head>\n<body>\n    <header>\n        <h1>");
    append_html_sentence(rng, data, 5, out);
    out.append("</h1>\n");
}

void write_link(std::string& out, std::string_view indentation, std::string_view href_start, std::string_view href,
                VantrelRng& rng, const LocaleData& data, std::uint64_t words) {
    out.append(indentation);
    out.append("<a href=\"");
    out.append(href_start);
    out.append(href);
    out.append("\">");
    append_html_sentence(rng, data, words, out);
    out.append("</a>\n");
}

void write_image(std::string& out, VantrelRng& rng, double missing_alt_ratio) {
    out.append(kIndent8);
    append_img_tag(rng, missing_alt_ratio, out);
    out.push_back('\n');
}

// Outgoing links of one website page, as page indices in the order they were added. The home page
// has the chain link and at most ten more; every other page the chain link and at most three more.
struct PageLinks {
    // Eleven is the home page's ceiling: one chain link plus at most ten drawn extras; other pages
    // reach at most four (chain plus three draws).
    static constexpr std::size_t kMax = 11;
    std::array<std::uint32_t, kMax> to{};
    std::uint8_t count = 0;

    bool has(std::uint32_t t) const { return std::find(to.begin(), to.begin() + count, t) != to.begin() + count; }
    // No bounds check here; the draw counts in generate_website keep count at or below kMax.
    void add(std::uint32_t t) { to[count++] = t; }
};

// The estimate saturates at the largest 64-bit value instead of wrapping, so huge part counts
// still compare as too big.
constexpr std::uint64_t kMaxBytes = ~std::uint64_t{0};

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) { return a > kMaxBytes - b ? kMaxBytes : a + b; }
// A zero size per part gives zero without dividing; otherwise count 2^63 with 4 bytes each exceeds
// max / 4 and yields kMaxBytes.
std::uint64_t mul_saturating(std::uint64_t count, std::uint64_t each) {
    return each != 0 && count > kMaxBytes / each ? kMaxBytes : count * each;
}

}  // namespace

// A lower bound, not an exact size. For example, two headings and nothing else give 300 + 2 * 19 =
// 338 bytes, and one internal link on a five-character domain adds 34 + 5 = 39.
std::uint64_t min_page_bytes(const PageParams& p) {
    // Per part, the markup of its line (the shortest indentation, path, URL or file name) plus the
    // least its text can take; the fixed lines of head, header and footer come first.
    constexpr std::uint64_t kFixed = 300;
    constexpr std::uint64_t kHeading = 19;                 // "\n        <h2></h2>\n"
    constexpr std::uint64_t kParagraph = 16;               // "        <p></p>\n"
    constexpr std::uint64_t kInternalLink = 34;            // indentation, "<a href=\"https://", "/x", "\">", "</a>\n"
    constexpr std::uint64_t kExternalLink = 38;            // with the shortest drawn URL
    constexpr std::uint64_t kImage = 37;                   // "        <img src=\"/images/logo.gif\">\n"
    std::uint64_t total = kFixed;
    total = add_saturating(total, mul_saturating(p.headings, kHeading));
    total = add_saturating(total, mul_saturating(p.paragraphs, add_saturating(kParagraph, min_paragraph_bytes(3))));
    total = add_saturating(total, mul_saturating(p.internal_links, kInternalLink + p.domain.size()));
    total = add_saturating(total, mul_saturating(p.external_links, kExternalLink));
    total = add_saturating(total, mul_saturating(p.images, kImage));
    return total;
}

std::string_view page_language(Locale locale) { return kPageLanguages[static_cast<std::size_t>(locale)]; }

void write_internal_link(std::string& buf, VantrelRng& rng, const LocaleData& data, std::string_view domain,
                         std::string_view indentation) {
    // The path is drawn before the text and written before it, straight into the page.
    buf.append(indentation);
    buf.append("<a href=\"https://");
    buf.append(domain);
    append_url_path(rng, buf);
    buf.append("\">");
    append_html_sentence(rng, data, 3, buf);
    buf.append("</a>\n");
}

void write_external_link(std::string& buf, VantrelRng& rng, const LocaleData& data) {
    buf.append(kIndent8);
    buf.append("<a href=\"");
    append_url(rng, buf);
    buf.append("\">");
    append_html_sentence(rng, data, 3, buf);
    buf.append("</a>\n");
}

// Draw order matters: the optional og and hreflang tags draw only when enabled, so switching
// either on shifts every later draw and changes the rest of the page.
void append_html_page(VantrelRng& rng, const LocaleData& data, std::string_view language, const PageParams& p,
                      std::string& out) {
    write_head_start(rng, data, language, out);
    if (p.include_og_tags) write_og_tags(rng, data, out, kIndent4, true);
    if (p.include_hreflang) write_hreflang_tags(rng, out, kIndent4, true);
    write_body_start(rng, data, out);

    // Up to three internal links go into the header nav; the rest are placed in the main content.
    const std::uint64_t nav = std::min<std::uint64_t>(p.internal_links, 3);
    if (nav != 0) {
        out.append("        <nav>\n");
        for (std::uint64_t i = 0; i < nav; ++i) write_internal_link(out, rng, data, p.domain, kIndent12);
        out.append("        </nav>\n");
    }
    out.append("    </header>\n    <main>\n");

    std::uint64_t internal = p.internal_links - nav;
    std::uint64_t external = p.external_links;
    std::uint64_t images = p.images;
    // With no headings the main content is one untitled section holding all paragraphs.
    const std::uint64_t sections = p.headings == 0 ? 1 : p.headings;
    const std::uint64_t per_section = p.paragraphs / sections;
    // Leftover paragraphs go one each to the first sections: 7 paragraphs over 3 headings give 3,
    // 2 and 2.
    const std::uint64_t extra_paragraphs = p.paragraphs % sections;
    for (std::uint64_t i = 0; i < sections; ++i) {
        if (p.headings != 0) {
            // The first half of the sections, counted up to and including index headings / 2, are
            // h2 and the rest h3: with 3 headings, sections 0 and 1 are h2 and section 2 is h3.
            const char level = i <= p.headings / 2 ? '2' : '3';
            out.append("\n        <h");
            out.push_back(level);
            out.push_back('>');
            append_html_sentence(rng, data, 5, out);
            out.append("</h");
            out.push_back(level);
            out.append(">\n");
        }
        const std::uint64_t count = per_section + (i < extra_paragraphs ? 1 : 0);
        for (std::uint64_t j = 0; j < count; ++j) {
            out.append("        <p>");
            append_html_paragraph(rng, data, 3, out);
            out.append("</p>\n");
        }
        // Each section takes at most one image, one internal and one external link; whatever
        // remains is written after the last section.
        if (images > 0) {
            write_image(out, rng, p.missing_alt_ratio);
            --images;
        }
        if (internal > 0) {
            write_internal_link(out, rng, data, p.domain, kIndent8);
            --internal;
        }
        if (external > 0) {
            write_external_link(out, rng, data);
            --external;
        }
    }
    for (; images > 0; --images) write_image(out, rng, p.missing_alt_ratio);
    for (; internal > 0; --internal) write_internal_link(out, rng, data, p.domain, kIndent8);
    for (; external > 0; --external) write_external_link(out, rng, data);

    out.append("    </main>\n    <footer>\n        <p>");
    append_html_sentence(rng, data, 4, out);
    out.append("</p>\n    </footer>\n</body>\n</html>");
}

// The page string is reserved before appending, so typical pages are built without reallocating.
std::string generate_html_page(VantrelRng& rng, Locale locale, const PageParams& params) {
    std::string out;
    out.reserve(kPageCapacity);
    append_html_page(rng, locale, params, out);
    return out;
}

Result<Website> generate_website(VantrelRng& rng, const LocaleData& data, std::string_view language,
                                 std::uint64_t pages, std::string_view domain) {
    // The limit is checked before anything is drawn, and zero pages returns an empty site without
    // touching the generator.
    if (pages > kWebsitePageLimit) return to_error(BatchSizeError{pages, kWebsitePageLimit});
    Website site;
    if (pages == 0) return site;

    // Paths: the home page, then distinct drawn paths until there are enough or the draws run out.
    // The list never grows past its reservation, so the set's views into it stay valid.
    const auto want = static_cast<std::size_t>(pages);
    std::vector<std::string> paths;
    paths.reserve(want);
    paths.emplace_back("/");
    std::unordered_set<std::string_view> used;
    used.reserve(want);
    used.insert(paths.front());
    std::string candidate;
    // At most ten draws per requested page; duplicates are skipped, so the site can end up with
    // fewer pages than requested when paths keep repeating.
    for (std::uint64_t drawn = 0; paths.size() < want && drawn < 10 * pages; ++drawn) {
        candidate.clear();
        append_url_path(rng, candidate);
        if (used.contains(candidate)) continue;
        paths.push_back(candidate);
        used.insert(paths.back());
    }
    const auto n = static_cast<std::uint32_t>(paths.size());

    // The chain keeps every page reachable from the home page; the extra links are drawn after it.
    std::vector<PageLinks> links(n);
    // Each chain link is the first entry of its page's list, so it always lands among the nav
    // links; the last page has no chain link.
    for (std::uint32_t k = 0; k + 1 < n; ++k) links[k].add(k + 1);
    if (n > 1) {
        // Two pages give one extra draw, which can only pick page 1 and is dropped as the chain
        // link already there; from three pages on it is n / 3 draws capped at ten, so 9 pages give
        // 3 and 30 or more give 10. Repeated targets are dropped, so fewer links may result.
        const std::uint32_t home_extra = n < 3 ? 1 : std::min<std::uint32_t>(n / 3, 10);
        for (std::uint32_t i = 0; i < home_extra; ++i) {
            const std::uint32_t t = rng.draw_int_in<std::uint32_t>(1, n - 1);
            if (!links[0].has(t)) links[0].add(t);
        }
    }
    for (std::uint32_t k = 1; k < n; ++k) {
        // Each later page draws one to three targets from all pages; picks of itself or of a page
        // already linked are discarded.
        const std::int32_t count = rng.draw_int_in<std::int32_t>(1, 3);
        for (std::int32_t c = 0; c < count; ++c) {
            const std::uint32_t t = rng.draw_int_in<std::uint32_t>(0, n - 1);
            if (t != k && !links[k].has(t)) links[k].add(t);
        }
    }

    std::string prefix = "https://";
    prefix.append(domain);
    for (std::uint32_t k = 0; k < n; ++k) {
        std::string html;
        html.reserve(kPageCapacity);
        write_head_start(rng, data, language, html);
        write_body_start(rng, data, html);
        const PageLinks& out = links[k];
        // The first five links, chain link included, go in the nav with three-word texts; the
        // remainder follow the sections with four-word texts.
        const std::size_t nav = std::min<std::size_t>(out.count, 5);
        if (nav > 0) {
            html.append("        <nav>\n");
            for (std::size_t i = 0; i < nav; ++i) write_link(html, kIndent12, prefix, paths[out.to[i]], rng, data, 3);
            html.append("        </nav>\n");
        }
        html.append("    </header>\n    <main>\n");
        // Two or three sections, each a heading, one paragraph and one image whose alt text is
        // missing at a ratio of 0.2.
        const std::int32_t sections = rng.draw_int_in<std::int32_t>(2, 3);
        for (std::int32_t s = 0; s < sections; ++s) {
            html.append("        <h2>");
            append_html_sentence(rng, data, 5, html);
            html.append("</h2>\n        <p>");
            append_html_paragraph(rng, data, 3, html);
            html.append("</p>\n");
            write_image(html, rng, 0.2);
        }
        for (std::size_t i = nav; i < out.count; ++i) write_link(html, kIndent8, prefix, paths[out.to[i]], rng, data, 4);
        // Every page ends its main content with exactly one external link.
        write_external_link(html, rng, data);
        html.append("    </main>\n    <footer>\n        <p>&copy; ");
        html.append(domain);
        html.push_back(' ');
        append_html_sentence(rng, data, 4, html);
        html.append("</p>\n    </footer>\n</body>\n</html>");
        // Pages are keyed by their full URL, the home page's being the prefix plus "/"; distinct
        // paths keep the keys distinct.
        site.emplace(prefix + paths[k], std::move(html));
    }
    return site;
}

}  // namespace vantrel
