"""What every batch method shares: the limit, parallel chunking and unique mode."""

import os

import pytest

from vantrel import Faker
from conftest import seeded


def test_limit_is_inclusive_and_checked_first(fake):
    with pytest.raises(ValueError, match="min"):  # validation runs for n = 0
        fake.integers(0, 5, 1)
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        fake.uuids(10_000_001)
    assert len(fake.booleans(10_000_000)) == 10_000_000


def test_empty_batches_draw_nothing():
    f = seeded(5)
    assert f.integers(0) == [] and f.uuids(0) == []
    f.set_parallel(True, 4)
    assert f.sha256s(0) == []
    assert f.integer() == seeded(5).integer()


def test_parallel_chunks_are_children_of_the_parent():
    # With num_threads=4 a batch of 10 is four chunks of 3, 3, 2, 2 values, each from a child
    # source seeded with one 64-bit draw of the parent. Rebuild it from that description.
    parent = seeded(77)
    child_seeds = [parent.integer(-(2**63), 2**63 - 1) % 2**64 for _ in range(4)]
    expected = []
    for seed, size in zip(child_seeds, [3, 3, 2, 2]):
        expected += seeded(seed).integers(size)
    f = seeded(77)
    f.set_parallel(True, 4)
    assert f.integers(10) == expected
    # The parent advanced by exactly the 8 words of the four seeds.
    assert f.integer() == parent.integer()


def test_parallel_is_reproducible_and_differs_from_sequential():
    def run(threads, parallel=True):
        f = seeded(9)
        f.set_parallel(parallel, threads)
        return f.uuids(5000)

    assert run(3) == run(3)
    assert run(3) != run(2)
    assert run(1) != run(None, parallel=False)  # a single chunk still uses a child source
    assert run(0) == run(1)


@pytest.mark.parametrize("n,chunks", [(1999, 1), (2000, 2), (5, 1), (50_000, 50)])
def test_automatic_chunk_count(n, chunks):
    # Automatic mode: floor(n / 1000) chunks, at least one, at most one per logical processor.
    chunks = min(chunks, len(os.sched_getaffinity(0)))
    f = seeded(31)
    f.set_parallel(True)
    f.integers(n)
    ref = seeded(31)
    ref.integers(chunks, -(2**63), 2**63 - 1)  # 2 words per child seed, like the parent's draws
    assert f.integer() == ref.integer()


def test_parallel_applies_to_every_value_kind():
    f = seeded(12)
    f.set_parallel(True, 3)
    assert len(f.coordinates(10)) == 10
    assert len(f.booleans(10)) == 10 and all(isinstance(b, bool) for b in f.booleans(7))
    assert len(f.bothify_batch("##??", 7)) == 7
    assert len(f.sha256s(200_000)) == 200_000


def reference_unique(f, single, n, budget):
    """One candidate at a time from the single-value method, as unique mode is defined."""
    seen, out, attempts = set(), [], 0
    while True:
        c = single(f)
        if c not in seen:
            seen.add(c)
            out.append(c)
            if len(out) == n:
                return out
        attempts += 1
        if attempts >= budget:
            return None


@pytest.mark.parametrize("locale,n", [("en_US", 20), ("es_ES", 99), ("de_DE", 3)])
def test_unique_mode_draws_exactly_like_one_at_a_time(locale, n):
    f = seeded(21, locale)
    got = f.first_names(n, unique=True)
    ref = seeded(21, locale)
    assert got == reference_unique(ref, lambda g: g.first_name(), n, 100 * n)
    assert f.integer() == ref.integer()  # the source stopped at the same word


def test_unique_exhaustion_reports_and_leaves_the_source_advanced():
    f = seeded(5)
    with pytest.raises(ValueError) as e:
        f.countries(108, unique=True)
    assert str(e.value) == (
        "unique value generation exhausted: requested 108 but could only generate 107 unique values")
    ref = seeded(5)
    assert reference_unique(ref, lambda g: g.country(), 108, 10_800) is None
    assert f.integer() == ref.integer()


def test_unique_mode_ignores_parallel_and_empty_draws_nothing():
    a, b = seeded(8), seeded(8)
    b.set_parallel(True, 4)
    assert a.names(20, unique=True) == b.names(20, unique=True)
    c = seeded(8)
    assert c.names(0, unique=True) == [] and c.integer() == seeded(8).integer()


@pytest.mark.parametrize("locale", ["en_US", "ja_JP"])
def test_text_batches_across_many_blocks_match_single_calls_and_chunk_plan(locale):
    # 5000 values cross the internal hand-over blocks several times, in both modes.
    n = 5000
    a, b = seeded(44, locale), seeded(44, locale)
    assert a.names(n) == [b.name() for _ in range(n)]
    assert a.integer() == b.integer()
    parent = seeded(44, locale)
    seeds = [parent.integer(-(2**63), 2**63 - 1) % 2**64 for _ in range(3)]
    expected = []
    for seed, size in zip(seeds, [1667, 1667, 1666]):
        expected += seeded(seed, locale).addresses(size)
    p = seeded(44, locale)
    p.set_parallel(True, 3)
    assert p.addresses(n) == expected
    assert p.integer() == parent.integer()


@pytest.mark.filterwarnings("ignore::DeprecationWarning")  # fork() with live worker threads is the point
def test_parallel_batches_work_in_a_forked_child():
    # The child inherits no worker threads; its first parallel batch must start a pool of its own.
    f = seeded(2)
    f.set_parallel(True, 2)
    before = f.uuids(10)
    pid = os.fork()
    if pid == 0:  # pragma: no cover - runs in the child
        try:
            g = seeded(2)
            g.set_parallel(True, 2)
            os._exit(0 if g.uuids(10) == before and len(g.names(5000)) == 5000 else 1)
        except BaseException:
            os._exit(2)
    _, status = os.waitpid(pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0
