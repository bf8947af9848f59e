"""HTML pages and websites parsed by html5lib in strict mode: structure, counts, links and the link graph."""

from collections import deque
from urllib.parse import urlsplit

import html5lib
import pytest

from conftest import LOCALES, seeded

LANG = {"en_US": "en", "de_DE": "de", "fr_FR": "fr", "es_ES": "es", "it_IT": "it", "ja_JP": "ja", "en_GB": "en-gb"}
HOST = "example.com"


def parse(page):
    """The document tree; any HTML parse error fails the test."""
    return html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(page)


def page_shape(page, domain=HOST):
    """Counts read from the parsed tree of one html_page."""
    tree = parse(page)
    head, body = tree.find("head"), tree.find("body")
    header, main = body.find("header"), body.find("main")
    nav = header.find("nav")
    links = [a.get("href") for a in tree.iter("a")]
    internal = [h for h in links if urlsplit(h).netloc == domain]
    return {
        "lang": tree.get("lang"),
        "title": head.find("title").text,
        "description": len(head.findall("meta[@name='description']")),
        "og": len([m for m in head.findall("meta") if (m.get("property") or "").startswith("og:")]),
        "hreflang": len(head.findall("link[@rel='alternate']")),
        "headings": [h.tag for h in main if h.tag in ("h2", "h3")],
        "nav": 0 if nav is None else len(nav.findall("a")),
        "internal": len(internal),
        "external": len(links) - len(internal),
        "images": len(main.findall("img")),
        "paragraphs": len(main.findall("p")),
        "main": [e.tag for e in main],
        "footer": body.find("footer").find("p").text,
    }


def test_default_page_layout():
    page = seeded(1).html_page()
    assert page.startswith("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n") and page.endswith("</html>")
    shape = page_shape(page)
    assert shape["headings"] == ["h2", "h2", "h3"]
    assert (shape["nav"], shape["internal"], shape["external"], shape["images"]) == (3, 5, 3, 2)
    assert (shape["description"], shape["og"], shape["hreflang"]) == (1, 5, 0)
    # Paragraphs 2, 1, 1; each section then takes one image, internal and external link while they last.
    assert shape["main"] == [
        "h2", "p", "p", "img", "a", "a",
        "h2", "p", "img", "a", "a",
        "h3", "p", "a",
    ]
    assert not shape["title"].endswith(".") and not shape["footer"].endswith(".")


@pytest.mark.parametrize(
    "kwargs, main",
    [
        (dict(headings=0), ["p"] * 4 + ["img", "a", "a", "img", "a", "a", "a"]),
        (dict(headings=2, images=5, internal_links=0, external_links=0, paragraphs=2),
         ["h2", "p", "img", "h2", "p", "img", "img", "img", "img"]),
        (dict(headings=5, paragraphs=0, images=0, internal_links=2, external_links=0),
         ["h2", "h2", "h2", "h3", "h3"]),
        (dict(headings=1, paragraphs=3, images=0, internal_links=7, external_links=1),
         ["h2", "p", "p", "p", "a", "a", "a", "a", "a"]),
    ],
)
def test_sections_place_headings_paragraphs_images_and_links(kwargs, main):
    shape = page_shape(seeded(2).html_page(**kwargs, domain="shop.test"), "shop.test")
    assert shape["main"] == main
    internal = kwargs.get("internal_links", 5)
    assert shape["nav"] == min(internal, 3) and shape["internal"] == internal
    assert shape["external"] == kwargs.get("external_links", 3)


@pytest.mark.parametrize(
    "counts",
    [(0, 0, 0, 0, 0), (1, 1, 1, 1, 1), (4, 9, 5, 7, 11), (10, 3, 0, 2, 3), (2, 50, 20, 30, 40)],
)
def test_parsed_counts_match_the_parameters(counts):
    headings, internal, external, images, paragraphs = counts
    for page in seeded(3).html_pages(5, *counts, include_og_tags=False, include_hreflang=True, domain="shop.test"):
        shape = page_shape(page, "shop.test")
        assert len(shape["headings"]) == headings
        assert (shape["internal"], shape["external"], shape["images"], shape["paragraphs"]) == (
            internal, external, images, paragraphs)
        assert shape["nav"] == min(internal, 3)
        assert shape["og"] == 0 and shape["hreflang"] >= 3


@pytest.mark.parametrize("ratio, alts", [(0.0, 4), (1.0, 0), (-1.0, 4), (5.0, 0)])
def test_missing_alt_ratio_reaches_the_page_images(ratio, alts):
    page = seeded(4).html_page(images=4, missing_alt_ratio=ratio)
    images = parse(page).find("body").find("main").findall("img")
    assert len(images) == 4 and sum(img.get("alt") is not None for img in images) == alts


def test_domain_is_written_as_given():
    page = seeded(5).html_page(domain="a&b.test")
    assert page.count('<a href="https://a&b.test/') == 5


