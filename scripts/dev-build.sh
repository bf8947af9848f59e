#!/usr/bin/env bash
# Incremental developer build into a private folder, without installing:
#   eval "$(scripts/dev-build.sh /tmp/vt-mine)" && .venv/bin/python -m pytest tests/...
# prints an `export PYTHONPATH=...` line that puts the freshly built package first.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:?usage: dev-build.sh BUILD_DIR}"
export PATH="$ROOT/.venv/bin:$PATH"
if [ ! -f "$OUT/build.ninja" ] || ! grep -q '^VANTREL_PYTHON:BOOL=ON' "$OUT/CMakeCache.txt"; then
  cmake -S "$ROOT" -B "$OUT" -G Ninja -DVANTREL_PYTHON=ON -DVANTREL_WERROR=ON -DPython_EXECUTABLE="$ROOT/.venv/bin/python" >/dev/null
fi
cmake --build "$OUT" >&2
mkdir -p "$OUT/pkg/vantrel"
for f in "$ROOT"/python/vantrel/*; do ln -sf "$f" "$OUT/pkg/vantrel/"; done
ln -sf "$OUT"/_vantrel*.so "$OUT/pkg/vantrel/"
echo "export PYTHONPATH=$OUT/pkg"
