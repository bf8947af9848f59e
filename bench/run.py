"""Benchmarks of vantrel against what a user would pick instead, measured in one process and run.

Each case times a vantrel call and a baseline call in blocks of rounds (A B A B), and reports the
medians and the ratio baseline / vantrel (higher is better for vantrel). A timed call includes
dropping its result. The table is printed
and written as JSON (bench/results.json) for later plots.

    python bench/run.py [--rounds N] [--only SUBSTRING] [--json PATH]
"""

from __future__ import annotations

import argparse
import json
import os
import platform
import random
import statistics
import subprocess
import sys
import time
import uuid
from datetime import date
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

import numpy as np
from faker import Faker as PyFaker

from vantrel import Faker

from schemas import S8

HERE = Path(__file__).resolve().parent


@dataclass
class Case:
    task: str
    vantrel_label: str
    baseline_label: str
    vantrel: Callable[[], object]
    baseline: Callable[[], object]
    target: float
    # Calls per timed sample: for per-call overhead, a loop of many calls is one sample.
    inner: int = 1
    # How the two figures are shown: seconds as milliseconds, or (for memory cases) bytes as MB.
    unit: str = "ms"


def timed(fn: Callable[[], object], inner: int) -> float:
    if inner == 0:  # the callable measures itself and returns seconds
        return float(fn())  # type: ignore[arg-type]
    t0 = time.perf_counter()
    if inner == 1:
        fn()
    else:
        for _ in range(inner):
            fn()
    return (time.perf_counter() - t0) / inner


