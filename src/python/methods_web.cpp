// Faker methods for web artefacts: URL parts, head tags, image tags, HTTP headers, robots.txt.
#include "providers/web.hpp"
#include "python/web_methods.hpp"

namespace vantrel::py {

namespace {

// missing_alt_ratio is forwarded unchanged. When omitted, the default of 0.2 comes from the
// registration below.
Result<std::string> img_tag(FakerState& f, double missing_alt_ratio) {
    return generate_img_tag(f.rng, missing_alt_ratio);
}

// Carries the one ratio so that every tag in a batch uses the same value. It needs no locale data,
// so it holds no pointer into the FakerState.
struct ImgTag {
    double missing_alt_ratio;
    void operator()(VantrelRng& r, std::string& out) const { append_img_tag(r, missing_alt_ratio, out); }
};

// Only the batch limit is checked, since no argument here sets the length of a tag.
Result<LazyText<ImgTag>> img_tags(FakerState& f, std::uint64_t n, double missing_alt_ratio) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, ImgTag{missing_alt_ratio});
}

// The generated headers are turned into a Python object by to_py for HeaderMap.
Result<HeaderMap> http_headers(FakerState& f) { return generate_http_headers(f.rng); }

// The return type is deduced because the closure type of gen exists only inside the function. Both
// returns are wrapped in the same alias R so the deduced types agree.
auto http_headers_batch(FakerState& f, std::uint64_t n) {
    // A captureless lambda that gives ValueBatch a callable taking only the generator.
    auto gen = [](VantrelRng& r) { return generate_http_headers(r); };
    using R = Result<ValueBatch<decltype(gen)>>;
    if (auto e = check_batch_limit(n)) return R(std::move(*e));
    return R(value_batch(f, n, gen));
}

constexpr auto X = Access::Exclusive;

constexpr auto kUrlPath = method("url_path", X, &plain_single<append_url_path>, "Generate a single random URL path.");
constexpr auto kUrlPaths =
    method("url_paths", X, &plain_batch<append_url_path>, "Generate a batch of random URL paths.", req("n"));
constexpr auto kUrlSlug = method("url_slug", X, &plain_single<append_url_slug>, "Generate a single random URL slug.");
constexpr auto kUrlSlugs =
    method("url_slugs", X, &plain_batch<append_url_slug>, "Generate a batch of random URL slugs.", req("n"));
constexpr auto kQueryString =
    method("query_string", X, &plain_single<append_query_string>, "Generate a single random query string.");
constexpr auto kQueryStrings = method("query_strings", X, &plain_batch<append_query_string>,
                                      "Generate a batch of random query strings.", req("n"));
constexpr auto kMetaDescription = method("meta_description", X, &plain_single<append_meta_description>,
                                         "Generate a single meta description HTML tag.");
constexpr auto kMetaDescriptions = method("meta_descriptions", X, &plain_batch<append_meta_description>,
                                          "Generate a batch of meta description HTML tags.", req("n"));
// The Open Graph methods read locale data, unlike the other web methods here, which use only the
// generator.
constexpr auto kOgTags =
    method("og_tags", X, &locale_single<append_og_tags>, "Generate a single set of Open Graph meta tags.");
// The batch uses locale_plain_batch, so it takes no unique option, in contrast to colors.
constexpr auto kOgTagsBatch =
    method("og_tags_batch", X, &locale_plain_batch<append_og_tags>, "Generate a batch of OG tag sets.", req("n"));
constexpr auto kHreflangTags = method("hreflang_tags", X, &plain_single<append_hreflang_tags>,
                                      "Generate a single set of hreflang link tags.");
constexpr auto kHreflangTagsBatch = method("hreflang_tags_batch", X, &plain_batch<append_hreflang_tags>,
                                           "Generate a batch of hreflang tag sets.", req("n"));
// Both the single and batch forms default the ratio to 0.2.
constexpr auto kImgTag =
    method("img_tag", X, &img_tag, "Generate a single image HTML tag.", opt("missing_alt_ratio", 0.2));
constexpr auto kImgTags = method("img_tags", X, &img_tags, "Generate a batch of image HTML tags.", req("n"),
                                 opt("missing_alt_ratio", 0.2));
constexpr auto kHttpHeaders =
    method("http_headers", X, &http_headers, "Generate a single set of HTTP response headers.");
constexpr auto kHttpHeadersBatch = method("http_headers_batch", X, &http_headers_batch,
                                          "Generate a batch of HTTP response header sets.", req("n"));
constexpr auto kContentTypeHeader = method("content_type_header", X, &plain_single<append_content_type>,
                                           "Generate a single Content-Type header value.");
constexpr auto kContentTypeHeaders = method("content_type_headers", X, &plain_batch<append_content_type>,
                                            "Generate a batch of Content-Type header values.", req("n"));
constexpr auto kRobotsTxt =
    method("robots_txt", X, &plain_single<append_robots_txt>, "Generate a single robots.txt file content.");
constexpr auto kRobotsTxts = method("robots_txts", X, &plain_batch<append_robots_txt>,
                                    "Generate a batch of robots.txt file contents.", req("n"));

// 20 entries, each single method followed by its batch form.
constexpr MethodEntry kTable[] = {
    entry<kUrlPath>(),          entry<kUrlPaths>(),          entry<kUrlSlug>(),       entry<kUrlSlugs>(),
    entry<kQueryString>(),      entry<kQueryStrings>(),      entry<kMetaDescription>(), entry<kMetaDescriptions>(),
    entry<kOgTags>(),           entry<kOgTagsBatch>(),
    entry<kHreflangTags>(),     entry<kHreflangTagsBatch>(), entry<kImgTag>(),        entry<kImgTags>(),
    entry<kHttpHeaders>(),      entry<kHttpHeadersBatch>(),  entry<kContentTypeHeader>(), entry<kContentTypeHeaders>(),
    entry<kRobotsTxt>(),        entry<kRobotsTxts>(),
};

}  // namespace

// The span points at the static table, so it stays valid for the process.
std::span<const MethodEntry> web_methods() { return kTable; }

}  // namespace vantrel::py
