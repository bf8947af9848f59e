"""Web artefacts read back by real parsers: URLs, HTML tags, HTTP headers, Content-Type values, robots.txt."""

import email.message
import email.utils
import io
import re
import sys
import http.client
from urllib.parse import parse_qsl, quote, unquote, urlencode, urlsplit
from urllib.robotparser import RobotFileParser

import html5lib
import pytest

from conftest import seeded

HOSTS = {"example.com", "example.org", "example.net"}  # the reserved example domains
PATH_SEGMENTS = set(
    "blog products services about contact news articles categories tags archives shop store account settings "
    "help faq support docs api resources gallery media events team careers pricing features reviews search "
    "portfolio projects downloads community forum tutorials guides partners solutions integrations changelog".split()
)
SLUG_WORDS = (
    "great best ultimate complete quick easy simple advanced modern new guide review tips tutorial introduction "
    "overview comparison analysis strategy update release announcement case-study report essential practical "
    "effective proven expert comprehensive detailed step-by-step beginner professional top popular trending "
    "latest featured recommended"
).split()
QUERY_KEYS = set(
    "page sort order category tag q search filter limit offset type status lang ref source utm_source utm_medium "
    "utm_campaign id view".split()
)
QUERY_VALUES = set(
    "1 2 3 10 25 50 100 asc desc date name price popular latest featured all active true false en news blog "
    "google email social".split()
)
CONTENT_TYPES = {
    "text/html", "application/json", "text/plain", "text/css", "application/javascript", "application/xml",
    "text/xml", "image/jpeg", "image/png", "image/gif", "image/webp", "image/svg+xml", "application/pdf",
    "application/octet-stream", "multipart/form-data",
}
ALT_TEXTS = {
    "Product showcase", "Team members at work", "Company office building", "Customer testimonial",
    "Service illustration", "Feature diagram", "Performance chart", "User interface screenshot", "Brand logo",
    "Promotional banner", "Event photograph", "Industry infographic", "Technology overview",
    "Partnership announcement", "Award ceremony",
}
HEADER_ORDER = [
    "Cache-Control", "Content-Length", "Content-Type", "Date", "ETag", "Server", "Strict-Transport-Security",
    "X-Content-Type-Options", "X-Frame-Options", "X-Request-Id",
]
HREFLANG = {"en": "www", "de": "de", "fr": "fr", "es": "es", "it": "it", "ja": "ja", "en-gb": "uk"}
SLUG = re.compile(r"(?:%s)(?:-(?:%s)){1,4}(-20(?:2[0-5]))?" % (("|".join(map(re.escape, SLUG_WORDS)),) * 2))

BATCHES = [
    ("url_path", "url_paths"), ("url_slug", "url_slugs"), ("query_string", "query_strings"),
    ("meta_description", "meta_descriptions"), ("og_tags", "og_tags_batch"), ("hreflang_tags", "hreflang_tags_batch"),
    ("img_tag", "img_tags"), ("http_headers", "http_headers_batch"),
    ("content_type_header", "content_type_headers"), ("robots_txt", "robots_txts"),
]


def strict_fragment(text):
    """Elements of an HTML fragment parsed by html5lib in strict mode (any parse error raises)."""
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    return list(parser.parseFragment(text).iter())[1:]


def test_url_paths_are_table_segments_and_need_no_encoding():
    ends = set()
    for path in seeded(1).url_paths(5000):
        assert quote(path) == path and urlsplit("https://example.com" + path).path == path
        assert path.startswith("/") and not path.endswith("/")
        parts = path[1:].split("/")
        if parts[-1] in PATH_SEGMENTS and 1 <= len(parts) <= 4:
            ends.add("none")
            segments = parts
        else:
            last = parts.pop()
            assert last in SLUG_WORDS or (last.isdigit() and 1 <= int(last) <= 9999 and last[0] != "0"), path
            ends.add("number" if last.isdigit() else "slug")
            segments = parts
        assert 1 <= len(segments) <= 4 and set(segments) <= PATH_SEGMENTS, path
    assert ends == {"none", "number", "slug"}


def test_url_slugs_have_two_to_five_words_and_maybe_a_year():
    slugs = seeded(2).url_slugs(4000)
    years = [m[1] for s in slugs if (m := SLUG.fullmatch(s)) is not None]
    assert len(years) == len(slugs), [s for s in slugs if not SLUG.fullmatch(s)][:3]
    assert all(quote(s) == s for s in slugs)
    with_year = [y for y in years if y]
    assert 800 < len(with_year) < 1200  # one in four
    assert {y[1:] for y in with_year} == {str(y) for y in range(2020, 2026)}


