// Faker methods for whole HTML pages and websites.
#include "providers/html.hpp"
#include "providers/text.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

// Reorders the Python argument order into the positional order of PageParams, domain first; the
// brace initialiser only stays right while that order matches the struct.
PageParams page_params(std::uint64_t headings, std::uint64_t internal_links, std::uint64_t external_links,
                       std::uint64_t images, std::uint64_t paragraphs, bool include_og_tags, bool include_hreflang,
                       double missing_alt_ratio, std::string_view domain) {
    return PageParams{domain,           headings,        internal_links,  external_links, images, paragraphs,
                      missing_alt_ratio, include_og_tags, include_hreflang};
}

Result<std::string> html_page(FakerState& f, std::uint64_t headings, std::uint64_t internal_links,
                              std::uint64_t external_links, std::uint64_t images, std::uint64_t paragraphs,
                              bool include_og_tags, bool include_hreflang, double missing_alt_ratio,
                              std::string_view domain) {
    const PageParams params = page_params(headings, internal_links, external_links, images, paragraphs,
                                          include_og_tags, include_hreflang, missing_alt_ratio, domain);
    // The minimum size of one page is checked before generate_html_page runs, so an oversized
    // request fails before anything is drawn.
    if (auto e = check_text_fits(1, min_page_bytes(params))) return std::move(*e);
    // The page language follows the Faker's locale at the time of the call.
    return generate_html_page(f.rng, f.locale, params);
}

struct Page {
    // A few kilobytes each: small blocks keep a sequential block in cache and let the calling
    // thread convert pages while parallel chunks still make theirs.
    static constexpr std::size_t kBlockValues = 32;
    // Copied from the Faker when the batch is built, so each page uses the locale in force at that
    // moment.
    Locale locale;
    // The same parameters are used for every page of the batch.
    PageParams params;
    void operator()(VantrelRng& r, std::string& out) const { append_html_page(r, locale, params, out); }
};

Result<LazyText<Page>> html_pages(FakerState& f, std::uint64_t n, std::uint64_t headings,
                                  std::uint64_t internal_links, std::uint64_t external_links, std::uint64_t images,
                                  std::uint64_t paragraphs, bool include_og_tags, bool include_hreflang,
                                  double missing_alt_ratio, std::string_view domain) {
    // The count is checked before the parameters are built or the page size is estimated.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    const PageParams params = page_params(headings, internal_links, external_links, images, paragraphs,
                                          include_og_tags, include_hreflang, missing_alt_ratio, domain);
    // Checks that n pages, each at least min_page_bytes long, fit before the lazy batch is
    // returned.
    if (auto e = check_text_fits(n, min_page_bytes(params))) return std::move(*e);
    return text_batch(f, n, Page{f.locale, params});
}

// The page count and domain go to generate_website unchecked here; it is not a batch and does not
// pass through check_batch_limit.
Result<Website> website(FakerState& f, std::uint64_t pages, std::string_view domain) {
    return generate_website(f.rng, f.locale, pages, domain);
}

constexpr auto X = Access::Exclusive;

// Defaults: 3 headings, 5 internal and 3 external links, 2 images, 4 paragraphs, OG tags on,
// hreflang off, a 0.2 missing alt ratio and kExampleHost as the domain.
constexpr auto kHtmlPage =
    method("html_page", X, &html_page, "Generate a single full HTML page.", opt("headings", std::uint64_t{3}),
           opt("internal_links", std::uint64_t{5}), opt("external_links", std::uint64_t{3}),
           opt("images", std::uint64_t{2}), opt("paragraphs", std::uint64_t{4}), opt("include_og_tags", true),
           opt("include_hreflang", false), opt("missing_alt_ratio", 0.2), opt("domain", kExampleHost));
// Takes the same defaults as html_page, with n required in front.
constexpr auto kHtmlPages =
    method("html_pages", X, &html_pages, "Generate a batch of full HTML pages.", req("n"),
           opt("headings", std::uint64_t{3}), opt("internal_links", std::uint64_t{5}),
           opt("external_links", std::uint64_t{3}), opt("images", std::uint64_t{2}),
           opt("paragraphs", std::uint64_t{4}), opt("include_og_tags", true), opt("include_hreflang", false),
           opt("missing_alt_ratio", 0.2), opt("domain", kExampleHost));
// Builds ten pages on kExampleHost unless told otherwise.
constexpr auto kWebsite = method("website", X, &website,
                                 "Generate an interlinked website as a dict of URL \u2192 HTML content.",
                                 opt("pages", std::uint64_t{10}), opt("domain", kExampleHost));

// The span handed out by html_methods points into this static array.
constexpr MethodEntry kTable[] = {entry<kHtmlPage>(), entry<kHtmlPages>(), entry<kWebsite>()};

}  // namespace

// Returns a view over kTable without copying it.
std::span<const MethodEntry> html_methods() { return kTable; }

}  // namespace vantrel::py
