"""Shared fixtures: seeded Fakers whose seed shows up in failure reports."""

import pytest

from vantrel import Faker

LOCALES = ["en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "ja_JP", "en_GB"]


@pytest.fixture
def fake():
    f = Faker()
    f.seed(12345)
    return f


@pytest.fixture(params=LOCALES)
def locale_fake(request):
    f = Faker(request.param)
    f.seed(2024)
    return f


def seeded(seed, locale="en_US"):
    f = Faker(locale)
    f.seed(seed)
    return f


# Eight fields of the common types (uuid, name, email, int, city, date, float, boolean), the
# shape of the table the benches time, kept here too so the suite does not reach into bench/.
S8 = {
    "id": "uuid",
    "name": "name",
    "email": "email",
    "age": ("int", 18, 90),
    "city": "city",
    "joined": "date",
    "score": ("float", 0, 100),
    "active": "boolean",
}
