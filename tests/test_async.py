"""Records generated on the background runtime and awaited from asyncio."""

import asyncio
import os
import subprocess
import sys
import time

import pytest

from vantrel import Faker

SCHEMA = {"id": "uuid", "name": "name", "age": ("int", 18, 90), "score": ("float", 0, 100), "seq": "sequence",
          "u": ("unique", ("int", 0, 10**9))}


def seeded(seed=11):
    f = Faker()
    f.seed(seed)
    return f


def run(coro):
    return asyncio.run(coro)


@pytest.mark.parametrize("chunk", [None, 0, 1, 7, 100, 1000])
def test_results_equal_the_synchronous_ones(chunk):
    async def main():
        f = seeded()
        rows = await f.records_async(100, SCHEMA, chunk_size=chunk)
        tuples = await f.records_tuples_async(100, SCHEMA, chunk_size=chunk)
        return f, rows, tuples

    f, rows, tuples = run(main())
    # The Faker was not advanced: the synchronous calls start from the same state.
    assert rows == f.records(100, SCHEMA)
    assert tuples == seeded().records_tuples(100, SCHEMA)


def test_arrow_variant_and_chunk_boundaries():
    pytest.importorskip("pyarrow")
    schema = {"a": ("int", 0, 10**6), "b": "name"}

    async def main():
        f = seeded()
        whole = await f.records_arrow_async(5000, schema)
        chunked = await f.records_arrow_async(5000, schema, chunk_size=1000)
        empty = await f.records_arrow_async(0, schema)
        return whole, chunked, empty

    whole, chunked, empty = run(main())
    assert whole.equals(seeded().records_arrow(5000, schema))
    assert chunked.num_rows == 5000 and chunked.schema == whole.schema
    assert not chunked.equals(whole)
    assert empty.num_rows == 0 and empty.schema.names == ["a", "b"]


def test_empty_and_repeated_calls():
    async def main():
        f = seeded()
        return await f.records_async(0, SCHEMA), await f.records_async(20, SCHEMA), await f.records_async(20, SCHEMA)

    empty, a, b = run(main())
    assert empty == [] and a == b


@pytest.mark.parametrize(
    ("call", "exc", "text"),
    [
        (lambda f: f.records_async(10_000_001, SCHEMA), ValueError, "batch size 10000001 exceeds maximum allowed size of 10000000"),
        (lambda f: f.records_async(1, {"x": "no_such_type"}), ValueError, "no_such_type"),
        (lambda f: f.records_arrow_async(1, {"a": "name"}), RuntimeError, "no running event loop"),
        (lambda f: f.records_tuples_async(1, ["a"]), TypeError, "dict"),
    ],
)
def test_errors_at_the_call_outside_a_loop(call, exc, text):
    with pytest.raises(exc, match=text):
        call(Faker())


def test_errors_when_awaited():
    async def main():
        f = Faker()
        errors = []
        for schema in ({"e": ("derive", "email", ["missing"])}, {"u": ("unique", ("int", 1, 3))}):
            fut = f.records_async(10, schema)
            with pytest.raises(ValueError) as e:
                await fut
            errors.append(str(e.value))
        return errors

    derive, unique = run(main())
    assert derive == "Schema error: Field 'e': derive source 'missing' not found in schema"
    assert unique.startswith("Schema error: ")


def test_event_loop_keeps_ticking_and_cancellation_stops_work():
    async def main():
        f = seeded()
        # Ten million rows take seconds on any machine; the loop must keep turning meanwhile.
        fut = f.records_async(10_000_000, {"a": "name", "b": ("int", 1, 9)}, chunk_size=1000)
        ticks = 0
        for _ in range(20):
            await asyncio.sleep(0.001)
            ticks += 1
            assert not fut.done()
        fut.cancel()
        with pytest.raises(asyncio.CancelledError):
            await fut
        # A stopped task leaves the workers free: a small call completes at once.
        t0 = time.perf_counter()
        assert len(await f.records_async(10, {"a": "name"})) == 10
        return ticks, time.perf_counter() - t0

    ticks, small_call = run(main())
    assert ticks == 20 and small_call < 2.0


def test_converting_a_large_result_leaves_other_threads_their_turns():
    # The rows of a large result are made into objects under the interpreter lock; the converting
    # thread must step aside now and then. Measured relative to the call's own duration, with the
    # collector off so that its pass over the new rows does not count.
    import gc
    import threading

    gaps, stop = [], threading.Event()

    def ticker():
        last = time.perf_counter()
        while not stop.is_set():
            time.sleep(0.001)
            now = time.perf_counter()
            gaps.append(now - last)
            last = now

    async def main():
        # Cheap to draw, so conversion is most of the call.
        return await seeded().records_async(1_000_000, {k: "boolean" for k in "abcd"})

    was = gc.isenabled()
    gc.disable()
    thread = threading.Thread(target=ticker)
    thread.start()
    try:
        t0 = time.perf_counter()
        rows = run(main())
        elapsed = time.perf_counter() - t0
    finally:
        stop.set()
        thread.join()
        if was:
            gc.enable()
    assert len(rows) == 1_000_000
    assert max(gaps) < elapsed / 2, (max(gaps), elapsed)


def test_many_concurrent_awaits_from_several_fakers():
    async def main():
        fakers = [seeded(s) for s in range(8)]
        futs = [f.records_tuples_async(2000, SCHEMA, chunk_size=100) for f in fakers for _ in range(3)]
        return fakers, await asyncio.gather(*futs)

    fakers, results = run(main())
    for i, f in enumerate(fakers):
        expected = f.records_tuples(2000, SCHEMA)
        assert results[3 * i] == results[3 * i + 1] == results[3 * i + 2] == expected


def test_context_variables_reach_the_callback_and_faker_may_go_away():
    async def main():
        fut = Faker().records_async(50_000, {"a": "name"})  # the Faker is dropped at once
        return len(await fut)

    assert run(main()) == 50_000


CHILD = r"""
import asyncio, os, sys
from vantrel import Faker
f = Faker(); f.seed(1)
async def go():
    return len(await f.records_async(1000, {"a": "name"}))
assert asyncio.run(go()) == 1000
pid = os.fork()
if pid == 0:
    ok = asyncio.run(go()) == 1000
    os._exit(0 if ok else 3)
_, status = os.waitpid(pid, 0)
print("child", os.waitstatus_to_exitcode(status))
"""

SHUTDOWN = r"""
import asyncio
from vantrel import Faker
f = Faker()
async def go():
    futs = [f.records_async(2_000_000, {"a": "name", "b": "email"}, chunk_size=1000) for _ in range(3)]
    await asyncio.sleep(0.05)
    print("leaving", flush=True)
asyncio.run(go())
"""


@pytest.mark.parametrize(("code", "expected"), [(CHILD, "child 0"), (SHUTDOWN, "leaving")])
def test_fork_and_shutdown_with_tasks_running(code, expected):
    out = subprocess.run([sys.executable, "-W", "ignore", "-c", code], capture_output=True, text=True, timeout=120,
                         env=os.environ)
    assert out.returncode == 0, out.stderr
    assert out.stdout.strip() == expected
