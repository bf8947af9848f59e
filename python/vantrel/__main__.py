"""`python -m vantrel`: the same as the `vantrel` command."""

from vantrel.cli import entry

if __name__ == "__main__":
    entry()
