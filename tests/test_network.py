"""Network identifiers and user agents: real parsers, table membership, draw counts, golden values."""

import ipaddress
import re
from collections import Counter
from urllib.parse import urlsplit, urlunsplit

import pytest
from ua_parser import parse as parse_ua

from conftest import seeded

DOMAIN_WORDS = {"example", "test", "sample", "demo", "data", "info", "site", "web", "app", "api"}
TLDS = set(
    "com org net edu gov io co us uk de fr jp cn au ca in br ru it es nl se no fi dk pl cz at ch be".split()
)
URL_PATHS = {"", "/about", "/contact", "/products", "/services", "/blog", "/api", "/docs"}
MAC_VERSIONS = ["10_15_7", "11_0", "11_6", "12_0", "12_6", "13_0", "13_5", "14_0", "14_3", "14_5", "15_0"]
PLATFORM = r"(Windows NT 10\.0; Win64; x64|Macintosh; Intel Mac OS X (?:%s)|X11; Linux (?:x86_64|aarch64))" % "|".join(
    MAC_VERSIONS
)
NUM = r"(0|[1-9]\d*)"
CHROME = re.compile(
    rf"Mozilla/5\.0 \({PLATFORM}\) AppleWebKit/537\.36 \(KHTML, like Gecko\) Chrome/{NUM}\.0\.{NUM}\.{NUM} Safari/537\.36"
)
FIREFOX = re.compile(rf"Mozilla/5\.0 \({PLATFORM}; rv:{NUM}\.0\) Gecko/20100101 Firefox/{NUM}\.0")
SAFARI = re.compile(
    r"Mozilla/5\.0 \(Macintosh; Intel Mac OS X (%s)\) AppleWebKit/605\.1\.15 \(KHTML, like Gecko\) "
    r"Version/(\d+)\.(\d+) Safari/605\.1\.15" % "|".join(MAC_VERSIONS)
)
OS_FAMILY = {"Windows": "Windows", "Macintosh": "Mac OS X", "X11": "Linux"}

BATCHES = [
    ("url", "urls"), ("domain_name", "domain_names"), ("ipv4", "ipv4s"), ("ipv6", "ipv6s"),
    ("mac_address", "mac_addresses"), ("user_agent", "user_agents"), ("chrome", "chromes"),
    ("firefox", "firefoxes"), ("safari", "safaris"),
]


def test_ipv4_parses_and_keeps_its_promised_octets():
    values = seeded(1).ipv4s(20000)
    octets = []
    for v in values:
        assert str(ipaddress.IPv4Address(v)) == v  # canonical: no leading zeros
        octets.append([int(p) for p in v.split(".")])
    first, second, third, last = zip(*octets)
    assert min(first) == 1 and max(first) == 255
    assert min(last) == 1 and max(last) == 254
    for middle in (second, third):
        assert {0, 255} <= set(middle)


def test_ipv6_is_the_full_exploded_form():
    values = seeded(2).ipv6s(5000)
    assert all(ipaddress.IPv6Address(v).exploded == v for v in values)
    assert all(len(v) == 39 and re.fullmatch(r"[0-9a-f:]+", v) for v in values)
    assert any(v.startswith("0") for v in values)  # small groups keep their leading zeros


def test_mac_addresses_are_unicast_and_round_trip():
    values = seeded(3).mac_addresses(5000)
    first_octets = set()
    for v in values:
        assert re.fullmatch(r"[0-9a-f]{2}(:[0-9a-f]{2}){5}", v), v
        raw = bytes.fromhex(v.replace(":", ""))
        assert raw.hex(":") == v
        assert raw[0] & 1 == 0, v  # the group bit is clear
        first_octets.add(raw[0])
    # The locally-administered bit is left as drawn.
    assert {o & 2 for o in first_octets} == {0, 2}
    assert len(first_octets) == 128


def test_urls_split_into_the_tables_and_round_trip():
    values = seeded(4).urls(8000)
    paths = Counter()
    for v in values:
        parts = urlsplit(v)
        assert parts.scheme == "https" and not parts.query and not parts.fragment
        word, tld = parts.netloc.split(".")
        assert word in DOMAIN_WORDS and tld in TLDS
        assert urlunsplit(parts) == v
        paths[parts.path] += 1
    assert set(paths) == URL_PATHS
    assert 800 < paths[""] < 1200  # one in eight ends with the top-level domain


def test_domain_names_cover_every_word_and_tld():
    names = seeded(5).domain_names(20000)
    pairs = {tuple(d.split(".")) for d in names}
    assert all(len(d.split(".")) == 2 for d in names)
    assert pairs == {(w, t) for w in DOMAIN_WORDS for t in TLDS}