@pytest.mark.parametrize("locale", LOCALES)
def test_every_locale_parses_with_its_language(locale):
    f = seeded(6, locale)
    for page in f.html_pages(20, include_hreflang=True):
        shape = page_shape(page)
        assert shape["lang"] == LANG[locale] and shape["title"]
    for url, page in f.website(15).items():
        assert parse(page).get("lang") == LANG[locale]


def test_html_pages_is_n_pages_and_parallel_is_reproducible():
    f = seeded(7)
    singles = [f.html_page(headings=2) for _ in range(6)]
    assert seeded(7).html_pages(6, headings=2) == singles
    p, q = seeded(7), seeded(7)
    p.set_parallel(True, 3)
    q.set_parallel(True, 3)
    assert p.html_pages(6, headings=2) == q.html_pages(6, headings=2) != singles


def site_graph(site):
    """URL to the list of its pages' link targets, read from the parsed pages in document order. The
    last link of the main part is the one external link, whatever host it names."""
    graph = {}
    for url, page in site.items():
        body = parse(page).find("body")
        nav = body.find("header").find("nav")
        main_links = body.find("main").findall("a")
        nav_links = [] if nav is None else nav.findall("a")
        assert len(nav_links) <= 5 and (len(main_links) == 1 or len(nav_links) == 5)
        graph[url] = [a.get("href") for a in nav_links + main_links[:-1]]
    return graph


@pytest.mark.parametrize("pages", [1, 2, 3, 10, 60, 400])
def test_website_links_resolve_and_the_graph_is_connected(pages):
    site = seeded(8).website(pages)
    home = f"https://{HOST}/"
    assert list(site) == sorted(site) and home in site
    assert len(site) == pages  # the path space is large enough that every page is found
    graph = site_graph(site)
    for url, targets in graph.items():
        assert set(targets) <= set(site), url  # every internal link resolves to a page of the site
        assert url not in targets and len(set(targets)) == len(targets)
        assert len(targets) <= (11 if url == home else 4)
    seen, todo = {home}, deque([home])
    while todo:
        for t in graph[todo.popleft()]:
            if t not in seen:
                seen.add(t)
                todo.append(t)
    assert seen == set(site)


def test_website_pages_layout():
    site = seeded(9).website(10)
    for url, page in site.items():
        tree = parse(page)
        body = tree.find("body")
        main = body.find("main")
        sections = main.findall("h2")
        assert 2 <= len(sections) <= 3 and len(main.findall("p")) == len(sections) == len(main.findall("img"))
        assert body.find("footer").find("p").text.startswith(f"\u00a9 {HOST} ")
        assert tree.find("head").find("meta[@property='og:title']") is None
        assert page.endswith("</html>")


def test_website_chain_follows_path_creation_order():
    # The first link of every page but the last goes to the next page made; the home page's first
    # link goes to the first path drawn, which is also what a url_path() call would draw first.
    f = seeded(10)
    site = f.website(10)
    first_path = seeded(10).url_path()
    home = site[f"https://{HOST}/"]
    first_link = parse(home).find("body").find("header").find("nav").find("a").get("href")
    assert first_link == f"https://{HOST}{first_path}"
    graph = site_graph(site)
    order = [f"https://{HOST}/"]
    while len(order) < len(site):
        order.append(graph[order[-1]][0])
    assert len(set(order)) == len(site)


def test_website_limits_and_domain():
    f = seeded(11)
    assert f.website(0) == {}
    with pytest.raises(ValueError, match="^batch size 10001 exceeds maximum allowed size of 10000$"):
        f.website(10001)
    (url, page), = f.website(1, domain="shop.test").items()
    assert url == "https://shop.test/" and "<nav>" not in page
    with pytest.raises(TypeError):
        f.website(3, domain=None)


@pytest.mark.parametrize(
    "call",
    [
        lambda f: f.html_page(paragraphs=2**62),
        lambda f: f.html_page(images=2**64 - 1, internal_links=2**64 - 1),
        lambda f: f.html_pages(3, headings=2**50),
    ],
)
def test_pages_too_large_for_memory_are_refused_before_drawing(call):
    f = seeded(12)
    with pytest.raises(MemoryError, match="^cannot hold "):
        call(f)
    assert f.url() == seeded(12).url()


def test_golden_page_start():
    f = seeded(2024)
    page = f.html_page(headings=1, internal_links=1, external_links=0, images=0, paragraphs=0,
                       include_og_tags=False)
    assert page_shape(page)["title"] == GOLDEN_TITLE
    assert list(seeded(2024).website(3)) == GOLDEN_SITE


# First values after seed(2024): they pin the draw order of the page and of the site's paths.
GOLDEN_TITLE = "Phasellus consequat vel vivamus nascetur neque"
GOLDEN_SITE = [
    "https://example.com/", "https://example.com/articles/integrations/changelog/features",
    "https://example.com/partners/account",
]
