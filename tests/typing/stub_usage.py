"""Calls of the typed API: correct ones, and wrong ones each marked with the error a checker must
report. Checked by mypy (--strict --warn-unused-ignores) and pyright (unnecessary ignores are
errors), so a wrong call that a checker lets through fails the check as surely as a false alarm."""

import vantrel
from vantrel import Faker

fake = Faker("de_DE")
fake.seed(1)
fake.set_parallel(True, 2)
threads: int | None = fake.get_num_threads()
version: str = vantrel.__version__

x: float = fake.float(0.0, 2.5)
xs: list[float] = fake.floats(3, -1.0, 1.0)
b: bool = fake.boolean(0.3)
i: int = fake.integer(1, 6)
coordinate: tuple[float, float] = fake.coordinate()
names: list[str] = fake.names(10, unique=True)
profile: dict[str, str] = fake.profile()
integer_bounds_as_float: float = fake.float(1, 2)

fake.floats(3, "a", "b")  # type: ignore[arg-type]
fake.float("0")  # type: ignore[arg-type]
fake.boolean(probability="often")  # type: ignore[arg-type]
fake.latitudes("3")  # type: ignore[arg-type]
fake.integer(1.5)  # type: ignore[arg-type]
fake.uuids()  # type: ignore[call-arg]
Faker(locale=5)  # type: ignore[arg-type]
fake.no_such_method()  # type: ignore[attr-defined]
as_int: int = fake.float()  # type: ignore[assignment]
as_floats: list[int] = fake.floats(2)  # type: ignore[assignment]
as_text: str = fake.integer()  # type: ignore[assignment]
