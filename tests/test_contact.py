"""Contact details: e-mail shapes and domains, local parts from the romanized names, phone patterns."""

import re
import unicodedata
from email.headerregistry import Address

import phonenumbers as pn
import pytest

from conftest import LOCALES, seeded

# "[...]" is one character of the set, as in a regular expression.
PHONE_FORMATS = {
    "en_US": ["([2-9][0-8]#) [2-9]##-####", "[2-9][0-8]#-[2-9]##-####", "+1 ([2-9][0-8]#) [2-9]##-####"],
    "de_DE": ["+49 [2-9]## #######", "0[2-9]## #######", "+49 [34]0 ########", "0[34]0 ########"],
    "fr_FR": ["+33 [1-79] ## ## ## ##", "0[1-79] ## ## ## ##", "+33 [1-79]## ### ###"],
    "es_ES": ["+34 [6-9][1-4]# ### ###", "[6-9][1-4]# ### ###", "+34 [6-9][1-4] ### ## ##"],
    "it_IT": ["+39 0[26] #### ####", "0[1-9]# #### ####", "+39 3[1-9]# #######"],
    "ja_JP": ["+81 [789]0-####-####", "0[789]0-####-####", "+81 [36]-[1-9]###-####"],
    "en_GB": ["+44 [17]### ######", "0[17]### ######", "+44 20 [378]### ####", "020 [378]### ####"],
}
# The country of each locale's numbers, and the share of them that the numbering plan's own
# validator must accept: every number is a possible one, but only en_US area codes cannot be
# narrowed to the assigned ones by a pattern.
PHONE_REGION = {"en_US": "US", "de_DE": "DE", "fr_FR": "FR", "es_ES": "ES", "it_IT": "IT", "ja_JP": "JP", "en_GB": "GB"}
MIN_VALID_SHARE = {"en_US": 0.55, "de_DE": 0.85, "fr_FR": 0.85, "es_ES": 0.9, "it_IT": 0.85, "ja_JP": 0.9,
                   "en_GB": 0.8}
# Distinct local-part names: the romanized first names (ja_JP: 100 names, 92 readings).
LOCAL_NAMES = {"en_US": 199, "de_DE": 100, "fr_FR": 100, "es_ES": 99, "it_IT": 100, "ja_JP": 92, "en_GB": 100}
SAFE_DOMAINS = {"example.com", "example.org", "example.net"}
EMAIL = re.compile(r"([^\W\dA-Z_]+)(\d{3})@([a-z0-9-]+(?:\.[a-z0-9-]+)+)")
FIRST_NAMES = {"en_US": 199, "de_DE": 100, "fr_FR": 100, "es_ES": 99, "it_IT": 100, "ja_JP": 100, "en_GB": 100}


@pytest.fixture
def case(locale_fake, request):
    """The seeded Faker of one locale and the locale's code."""
    return locale_fake, request.node.callspec.params["locale_fake"]


def strip_accents(text):
    return "".join(c for c in unicodedata.normalize("NFKD", text) if not unicodedata.combining(c))


def parts(address):
    """(name, number, domain) of an e-mail address: lowercase letters, three digits, "@", a domain."""
    m = EMAIL.fullmatch(address)
    assert m, address
    assert 1 <= int(m[2]) <= 999, address
    return m[1], m[2], m[3]


def test_emails_parse_and_use_the_three_domain_lists(case):
    f, _ = case
    web = [parts(e) for e in f.emails(3000)]
    free = [parts(e) for e in f.free_emails(3000)]
    safe = [parts(e) for e in f.safe_emails(300)]
    web_domains, free_domains = {d for *_, d in web}, {d for *_, d in free}
    assert len(web_domains) == 8 and len(free_domains) == 10
    assert web_domains < free_domains
    assert {d for *_, d in safe} == SAFE_DOMAINS
    numbers = [n for _, n, _ in web]
    assert any(n.startswith("0") for n in numbers)  # small numbers keep their leading zeros