def test_query_strings_have_distinct_keys_and_round_trip():
    counts = set()
    for q in seeded(3).query_strings(4000):
        assert q.startswith("?")
        pairs = parse_qsl(q[1:], strict_parsing=True, keep_blank_values=True)
        keys = [k for k, _ in pairs]
        assert len(set(keys)) == len(keys) and set(keys) <= QUERY_KEYS, q
        assert {v for _, v in pairs} <= QUERY_VALUES
        assert "?" + urlencode(pairs) == q  # nothing in it needs percent-encoding
        counts.add(len(pairs))
    assert counts == {1, 2, 3, 4}


def test_meta_descriptions_parse_as_one_meta_tag():
    for tag in seeded(4).meta_descriptions(300):
        (meta,) = strict_fragment(tag)
        assert meta.tag == "meta" and meta.get("name") == "description"
        content = meta.get("content")
        assert content.endswith(".") and "{}" not in content


@pytest.mark.parametrize("locale", ["en_US", "de_DE", "ja_JP"])
def test_og_tags_parse_as_five_meta_tags(locale):
    for tags in seeded(10, locale).og_tags_batch(200):
        assert tags.count("\n") == 4 and tags.endswith('">')
        metas = strict_fragment(tags)
        assert [m.get("property") for m in metas] == ["og:title", "og:description", "og:type", "og:url", "og:image"]
        title, description, kind, url, image = (m.get("content") for m in metas)
        assert not title.endswith(".") and len(title.split()) == 6
        assert description.endswith(".") and kind == "website"
        url, image = urlsplit(url), urlsplit(image)
        assert url.scheme == image.scheme == "https" and {url.netloc, image.netloc} <= HOSTS
        assert url.path.startswith("/") and not url.path.endswith("/")
        assert re.fullmatch(r"/images/[a-z0-9-]+\.(jpg|png|webp|svg|gif)", image.path)


def test_hreflang_tags_share_one_path_on_example_subdomains():
    for tags in seeded(5).hreflang_tags_batch(300):
        assert not tags.endswith("\n")
        links = strict_fragment(tags)
        assert all(link.tag == "link" and link.get("rel") == "alternate" for link in links)
        codes = [link.get("hreflang") for link in links]
        assert 3 <= len(links) <= 6 and codes[-1] == "x-default"
        assert len(set(codes)) == len(codes) and set(codes[:-1]) <= set(HREFLANG)
        paths = set()
        for code, link in zip(codes, links):
            url = urlsplit(link.get("href"))
            sub, host = url.netloc.split(".", 1)
            assert url.scheme == "https" and host in HOSTS
            assert sub == HREFLANG.get(code, "www")
            paths.add(url.path)
        assert len(paths) == 1


@pytest.mark.parametrize(
    "ratio, missing",
    [(0.0, 0.0), (-5, 0.0), (1.0, 1.0), (7.5, 1.0), (0.2, 200 / 1001), (0.5, 500 / 1001)],
)
def test_img_tags_parse_and_miss_alt_text_at_the_ratio(ratio, missing):
    tags = seeded(6).img_tags(3000, ratio)
    absent = 0
    for tag in tags:
        (img,) = strict_fragment(tag)
        assert re.fullmatch(r"/images/[a-z0-9-]+\.(jpg|png|webp|svg|gif)", img.get("src"))
        if img.get("alt") is None:
            absent += 1
        else:
            assert img.get("alt") in ALT_TEXTS
    assert abs(absent / len(tags) - missing) < 0.04


@pytest.mark.parametrize("ratio, words", [(0.0, 3), (-5, 3), (1.0, 2), (3, 2)])
def test_img_tag_draws(ratio, words):
    for seed in range(4):
        a, b = seeded(seed), seeded(seed)
        a.img_tag(ratio)
        b.numerify("#" * words)
        assert a.ipv4() == b.ipv4()


def parsed_headers(headers):
    raw = "".join(f"{k}: {v}\r\n" for k, v in headers.items()) + "\r\n"
    return http.client.parse_headers(io.BytesIO(raw.encode("ascii")))


def test_http_headers_parse_and_keep_their_order():
    seen = set()
    for headers in seeded(7).http_headers_batch(3000):
        keys = list(headers)
        assert keys == sorted(keys) and set(keys) <= set(HEADER_ORDER)
        assert {"Content-Type", "Date", "Server"} <= set(keys)
        seen.update(keys)
        msg = parsed_headers(headers)
        assert dict(msg.items()) == headers
        assert msg.get_content_type() in CONTENT_TYPES
        if msg.get_content_type() == "multipart/form-data":
            assert msg.get_boundary()
        when = email.utils.parsedate_to_datetime(headers["Date"])
        assert when.year == 2025 and 1 <= when.day <= 28
        assert when.strftime("%a, %d %b %Y %H:%M:%S GMT") == headers["Date"]  # the weekday is the date's own
        if "ETag" in headers:
            assert re.fullmatch(r'"[0-9a-f]{16}"', headers["ETag"])
        if "X-Request-Id" in headers:
            assert re.fullmatch(r"[0-9a-f]{16}", headers["X-Request-Id"])
        if "Content-Length" in headers:
            assert 200 <= int(headers["Content-Length"]) <= 500000
        if "X-Frame-Options" in headers:
            assert headers["X-Frame-Options"] in ("DENY", "SAMEORIGIN")
    assert seen == set(HEADER_ORDER)


