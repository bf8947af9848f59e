"""pytest plugin: a `vantrel` fixture giving each test its own reproducibly seeded Faker.

The seed is `--vantrel-seed` when given, otherwise derived from the test's node id, so a test sees
the same values on every run and on every machine. When a test that used the fixture fails, its
report names the seed and the option that replays it. The locale is `en_US` unless the
`--vantrel-locale` option or a `@pytest.mark.vantrel_locale("de_DE")` marker says otherwise
(the marker wins).
"""

from __future__ import annotations

import hashlib
from typing import TYPE_CHECKING, Any, Iterator

import pytest

if TYPE_CHECKING:
    from vantrel import Faker

_SEED_KEY = pytest.StashKey[int]()


def pytest_addoption(parser: pytest.Parser) -> None:
    group = parser.getgroup("vantrel")
    group.addoption(
        "--vantrel-seed",
        type=int,
        default=None,
        help="seed every `vantrel` fixture with this value (default: a hash of the test's node id)",
    )
    group.addoption("--vantrel-locale", default=None, help="locale of the `vantrel` fixture (default en_US)")


def pytest_configure(config: pytest.Config) -> None:
    config.addinivalue_line("markers", "vantrel_locale(code): locale of the test's `vantrel` fixture")


def node_seed(nodeid: str) -> int:
    """The default seed of a test: the first 8 bytes of the SHA-256 of its node id."""
    return int.from_bytes(hashlib.sha256(nodeid.encode("utf-8")).digest()[:8], "big")


@pytest.fixture
def vantrel(request: pytest.FixtureRequest) -> Iterator[Faker]:
    """A Faker seeded for this test; the seed is shown in the failure report."""
    from vantrel import Faker

    config = request.config
    seed = config.getoption("vantrel_seed")
    if seed is None:
        seed = node_seed(request.node.nodeid)
    marker = request.node.get_closest_marker("vantrel_locale")
    locale = marker.args[0] if marker and marker.args else config.getoption("vantrel_locale") or "en_US"
    fake = Faker(locale)
    fake.seed(seed)
    request.node.stash[_SEED_KEY] = seed
    yield fake


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item: pytest.Item, call: pytest.CallInfo[Any]) -> Iterator[None]:
    outcome = yield
    report = outcome.get_result()
    seed = item.stash.get(_SEED_KEY, None)
    if seed is not None and report.failed:
        report.sections.append(("vantrel", f"seed {seed}: replay with --vantrel-seed={seed}"))
