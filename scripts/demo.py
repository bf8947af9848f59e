"""A short tour: seed a Faker and print a few values."""

from vantrel import Faker


def main() -> None:
    fake = Faker()
    fake.seed(42)
    print("integer:   ", fake.integer(1, 6))
    print("integers:  ", fake.integers(5, 0, 9))
    print("float:     ", fake.float(0.0, 10.0))
    print("uuid:      ", fake.uuid())
    print("sha256:    ", fake.sha256())
    print("coordinate:", fake.coordinate())
    print("bothify:   ", fake.bothify("Order ###-??"))
    fake.set_parallel(True, 4)
    print("parallel:  ", fake.integers(8))


if __name__ == "__main__":
    main()