def test_content_types_parse_and_multipart_names_a_boundary():
    types = set()
    for value in seeded(8).content_type_headers(3000):
        msg = email.message.Message()
        msg["Content-Type"] = value
        types.add(msg.get_content_type())
        if msg.get_content_maintype() == "multipart":
            boundary = msg.get_boundary()
            assert boundary and re.fullmatch(r"[0-9a-f]{16}", boundary), value
        if "charset" in value:
            assert msg.get_content_charset() == "utf-8"
    assert types == CONTENT_TYPES


def robots_groups(text):
    """(user agent, [(path, allowed)], delay) per group, and the sitemap URLs, read line by line."""
    groups, sitemaps = [], []
    for line in text.splitlines():
        if not line:
            continue
        field, value = line.split(": ", 1)
        if field == "User-agent":
            groups.append((value, [], None))
        elif field in ("Allow", "Disallow"):
            groups[-1][1].append((value, field == "Allow"))
        elif field == "Crawl-delay":
            groups[-1] = (groups[-1][0], groups[-1][1], int(value))
        else:
            assert field == "Sitemap"
            sitemaps.append(value)
    return groups, sitemaps


@pytest.mark.skipif(sys.version_info < (3, 14), reason="older interpreters' robots.txt parser reads some groups differently")
def test_robots_txt_is_read_by_the_standard_parser():
    for text in seeded(9).robots_txts(500):
        assert text.endswith("\n") and "\n\n\n" not in text
        if "Sitemap:" in text:
            assert "\n\nSitemap: " in text
        groups, sitemaps = robots_groups(text)
        assert 1 <= len(groups) <= 3
        rp = RobotFileParser()
        rp.parse(text.splitlines())
        for agent, rules, delay in groups:
            assert 1 <= len(rules) <= 4 and (delay is None or 1 <= delay <= 10)
        got = [
            (e.useragents[0], [(unquote(r.path), r.allowance) for r in e.rulelines], int(e.delay) if e.delay else None)
            for e in rp.entries
        ]
        assert got == groups
        assert set(rp.groups) == {agent.lower() for agent, _, _ in groups}  # same-agent groups merge
        assert (rp.site_maps() or []) == sitemaps
        assert all(urlsplit(s).netloc in HOSTS for s in sitemaps)


@pytest.mark.parametrize("single, batch", BATCHES)
def test_batch_is_n_singles_and_parallel_is_reproducible(single, batch):
    f = seeded(21)
    singles = [getattr(f, single)() for _ in range(30)]
    assert getattr(seeded(21), batch)(30) == singles
    p, q = seeded(21), seeded(21)
    p.set_parallel(True, 4)
    q.set_parallel(True, 4)
    assert getattr(p, batch)(30) == getattr(q, batch)(30) != singles


def test_batch_limit_and_argument_errors():
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        seeded(1).img_tags(10_000_001, 0.5)
    with pytest.raises(TypeError) as err:
        seeded(1).img_tag("high")
    assert "while processing 'missing_alt_ratio'" in err.value.__notes__
    assert seeded(1).http_headers_batch(0) == []


def test_golden_values():
    f = seeded(1)
    assert [f.url_path(), f.url_slug(), f.query_string(), f.img_tag(), f.content_type_header()] == GOLDEN
    assert f.http_headers() == GOLDEN_HEADERS


# First values after seed(1); they pin the draw order of the operations above.
GOLDEN = [
    "/support/changelog/about/5966", "modern-professional-review", "?offset=10&page=2&source=blog",
    '<img src="/images/office-view.svg">', "text/xml; charset=utf-8",
]
GOLDEN_HEADERS = {
    "Content-Length": "129041", "Content-Type": "multipart/form-data; boundary=d5db8e2393c3fa5e",
    "Date": "Wed, 03 Dec 2025 10:27:27 GMT", "Server": "Apache",
    "Strict-Transport-Security": "max-age=31536000; includeSubDomains", "X-Content-Type-Options": "nosniff",
    "X-Frame-Options": "SAMEORIGIN",
}