def measure(case: Case, rounds: int) -> dict:
    # Each side runs in blocks of consecutive rounds (after one untimed warm-up call), so that it is
    # measured in its own steady state rather than right after the other side churned the
    # allocator; two blocks per side, in the order A B A B, even out drift during the run.
    v_times, b_times = [], []
    for _ in range(2):
        for fn, times in ((case.vantrel, v_times), (case.baseline, b_times)):
            if case.inner:
                fn()
            for _ in range((rounds + 1) // 2):
                times.append(timed(fn, case.inner))
    v, b = statistics.median(v_times), statistics.median(b_times)
    return {
        "task": case.task,
        "vantrel": case.vantrel_label,
        "baseline": case.baseline_label,
        "vantrel_s": v,
        "baseline_s": b,
        "ratio": b / v,
        "target": case.target,
        "met": b / v >= case.target,
        "unit": case.unit,
    }


def seeded(locale: str = "en_US", seed: int = 1) -> Faker:
    f = Faker(locale)
    f.seed(seed)
    return f


def py_faker(locale: str = "en_US") -> PyFaker:
    f = PyFaker(locale)
    f.seed_instance(1)
    return f


def call_loop(method: Callable[..., object], n: int, *args: object) -> Callable[[], object]:
    """n calls of one bound method inside one timed sample; the loop is the same for both sides."""
    if args:
        (arg,) = args

        def run_arg() -> None:
            for _ in range(n):
                method(arg)

        return run_arg

    def run() -> None:
        for _ in range(n):
            method()

    return run


STARTUP_SNIPPET = """
import time
t0 = time.perf_counter()
{body}
print(time.perf_counter() - t0)
"""


def startup_time(body: str) -> Callable[[], float]:
    """Import and construction inside a fresh interpreter; interpreter start-up itself excluded."""
    code = STARTUP_SNIPPET.format(body=body)

    def run() -> float:
        out = subprocess.run([sys.executable, "-c", code], check=True, capture_output=True, text=True)
        return float(out.stdout.strip())

    return run


def cases() -> list[Case]:
    v = seeded()
    par = seeded()
    par.set_parallel(True)
    seq = seeded()
    pf = py_faker()
    rng_np = np.random.default_rng(1)
    r = random.Random(1)
    loops = 200_000
    return [
        Case("per-call overhead of a trivial method", "get_parallel()", "random.Random().getrandbits(8)",
             call_loop(v.get_parallel, loops), call_loop(r.getrandbits, loops, 8), target=1 / 1.5, inner=1),
        Case("1,000,000 ints in [0, 100] as a list", "integers(1_000_000)",
             "numpy default_rng integers(...).tolist()",
             lambda: v.integers(1_000_000), lambda: rng_np.integers(0, 101, 1_000_000).tolist(), target=0.8),
        Case("100,000 UUID strings", "uuids(100_000)", "[str(uuid.uuid4()) ...]",
             lambda: v.uuids(100_000), lambda: [str(uuid.uuid4()) for _ in range(100_000)], target=15),
        Case("100,000 UUID strings", "uuids(100_000)", "Faker [fake.uuid4() ...]",
             lambda: v.uuids(100_000), lambda: [pf.uuid4() for _ in range(100_000)], target=50),
        Case('100,000 patterns "###-??-###"', 'bothify_batch("###-??-###", 100_000)',
             'Faker [fake.bothify("###-??-###") ...]',
             lambda: v.bothify_batch("###-??-###", 100_000),
             lambda: [pf.bothify("###-??-###") for _ in range(100_000)], target=100),
        Case("single call overhead", "integer()", "random.random()",
             call_loop(v.integer, loops), call_loop(random.random, loops), target=0.5),
        *locale_cases(),
        *text_cases(),
        *codes_cases(),
        *packages_cases(),
        *records_cases(),
        *finance_cases(),
        *web_cases(),
        *arrow_cases(),
        *output_cases(),
        Case("parallel speed-up (2,000,000 SHA-256 strings)", "sha256s(2_000_000), set_parallel(True)",
             "the same, sequential",
             lambda: par.sha256s(2_000_000), lambda: seq.sha256s(2_000_000), target=1.25),
    ]


def locale_cases() -> list[Case]:
    from mimesis import Person
    from mimesis.locales import Locale as MLocale

    en, de, ja = seeded("en_US"), seeded("de_DE"), seeded("ja_JP")
    pf_en, pf_de, pf_ja = py_faker("en_US"), py_faker("de_DE"), py_faker("ja_JP")
    person = Person(MLocale.EN, seed=1)
    uniq, plain = seeded("en_US"), seeded("en_US")
    n = 100_000
    return [
        Case("100,000 names, en_US", "names(100_000)", "Faker [fake.name() ...]",
             lambda: en.names(n), lambda: [pf_en.name() for _ in range(n)], target=100),
        Case("100,000 names, en_US", "names(100_000)", "Mimesis [Person().full_name() ...]",
             lambda: en.names(n), lambda: [person.full_name() for _ in range(n)], target=20),
        Case("100,000 addresses, de_DE", "addresses(100_000)", "Faker de_DE [fake.address() ...]",
             lambda: de.addresses(n), lambda: [pf_de.address() for _ in range(n)], target=100),
        Case("100,000 e-mails, ja_JP", "emails(100_000)", "Faker ja_JP [fake.email() ...]",
             lambda: ja.emails(n), lambda: [pf_ja.email() for _ in range(n)], target=50),
        Case("10,000 profiles", "profiles(10_000)", "Faker [fake.profile() ...]",
             lambda: en.profiles(10_000), lambda: [pf_en.profile() for _ in range(10_000)], target=50),
        Case("1,000,000 unique street addresses, en_US", "street_addresses(1_000_000, unique=True)",
             "street_addresses(1_000_000)",
             lambda: uniq.street_addresses(1_000_000, unique=True), lambda: plain.street_addresses(1_000_000),
             target=1 / 3),
        Case("import, then Faker(\"ja_JP\"), fresh interpreter", "import vantrel; Faker(\"ja_JP\")",
             "import faker; Faker(\"ja_JP\")",
             startup_time("from vantrel import Faker\nFaker('ja_JP')"),
             startup_time("from faker import Faker\nFaker('ja_JP')"), target=10, inner=0),
    ]


def records_cases() -> list[Case]:
    from mimesis import Field, Schema
    from mimesis.locales import Locale as MLocale

    v, t, uniq, plain, norm = seeded(), seeded(), seeded(), seeded(), seeded()
    pf = py_faker()
    field = Field(MLocale.EN, seed=1)
    n = 100_000

    def mimesis_rows() -> object:
        return Schema(
            schema=lambda: {
                "id": field("uuid"),
                "name": field("person.full_name"),
                "email": field("person.email"),
                "age": field("numeric.integer_number", start=18, end=90),
                "city": field("address.city"),
                "joined": field("datetime.date"),
                "score": field("numeric.float_number", start=0, end=100),
                "active": field("development.boolean"),
            },
            iterations=n,
        ).create()

    def faker_rows() -> object:
        return [
            {"id": pf.uuid4(), "name": pf.name(), "email": pf.email(), "age": pf.random_int(18, 90), "city": pf.city(),
             "joined": pf.date(), "score": pf.pyfloat(min_value=0, max_value=100), "active": pf.boolean()}
            for _ in range(n)
        ]

    rng_np = np.random.default_rng(1)
    return [
        Case("records, 100,000 rows of 8 fields", "records(100_000, S8)", "Mimesis Schema(...).create()",
             lambda: v.records(n, S8), mimesis_rows, target=40),
        Case("records, 100,000 rows of 8 fields", "records(100_000, S8)", "Faker dict comprehension",
             lambda: v.records(n, S8), faker_rows, target=250),
        Case("records, 100,000 rows of 8 fields as tuples", "records_tuples(100_000, S8)", "records(100_000, S8)",
             lambda: t.records_tuples(n, S8), lambda: v.records(n, S8), target=1.3),
        Case("records, 100,000 unique e-mails", 'records(100_000, {"x": ("unique", "email")})', "emails(100_000)",
             lambda: uniq.records(n, {"x": ("unique", "email")}), lambda: plain.emails(n), target=1 / 3),
        Case("records, 100,000 normal ints in [0, 1000]", 'records(100_000, {"v": ("int", 0, 1000, "normal")})',
             "numpy normal + round + clip + tolist",
             lambda: norm.records(n, {"v": ("int", 0, 1000, "normal")}),
             lambda: np.clip(np.round(rng_np.normal(500.0, 1000 / 6, n)), 0, 1000).tolist(), target=0.5),
        Case("records, first call in a fresh interpreter", "records(100_000, S8)", "Mimesis Schema(...).create()",
             startup_time(f"from vantrel import Faker\nFaker().records(100_000, {S8!r})"),
             startup_time("from mimesis import Field, Schema\nf = Field()\n"
                          "Schema(schema=lambda: {'id': f('uuid'), 'name': f('person.full_name'), "
                          "'email': f('person.email'), 'age': f('numeric.integer_number', start=18, end=90), "
                          "'city': f('address.city'), 'joined': f('datetime.date'), "
                          "'score': f('numeric.float_number', start=0, end=100), "
                          "'active': f('development.boolean')}, iterations=100_000).create()"),
             target=40, inner=0),
    ]


def duckdb_s8(n: int) -> tuple[object, str]:
    """A one-thread DuckDB connection and a query making rows comparable to S8 in DuckDB's own engine:
    names and cities are picked from the very lists vantrel draws from (collected by sampling them)."""
    import duckdb

    v = seeded(seed=99)
    lists = {"fn": sorted(set(v.first_names(200_000))), "ln": sorted(set(v.last_names(200_000))),
             "ct": sorted(set(v.cities(200_000)))}
    con = duckdb.connect()
    con.execute("SET threads=1")
    con.execute("SET enable_progress_bar = false")
    for name, values in lists.items():
        con.execute(f"SET VARIABLE {name} = ?", [values])
    pick = "getvariable('{0}')[1 + floor(random() * len(getvariable('{0}')))::INT]"
    query = f"""
        WITH p AS (SELECT {pick.format('fn')} AS first, {pick.format('ln')} AS last FROM range({n}))
        SELECT uuid()::VARCHAR AS id,
               first || ' ' || last AS name,
               lower(first || '.' || last) || (10 + floor(random() * 90)::INT)::VARCHAR || '@example.com' AS email,
               (18 + floor(random() * 73))::BIGINT AS age,
               {pick.format('ct')} AS city,
               DATE '2000-01-01' + floor(random() * 11323)::INT AS joined,
               random() * 100 AS score,
               random() < 0.5 AS active
        FROM p"""
    return con, query


# Read by the child processes that measure peak memory.
PEAK_RSS_FN = """
def peak_rss():
    # The high-water mark of this process's own memory: unlike ru_maxrss, which after exec still
    # holds the resident size of the parent the child was forked from, it starts afresh at exec.
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise RuntimeError("no VmHWM in /proc/self/status")
"""

PEAK_SNIPPET = PEAK_RSS_FN + """
import gc, resource
import pyarrow
from vantrel import Faker

def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * resource.getpagesize()

f = Faker()
f.seed(1)
f.records_arrow(1000, {schema!r})
gc.collect()
before = rss()
batch = f.records_arrow({n}, {schema!r})
peak = peak_rss()
print(peak - before, batch.nbytes)
"""


def peak_memory(n: int) -> tuple[Callable[[], float], Callable[[], float]]:
    """Peak resident growth of one records_arrow call (in a child process) and the batch's nbytes."""
    result: list[tuple[float, float]] = []

    def run() -> tuple[float, float]:
        if not result:
            out = subprocess.run([sys.executable, "-c", PEAK_SNIPPET.format(schema=S8, n=n)], check=True,
                                 capture_output=True, text=True)
            grown, nbytes = out.stdout.split()
            result.append((float(grown), float(nbytes)))
        return result[0]

    return (lambda: run()[0]), (lambda: run()[1])


def arrow_cases() -> list[Case]:
    import tempfile

    import pyarrow as pa

    n = 1_000_000
    a, rows, pq_fake = seeded(), seeded(), seeded()
    con, query = duckdb_s8(n)
    rng_np = np.random.default_rng(1)
    tmp = Path(tempfile.mkdtemp(prefix="vantrel-bench-"))

    def numpy_batch() -> object:
        return pa.record_batch({"a": rng_np.integers(0, 101, n), "b": rng_np.random(n), "c": rng_np.random(n) < 0.5})

    def vantrel_parquet() -> None:
        (tmp / "v.parquet").write_bytes(pq_fake.records_parquet(n, S8))

    def duckdb_parquet() -> None:
        con.execute(f"COPY ({query}) TO '{tmp / 'd.parquet'}' (FORMAT parquet, COMPRESSION uncompressed)")

    grown, nbytes = peak_memory(5_000_000)
    return [
        Case("Arrow batch, 1,000,000 rows of S8, one thread", "records_arrow(1_000_000, S8)",
             "DuckDB query .to_arrow_table(), threads=1",
             lambda: a.records_arrow(n, S8), lambda: con.sql(query).to_arrow_table(), target=3),
        Case("Arrow batch, 1,000,000 rows of int, float, boolean", "records_arrow(1_000_000, 3 fields)",
             "numpy Generator + pyarrow.record_batch",
             lambda: a.records_arrow(n, {"a": "int", "b": "float", "c": "boolean"}), numpy_batch, target=1 / 1.5),
        Case("Parquet file, 1,000,000 rows of S8, one thread", "records_parquet(1_000_000, S8) + write",
             "DuckDB COPY TO parquet uncompressed, threads=1", vantrel_parquet, duckdb_parquet, target=2),
        Case("Arrow batch vs rows, 1,000,000 rows of S8", "records_arrow(1_000_000, S8)", "records(1_000_000, S8)",
             lambda: a.records_arrow(n, S8), lambda: rows.records(n, S8), target=3),
        Case("peak memory of records_arrow(5_000_000, S8)", "peak RSS growth (bytes)", "batch nbytes (bytes)",
             grown, nbytes, target=1 / 1.5, inner=0, unit="MB"),
    ]


LEDGER_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
LEDGER_CREDITS = ["Faster Payment", "Bank Transfer", "BACS Payment", "Interest Payment", "Refund", "Salary",
                  "Dividend"]
LEDGER_DEBITS = ["Direct Debit", "Standing Order", "Card Payment", "Cash Withdrawal", "Bank Transfer",
                 "BACS Payment", "CHAPS Payment", "Cheque", "Faster Payment"]
LEDGER_MERCHANTS = ["Tesco", "Sainsbury's", "Amazon UK", "British Gas", "EDF Energy", "Sky UK", "Netflix",
                    "Spotify", "Apple", "Google", "TfL", "National Rail", "Costa Coffee", "Greggs", "McDonald's",
                    "BP", "Shell", "Vodafone", "EE", "Three", "HMRC", "Council Tax", "Thames Water",
                    "Virgin Media", "BT"]
LEDGER_SENDERS = ["J SMITH", "M JONES", "S TAYLOR", "A BROWN", "R WILLIAMS", "T WILSON", "D JOHNSON"]


def faker_ledger(pf: PyFaker, n: int, balance: float, start: str, end: str) -> list[dict]:
    """The ledger a Faker user would write: sorted random dates, then one row per date with a
    reference, an amount, a type, a description and the running balance."""
    first, last = date.fromisoformat(start), date.fromisoformat(end)
    dates = sorted(pf.date_between_dates(first, last) for _ in range(n))
    rows = []
    for d in dates:
        reference = pf.lexify("????????", letters=LEDGER_ALPHABET)
        credit = pf.random_int(0, 9) < 2
        if credit:
            amount = pf.random_int(50, 5000) + pf.random_int(0, 99) / 100
            kind = pf.random_element(LEDGER_CREDITS)
            description = "TRANSFER FROM " + pf.random_element(LEDGER_SENDERS)
        else:
            amount = -(pf.random_int(1, 500) + pf.random_int(0, 99) / 100)
            kind = pf.random_element(LEDGER_DEBITS)
            description = pf.random_element(LEDGER_MERCHANTS)
        balance += amount
        rows.append({"reference": reference, "date": d.isoformat(), "amount": round(amount, 2),
                     "transaction_type": kind, "description": description, "balance": round(balance, 2)})
    return rows


def finance_cases() -> list[Case]:
    v = seeded("en_GB")
    pf = py_faker("en_GB")
    n = 100_000
    return [
        Case("100,000 IBANs", "ibans(100_000)", "Faker [fake.iban() ...]",
             lambda: v.ibans(n), lambda: [pf.iban() for _ in range(n)], target=100),
        Case("100,000 card numbers", "credit_cards(100_000)", "Faker [fake.credit_card_number() ...]",
             lambda: v.credit_cards(n), lambda: [pf.credit_card_number() for _ in range(n)], target=100),
        Case("100,000-row transaction ledger", 'transactions(100_000, 1000.0, "2024-01-01", "2024-12-31")',
             "Faker-based ledger (sorted dates, running balance)",
             lambda: v.transactions(n, 1000.0, "2024-01-01", "2024-12-31"),
             lambda: faker_ledger(pf, n, 1000.0, "2024-01-01", "2024-12-31"), target=100),
    ]


def text_cases() -> list[Case]:
    from mimesis import Text
    from mimesis.locales import Locale as MLocale

    v, paths, names = seeded(), seeded(), seeded()
    par, seq = seeded(), seeded()
    par.set_parallel(True)
    pf = py_faker()
    text = Text(MLocale.EN, seed=1)

    return [
        Case("10,000 paragraphs", "paragraphs(10_000)", "Faker [fake.paragraph() ...]",
             lambda: v.paragraphs(10_000), lambda: [pf.paragraph() for _ in range(10_000)], target=100),
        Case("100,000 sentences", "sentences(100_000)", "Mimesis [Text().sentence() ...]",
             lambda: v.sentences(100_000), lambda: [text.sentence() for _ in range(100_000)], target=20),
        Case("100,000 passwords", "passwords(100_000)", "Faker [fake.password() ...]",
             lambda: v.passwords(100_000), lambda: [pf.password() for _ in range(100_000)], target=100),
        Case("parallel speed-up (200,000 paragraphs)", "paragraphs(200_000), set_parallel(True)",
             "the same, sequential", lambda: par.paragraphs(200_000), lambda: seq.paragraphs(200_000), target=1.6),
        # Same count on both sides, so the ratio is the ratio of the time per value.
        Case("1,000,000 file paths against as many names", "file_paths(1_000_000)", "names(1_000_000)",
             lambda: paths.file_paths(1_000_000), lambda: names.names(1_000_000), target=1 / 1.5),
    ]


def codes_cases() -> list[Case]:
    n = 100_000
    out = []
    # The locales whose national number Faker makes by a provider of that locale (ja_JP falls back
    # to the US one).
    for locale in ("en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "en_GB"):
        v, pf = seeded(locale), py_faker(locale)
        out.append(Case(f"100,000 national numbers, {locale}", "ssns(100_000)", f"Faker {locale} [fake.ssn() ...]",
                        lambda v=v: v.ssns(n), lambda pf=pf: [pf.ssn() for _ in range(n)], target=100))
    codes, names = seeded(), seeded()
    # Per value, a barcode should cost no more than 1.5 times a name.
    out.append(Case("1,000,000 EAN-13 against 1,000,000 names", "ean13s(1_000_000)", "names(1_000_000)",
                    lambda: codes.ean13s(1_000_000), lambda: names.names(1_000_000), target=1 / 1.5))
    return out


def packages_cases() -> list[Case]:
    v, names = seeded(), seeded()
    par, seq = seeded(), seeded()
    par.set_parallel(True)
    m = 1_000_000
    return [
        # Per value, a version (three drawn numbers) should cost about what a name (two table picks) does.
        Case("1,000,000 SemVer strings vs 1,000,000 names", "semvers(1_000_000)", "names(1_000_000)",
             lambda: v.semvers(m), lambda: names.names(m), target=1 / 1.5),
        Case("parallel speed-up (100,000 pip requirement lines)", "pypi_requirements(100_000), set_parallel(True)",
             "the same, sequential",
             lambda: par.pypi_requirements(100_000), lambda: seq.pypi_requirements(100_000), target=1.0),
    ]


def web_cases() -> list[Case]:
    v = seeded()
    pf = py_faker()
    par, seq = seeded(), seeded()
    par.set_parallel(True)
    site = seeded()

    def websites(pages: int, calls: int) -> Callable[[], object]:
        def run() -> None:
            for _ in range(calls):
                site.website(pages)

        return run

    n = 100_000
    return [
        Case("100,000 user agents", "user_agents(100_000)", "Faker [fake.user_agent() ...]",
             lambda: v.user_agents(n), lambda: [pf.user_agent() for _ in range(n)], target=100),
        Case("1,000,000 IPv4 addresses", "ipv4s(1_000_000)", "Faker [fake.ipv4() ...]",
             lambda: v.ipv4s(1_000_000), lambda: [pf.ipv4() for _ in range(1_000_000)], target=100),
        Case("100,000 URLs", "urls(100_000)", "Faker [fake.url() ...]",
             lambda: v.urls(n), lambda: [pf.url() for _ in range(n)], target=100),
        Case("parallel speed-up (2,000 HTML pages)", "html_pages(2_000), set_parallel(True)", "the same, sequential",
             lambda: par.html_pages(2_000), lambda: seq.html_pages(2_000), target=1.7),
        # Linear cost in pages: one site of 10,000 pages against ten sites of 1,000 (ratio about 1).
        Case("website of 10,000 pages vs 10 of 1,000", "website(pages=10_000)", "10 x website(pages=1_000)",
             websites(10_000, 1), websites(1_000, 10), target=0.8),
    ]


FILE_PEAK_SNIPPET = PEAK_RSS_FN + """
import resource, sys
from vantrel import Faker
f = Faker()
f.seed(1)
f.records_to_file({n}, {schema!r}, sys.argv[1], chunk_size=100_000)
print(peak_rss())
"""


def file_peak(n: int, path: Path) -> Callable[[], float]:
    """Peak RSS of a fresh process writing n rows of S8 to path with records_to_file."""
    result: list[float] = []

    def run() -> float:
        if not result:
            out = subprocess.run([sys.executable, "-c", FILE_PEAK_SNIPPET.format(n=n, schema=S8), str(path)],
                                 check=True, capture_output=True, text=True)
            result.append(float(out.stdout))
        return result[0]

    return run


def async_stall(n: int) -> Callable[[], float]:
    """Longest gap of a 1 ms asyncio.sleep ticker while records_async(n, S8) is awaited."""
    import asyncio

    def run() -> float:
        f = seeded()

        async def main() -> float:
            gaps: list[float] = []
            done = False

            async def tick() -> None:
                last = time.perf_counter()
                while not done:
                    await asyncio.sleep(0.001)
                    now = time.perf_counter()
                    gaps.append(now - last)
                    last = now

            ticker = asyncio.create_task(tick())
            await f.records_async(n, S8)
            done = True
            await ticker
            return max(gaps)

        return asyncio.run(main())

    return run


def output_cases() -> list[Case]:
    import asyncio
    import csv
    import io
    import tempfile

    # 10,000,000 rows per file run is impractical on the shared two-core machine; rates are per row.
    n = 1_000_000
    tmp = Path(tempfile.mkdtemp(prefix="vantrel-bench-out-"))
    con, query = duckdb_s8(n)
    fc, fp, ft, fa, fr = seeded(), seeded(), seeded(), seeded(), seeded()
    pf = py_faker()
    text_n = 100_000

    def faker_csv() -> str:
        # Python Faker at a tenth of the rows, scaled: a full 100,000-row run takes minutes.
        buf = io.StringIO()
        w = csv.writer(buf)
        w.writerow(sorted(S8))
        for _ in range(text_n // 10):
            w.writerow([pf.pybool(), pf.city(), pf.email(), pf.uuid4(), pf.random_int(18, 90), pf.date(),
                        pf.name(), pf.pyfloat(min_value=0, max_value=100)])
        return buf.getvalue()

    def faker_csv_scaled() -> None:
        for _ in range(10):
            faker_csv()

    return [
        Case("CSV file, 1,000,000 rows of S8, one thread", "records_to_file(.., 'x.csv', chunk_size=100_000)",
             "DuckDB COPY TO csv, threads=1",
             lambda: fc.records_to_file(n, S8, str(tmp / "v.csv"), chunk_size=100_000),
             lambda: con.execute(f"COPY ({query}) TO '{tmp / 'd.csv'}' (FORMAT csv)"), target=2),
        Case("Parquet file, 1,000,000 rows of S8, one thread", "records_to_file(.., 'x.parquet', chunk_size=100_000)",
             "DuckDB COPY TO parquet uncompressed, threads=1",
             lambda: fp.records_to_file(n, S8, str(tmp / "v.parquet"), chunk_size=100_000),
             lambda: con.execute(f"COPY ({query}) TO '{tmp / 'd.parquet'}' (FORMAT parquet, COMPRESSION uncompressed)"),
             target=2),
        Case("CSV text, 100,000 rows of S8", "records_csv(100_000, S8)", "Faker rows + csv.writer to StringIO",
             lambda: ft.records_csv(text_n, S8), faker_csv_scaled, target=250),
        Case("async rows, 1,000,000 rows of S8", "await records_async(1_000_000, S8)", "records(1_000_000, S8)",
             lambda: asyncio.run(_await(lambda: fa.records_async(n, S8))), lambda: fr.records(n, S8), target=1 / 1.2),
        Case("peak RSS of records_to_file(10_000_000, S8, csv)", "peak RSS (bytes)", "300 MB",
             file_peak(10_000_000, tmp / "peak.csv"), lambda: 300e6, target=1, inner=0, unit="MB"),
        Case("peak RSS of records_to_file(10_000_000, S8, parquet)", "peak RSS (bytes)", "600 MB",
             file_peak(10_000_000, tmp / "peak.parquet"), lambda: 600e6, target=1, inner=0, unit="MB"),
        Case("longest event-loop stall, records_async(1_000_000, S8)", "longest ticker gap (s)", "20 ms",
             async_stall(n), lambda: 0.020, target=1, inner=0),
    ]


async def _await(start: Callable[[], object]) -> object:
    # The call is made inside the running loop: the future it returns belongs to that loop.
    return await start()  # type: ignore[misc]


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--only", default="")
    ap.add_argument("--json", default=str(HERE / "results.json"))
    args = ap.parse_args()

    results = []
    for case in cases():
        if args.only and args.only not in case.task and args.only not in case.vantrel_label:
            continue
        res = measure(case, args.rounds)
        results.append(res)
        k = 1e3 if res["unit"] == "ms" else 1e-6
        print(f"{res['task'][:46]:46} {res['vantrel'][:34]:34} {res['vantrel_s']*k:10.4f} {res['unit']} "
              f"| {res['baseline'][:36]:36} {res['baseline_s']*k:10.4f} {res['unit']} | ratio {res['ratio']:8.2f} "
              f"(target {res['target']:.2f}) {'ok' if res['met'] else 'MISSED'}", flush=True)

    meta = {"python": sys.version.split()[0], "machine": platform.machine(), "cpus": os.cpu_count()}
    Path(args.json).write_text(json.dumps({"meta": meta, "results": results}, indent=2) + "\n")
    print()
    print("| task | vantrel | baseline | vantrel median | baseline median | ratio | target |")
    print("|---|---|---|---|---|---|---|")
    for res in results:
        k = 1e3 if res["unit"] == "ms" else 1e-6
        print(f"| {res['task']} | `{res['vantrel']}` | {res['baseline']} | {res['vantrel_s']*k:.3f} {res['unit']} "
              f"| {res['baseline_s']*k:.3f} {res['unit']} | {res['ratio']:.2f} | ≥ {res['target']:.2f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
