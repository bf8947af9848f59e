#!/usr/bin/env bash
# Regenerates src/providers/unicode_tables.cpp from the ICU installed for building (libicu-dev).
# Run after an ICU upgrade; tests/cpp_icu checks the checked-in tables against ICU on every build
# that has ICU.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -o "$work/generate" "$ROOT/scripts/unicode/generate_tables.cpp" \
  $(pkg-config --cflags --libs icu-uc icu-i18n)
"$work/generate" "$ROOT/src/providers/unicode_tables.cpp"