@pytest.mark.parametrize(
    "method, pattern, family",
    [("chromes", CHROME, "Chrome"), ("firefoxes", FIREFOX, "Firefox"), ("safaris", SAFARI, "Safari")],
)
def test_user_agents_follow_their_grammar_and_a_real_parser_reads_them(method, pattern, family):
    values = getattr(seeded(6), method)(2000)
    platforms = Counter()
    for v in values:
        m = pattern.fullmatch(v)
        assert m, v
        parsed = parse_ua(v)
        assert parsed.user_agent.family == family, v
        kind = "Macintosh" if family == "Safari" else m[1].split(" ")[0].rstrip(";")
        assert parsed.os.family == OS_FAMILY[kind], v
        platforms[kind] += 1
        if family == "Chrome":
            major, build, patch = int(m[2]), int(m[3]), int(m[4])
            assert 110 <= major <= 131 and build <= 9999 and patch <= 999
            assert parsed.user_agent.major == str(major)
        elif family == "Firefox":
            assert m[2] == m[3] and 110 <= int(m[2]) <= 133
            assert parsed.user_agent.major == m[2]
        else:
            assert 15 <= int(m[2]) <= 17 and 0 <= int(m[3]) <= 6
            assert parsed.user_agent.major == m[2]
    if family != "Safari":
        assert set(platforms) == set(OS_FAMILY) and min(platforms.values()) > 550  # one third each


def test_user_agent_mixes_the_three_families_evenly():
    families = Counter()
    for v in seeded(7).user_agents(6000):
        for name, pattern in (("chrome", CHROME), ("firefox", FIREFOX), ("safari", SAFARI)):
            if pattern.fullmatch(v):
                families[name] += 1
                break
        else:
            pytest.fail(v)
    assert min(families.values()) > 1800


@pytest.mark.parametrize("family, builder", [(0, "chrome"), (1, "firefox"), (2, "safari")])
def test_user_agent_draws_the_family_then_the_builder(family, builder):
    # numerify("#") takes exactly one word, like the family draw.
    for seed in range(40):
        ua = seeded(seed).user_agent()
        f = seeded(seed)
        f.numerify("#")
        expected = getattr(f, builder)()
        if ua == expected:
            return
    pytest.fail(f"no seed below 40 gave family {family}")


def test_user_agent_and_chrome_start_differently():
    assert seeded(11).user_agent() != seeded(11).chrome()


@pytest.mark.parametrize(
    "method, filler",
    [
        ("ipv6", lambda f: (f.md5(), f.md5())),  # 8 words
        ("mac_address", lambda f: f.latitude()),  # 2 words
        ("url", lambda f: (f.domain_name(), f.numerify("#"))),  # a domain name and one word
    ],
)
def test_draw_counts(method, filler):
    for seed in range(5):
        a = seeded(seed)
        getattr(a, method)()
        b = seeded(seed)
        filler(b)
        assert a.ipv4() == b.ipv4()


def test_windows_platform_still_draws_its_one_entry_pick():
    # A Windows Chrome string takes 3 version draws, the kind and the one-entry pick.
    for seed in range(60):
        f = seeded(seed)
        ua = f.chrome()
        if "Windows" in ua:
            g = seeded(seed)
            for _ in range(5):
                g.numerify("#")
            assert f.ipv4() == g.ipv4()
            return
    pytest.fail("no Windows platform drawn")


@pytest.mark.parametrize("single, batch", BATCHES)
def test_batch_is_n_singles_and_parallel_is_reproducible(single, batch):
    f = seeded(21)
    singles = [getattr(f, single)() for _ in range(30)]
    assert getattr(seeded(21), batch)(30) == singles
    p, q = seeded(21), seeded(21)
    p.set_parallel(True, 3)
    q.set_parallel(True, 3)
    assert getattr(p, batch)(30) == getattr(q, batch)(30) != singles


def test_batch_limit_comes_first():
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        seeded(1).user_agents(10_000_001)
    with pytest.raises(OverflowError):
        seeded(1).urls(-1)
    assert seeded(1).urls(0) == []


def test_golden_values():
    f = seeded(2024)
    assert [f.url(), f.domain_name(), f.ipv4(), f.ipv6(), f.mac_address()] == GOLDEN
    assert [f.user_agent(), f.chrome(), f.firefox(), f.safari()] == GOLDEN_UA


# First values after seed(2024); they pin the draw order of every operation above.
GOLDEN = ["https://web.io/docs", "api.nl", "175.84.114.81", "b54d:f50c:370f:4b6f:8e73:3227:8529:8695", "3c:7d:47:7c:09:53"]
GOLDEN_UA = [
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 11_6) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 Safari/605.1.15",
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.2400.779 Safari/537.36",
    "Mozilla/5.0 (X11; Linux aarch64; rv:125.0) Gecko/20100101 Firefox/125.0",
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 13_0) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.5 Safari/605.1.15",
]
