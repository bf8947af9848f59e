"""Memory exhaustion: calls that cannot get their memory raise MemoryError, never abort, and give
everything back."""

import ctypes
import shutil
import subprocess
import threading

import pytest

from vantrel import Faker, _vantrel
from reliability import UNDER_SANITIZER, run_child

pytestmark = pytest.mark.skipif(UNDER_SANITIZER, reason="address-space limits cannot apply under the address sanitizer")

# (limit in MiB, parallel, call): each needs far more than the limit, some on the calling thread,
# some on the pool's workers, some in a text block whose values are huge.
CASES = [
    (1024, False, "f.profiles(2_000_000)"),
    (1024, True, "f.profiles(2_000_000)"),
    (512, False, "f.numerify('#' * 300_000_000)"),
    (400, True, "f.lexify_batch('é?' * 50_000, 8000)"),
    (400, False, "f.lexify_batch('é?' * 50_000, 8000)"),
    (512, False, "f.numerify_batch('é' * 12_000_000, 2048)"),
    (512, True, "f.numerify_batch('é' * 12_000_000, 2048)"),
    (512, False, "f.names(10_000_000)"),
    (256, True, "f.floats(10_000_000)"),
    (256, False, "f.bothify_batch('#?' * 1000, 1_000_000)"),
    (256, False, "f.phone_numbers(5_000_000, unique=True)"),
]

CHILD = """
import resource, sys
from vantrel import Faker
# Loaded after vantrel on purpose: when a thread's C++ exception state was left to its first throw,
# to be allocated under the limit where the loader aborts on failure, this order aborted every run.
import ctypes


class MallInfo2(ctypes.Structure):
    _fields_ = [(n, ctypes.c_size_t) for n in ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks",
                                                "fsmblks", "uordblks", "fordblks", "keepcost")]


libc = ctypes.CDLL(None)
libc.mallinfo2.restype = MallInfo2


def in_use():
    info = libc.mallinfo2()
    return info.uordblks + info.hblkhd


limit = {limit} << 20
f = Faker()
f.seed(5)
f.set_parallel({parallel})
before = f.integers(3)
start = in_use()
soft, hard = resource.getrlimit(resource.RLIMIT_AS)
resource.setrlimit(resource.RLIMIT_AS, (limit, hard))
for attempt in range(2):
    try:
        {call}
    except MemoryError:
        pass
    else:
        sys.exit("no MemoryError")
# Everything the failed calls held is back: the bytes in use are what they were before (the pages
# the allocator keeps mapped for later are not counted: how many it keeps is its own policy, which
# differs between interpreters and threads); and the Faker works, in parallel too.
resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
assert in_use() < start + (64 << 20), (in_use() - start) >> 20
assert len(f.numerify_batch("##", 5000)) == 5000
assert all(0 <= x <= 100 for x in before + f.integers(3))
print("ok")
"""


@pytest.mark.parametrize("limit,parallel,call", CASES, ids=[f"{c}-{'par' if p else 'seq'}" for _, p, c in CASES])
def test_allocation_failure_is_memory_error(limit, parallel, call):
    code, out, err = run_child(CHILD.format(limit=limit, parallel=parallel, call=call))
    assert code == 0 and out.strip() == "ok", f"exit {code}\n{err[-2000:]}"


# Released large batches leave their blocks mapped for reuse; under an address-space limit that
# reserve must give way to a new batch rather than make it fail.
RESERVE_CHILD = """
import resource
from vantrel import Faker

def mapped():
    return int(open("/proc/self/statm").read().split()[0]) * resource.getpagesize()

f = Faker()
f.seed(3)
schema = {"a": "int", "b": "float"}
kept = [f.records_arrow(1_000_000, schema) for _ in range(15)]  # 240 MB in 8 MB blocks
del kept
soft, hard = resource.getrlimit(resource.RLIMIT_AS)
resource.setrlimit(resource.RLIMIT_AS, (mapped() - (100 << 20), hard))
batch = f.records_arrow(6_000_000, schema)  # two 48 MB blocks, larger than any kept one
print(batch.num_rows)
"""


def test_kept_blocks_give_way_under_an_address_space_limit():
    code, out, err = run_child(RESERVE_CHILD)
    assert code == 0 and out.strip() == "6000000", f"exit {code}\n{err[-2000:]}"


# What a call needs on a thread when it fails is set up when the thread first enters the engine:
# the C++ runtime's exception state is a block the loader allocates on first use, and aborts the
# process if it cannot. A new thread has no such block until it calls a method.
def test_a_thread_has_its_exception_state_before_anything_fails():
    libc = ctypes.CDLL(None)
    libc.dlinfo.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p]
    rtld_lazy, rtld_noload, rtld_di_tls_data = 1, 4, 10
    runtime = ctypes.CDLL("libstdc++.so.6", mode=rtld_lazy | rtld_noload)._handle

    def block():
        p = ctypes.c_void_p()
        assert libc.dlinfo(runtime, rtld_di_tls_data, ctypes.byref(p)) == 0
        return p.value

    f = Faker()
    seen = []

    def run():
        seen.append(block())
        f.integers(2)
        seen.append(block())

    t = threading.Thread(target=run)
    t.start()
    t.join()
    assert seen[0] is None and seen[1] is not None


# A thread-local with a destructor registers it on first use, and the C library ends the process
# when that registration finds no memory: the engine keeps none.
@pytest.mark.skipif(shutil.which("nm") is None, reason="needs nm from binutils")
def test_no_thread_local_destructor_is_registered_lazily():
    out = subprocess.run(["nm", "-D", "--undefined-only", _vantrel.__file__], capture_output=True, text=True, check=True).stdout
    assert "__cxa_thread_atexit" not in out
