// Web artefacts and pages: HTML escaping of drawn text, trailing full stops, the empty word table.
#include <doctest/doctest.h>

#include <array>
#include <string>

#include "fake_tables.hpp"
#include "providers/html.hpp"
#include "providers/web.hpp"

using namespace vantrel;
using vantrel::testing::FakeTables;

namespace {

// One word that needs every escape, and one with an apostrophe and full stops.
constexpr std::array<std::string_view, 1> kMarkupWord{"<b>R&D\"</b>"};
constexpr std::array<std::string_view, 1> kDottedWord{"l'eau.."};
// One empty word, used to build pages whose drawn text is nearly empty for the page-size lower
// bound.
constexpr std::array<std::string_view, 1> kEmptyWord{""};

// Counts matches stepping one byte past each match start, so overlapping matches count:
// count("aaa", "aa") is 2.
std::size_t count(std::string_view text, std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_CASE("html_escape replaces the four markup characters and keeps the apostrophe") {
    CHECK(html_escape("") == "");
    CHECK(html_escape("plain text") == "plain text");
    CHECK(html_escape("<a href=\"x\">R&D</a> it's") == "&lt;a href=&quot;x&quot;&gt;R&amp;D&lt;/a&gt; it's");
    CHECK(html_escape("&&") == "&amp;&amp;");

    std::string out = "<kept>";
    out += "a<b";
    // escape_html_from leaves bytes before the given offset alone: the 6-byte "<kept>" stays raw
    // while the appended "a<b" is escaped.
    escape_html_from(out, 6);
    CHECK(out == "<kept>a&lt;b");
}

TEST_CASE("drawn sentences are escaped in tags and pages, and lose every trailing full stop") {
    const FakeTables markup({.text_words = kMarkupWord});
    VantrelRng rng = VantrelRng::from_seed(3);
    // Every title and description word is the markup word, so no raw <b> may remain in the tags.
    const std::string og = generate_og_tags(rng, markup);
    CHECK(og.find("<b>") == std::string::npos);
    CHECK(count(og, "&lt;b&gt;R&amp;D&quot;&lt;/b&gt;") == 18);  // six title words and twelve description words

    PageParams params;
    params.include_hreflang = true;
    // This page is built from the EnUs locale, not the markup table; it must contain no raw R&D
    // anywhere.
    const std::string page = generate_html_page(rng, Locale::EnUs, params);
    CHECK(page.find("R&D") == std::string::npos);

    const FakeTables dotted({.text_words = kDottedWord});
    std::string title;
    // The first word is capitalised, inner words keep their dots, and only the trailing full stops
    // of the whole title are removed, leaving no sentence-ending dot; the apostrophe stays
    // unescaped.
    append_html_sentence(rng, dotted, 3, title);
    CHECK(title == "L'eau.. l'eau.. l'eau");
    std::string paragraph;
    append_html_paragraph(rng, dotted, 1, paragraph);
    CHECK(paragraph.ends_with("l'eau..."));  // paragraphs keep their full stops
}

TEST_CASE("pages and sites come out whole when the locale has no words") {
    const FakeTables empty({.text_words = {}});
    VantrelRng rng = VantrelRng::from_seed(5);
    std::string page;
    // With no words the page still opens with the doctype and the given language, uses the
    // fallback title without its full stop, and ends with </html>.
    append_html_page(rng, empty, "xx", PageParams{}, page);
    CHECK(page.starts_with("<!DOCTYPE html>\n<html lang=\"xx\">\n"));
    CHECK(page.find("<title>Lorem ipsum</title>") != std::string::npos);
    CHECK(page.ends_with("</html>"));

    // A four-page site must succeed with the empty table; each URL begins with the example host's
    // https prefix and each page carries the fallback heading.
    Result<Website> site = generate_website(rng, empty, "xx", 4, kExampleHost);
    REQUIRE(site.ok());
    CHECK(site.value().size() == 4);
    for (const auto& [url, html] : site.value()) {
        CHECK(url.starts_with("https://example.com/"));
        CHECK(html.find("<h1>Lorem ipsum</h1>") != std::string::npos);
    }
}

TEST_CASE("the least page size is a lower bound of every page, even with empty words") {
    const FakeTables empty_words({.text_words = kEmptyWord});
    VantrelRng rng = VantrelRng::from_seed(8);
    // Forty parameter mixes built from different moduli; for k = 10: 3 headings, 6 internal links,
    // 0 external, 2 images, 7 paragraphs, OG tags on and the example host.
    for (std::uint64_t k = 0; k < 40; ++k) {
        PageParams p;
        p.headings = k % 7;
        p.internal_links = (k * 5) % 11;
        p.external_links = (k * 3) % 5;
        p.images = k % 4;
        p.paragraphs = (k * 7) % 9;
        p.include_og_tags = k % 2 == 0;
        p.domain = k % 3 == 0 ? std::string_view("a.b") : kExampleHost;
        std::string page;
        append_html_page(rng, empty_words, "x", p, page);
        CHECK(page.size() >= min_page_bytes(p));
    }
    PageParams huge;
    huge.paragraphs = ~std::uint64_t{0};
    // With a maximal paragraph count, min_page_bytes saturates at the largest uint64_t value
    // rather than wrapping.
    CHECK(min_page_bytes(huge) == ~std::uint64_t{0});
}