def test_local_parts_are_the_lowercased_romanized_first_names(case):
    f, locale = case
    names = {parts(e)[0] for e in f.emails(20000)}
    assert len(names) == LOCAL_NAMES[locale]
    if locale != "ja_JP":
        firsts = f.first_names(FIRST_NAMES[locale], unique=True)
        # fr_FR, es_ES and it_IT give their names without accents; the others use the names as they
        # are, and the e-mail only lowercases them.
        romanized = [strip_accents(n) if locale in ("fr_FR", "es_ES", "it_IT") else n for n in firsts]
        assert names == {n.lower() for n in romanized}
    else:
        assert {"taro", "ichiro", "kenta", "daiki", "takako", "toshiko"} <= names


def test_the_three_kinds_draw_alike(case):
    _, locale = case
    web, free, safe = (getattr(seeded(6, locale), m)() for m in ("email", "free_email", "safe_email"))
    assert web.split("@")[0] == free.split("@")[0] == safe.split("@")[0]


def phone_regex(pattern):
    return "".join(re.findall(r"\[[^]]*\]", p)[0] if p.startswith("[") else r"\d" if p == "#" else re.escape(p)
                   for p in re.findall(r"\[[^]]*\]|.", pattern))


def test_phone_numbers_follow_the_locale_patterns(case):
    f, locale = case
    patterns = PHONE_FORMATS[locale]
    seen = set()
    for number in f.phone_numbers(2000):
        matching = [p for p in patterns if re.fullmatch(phone_regex(p), number)]
        assert matching, f"{locale} phone number {number!r}"
        seen.update(matching)
    assert seen == set(patterns)  # every pattern is in use


def test_phone_numbers_pass_the_numbering_plan_validator(case):
    f, locale = case
    region = PHONE_REGION[locale]
    valid = 0
    numbers = f.phone_numbers(3000)
    for number in numbers:
        # A national form never starts with the international prefix: it would dial abroad, so
        # the parser would give another country code or none.
        parsed = pn.parse(number, region)
        assert parsed.country_code == pn.country_code_for_region(region), number
        assert pn.is_possible_number(parsed), number
        valid += pn.is_valid_number(parsed)
    assert valid / len(numbers) >= MIN_VALID_SHARE[locale], valid / len(numbers)


# Seeded known answers: one draw picks the pattern, then one per placeholder, a set's included.
PHONE_GOLDEN = {
    "en_US": ["(311) 470-7068", "302-833-4942"],
    "de_DE": ["+49 311 2707068", "0302 8334942"],
    "ja_JP": ["+81 70-1127-0706", "+81 3-3028-3349"],
    "en_GB": ["+44 1112 707068", "01028 334942"],
}


@pytest.mark.parametrize("locale", PHONE_GOLDEN)
def test_phone_known_answers(locale):
    assert seeded(7, locale).phone_numbers(2) == PHONE_GOLDEN[locale]


SINGLE = {"email": "emails", "free_email": "free_emails", "safe_email": "safe_emails",
          "phone_number": "phone_numbers"}


@pytest.mark.parametrize("single", SINGLE)
def test_batches_equal_repeated_singles_replay_and_unique(case, single):
    _, locale = case
    plural = SINGLE[single]
    a, b = seeded(42, locale), seeded(42, locale)
    batch = getattr(a, plural)(30)
    assert batch == [getattr(b, single)() for _ in range(30)]
    assert getattr(seeded(42, locale), plural)(30) == batch
    unique = getattr(seeded(42, locale), plural)(200, unique=True)
    assert len(set(unique)) == 200
    assert getattr(seeded(42, locale), plural)(200, unique=True) == unique


@pytest.mark.parametrize("plural", SINGLE.values())
def test_batch_limits_and_empty_batches(fake, plural):
    batch = getattr(fake, plural)
    assert batch(0) == [] and batch(0, unique=True) == []
    for unique in (False, True):
        with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
            batch(10_000_001, unique=unique)


def test_parallel_emails_are_reproducible():
    def run(threads):
        f = seeded(12, "fr_FR")
        f.set_parallel(True, threads)
        return f.emails(3000)

    assert run(4) == run(4)
    assert run(4) != run(2)
    for e in run(4)[:100]:
        parts(e)


@pytest.mark.parametrize("locale", LOCALES)
def test_every_email_is_an_ascii_address(locale):
    f = seeded(1, locale)
    for e in f.emails(3000) + f.free_emails(3000) + f.safe_emails(3000):
        assert e.isascii(), e
        parsed = Address(addr_spec=e)  # the standard library's strict parser
        assert f"{parsed.username}@{parsed.domain}" == e
