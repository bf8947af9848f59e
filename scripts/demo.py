"""A short tour: seed a Faker in a few locales and print some values."""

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
    for locale in ("en_US", "de_DE", "ja_JP", "en_GB"):
        f = Faker(locale)
        f.seed(7)
        print(f"\n[{locale}]")
        print("name:      ", f.name())
        print("email:     ", f.email())
        print("phone:     ", f.phone_number())
        print("address:   ", f.address().replace("\n", " / "))
        print("born:      ", f.date_of_birth())
        print("company:   ", f.company(), "-", f.catch_phrase())


if __name__ == "__main__":
    main()
