#!/usr/bin/env bash
# Idempotent set-up: system packages, a CPython 3.14 interpreter, the project venv with vantrel installed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VENV="$ROOT/.venv"
PREFIX="${VANTREL_PY314_PREFIX:-/opt/vantrel-py314}"
# libicu-dev: only to check (and regenerate) the Unicode tables; the library never links ICU.
# clang: CI builds the engine with it too. python3-dev, python3-venv: the older interpreter the wheel
# is tested on. ruby and librust-semver-dev (with the image's rustc): the tests check package
# identifiers with the ecosystems' own parsers.
APT_PACKAGES=(patchelf libicu-dev pkg-config doctest-dev clang python3-dev python3-venv ruby librust-semver-dev)

log() { printf '[setup] %s\n' "$*" >&2; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# --- system packages -------------------------------------------------------------------------
missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# A Java runtime for the Spark tests (PySpark starts a JVM); any installed Java 17+ will do.
if ! command -v java >/dev/null 2>&1; then
  log "installing default-jre-headless"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq default-jre-headless >/dev/null
fi

# --- CPython 3.14 ----------------------------------------------------------------------------
python_ok() { "$1" -c 'import sys, ssl, sqlite3, ctypes, asyncio, sysconfig; assert sys.version_info[:2] == (3, 14)' 2>/dev/null; }

# The mirror already configured for this machine's Debian sources; nothing is hard-coded here.
debian_mirror() {
  local uri=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^URIs:/ {print $2}' /etc/apt/sources.list.d/debian.sources | grep -v security | head -n1)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1=="deb" && $0 !~ /security/ {for(i=2;i<=NF;i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' /etc/apt/sources.list)
  fi
  [ -n "$uri" ] || { echo "cannot find a Debian mirror in the apt sources" >&2; return 1; }
  echo "$uri"
}

fetch_python314() {
  local work mirror
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  mirror=$(debian_mirror)
  log "fetching CPython 3.14 from the unstable suite of $mirror"
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/debs" "$work/etc/preferences.d"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror sid main" > "$work/sid.list"
  local aptopts=(-o "Dir::Etc::SourceList=$work/sid.list" -o "Dir::Etc::SourceParts=/dev/null"
                 -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
                 -o "Dir::Etc::Preferences=/dev/null" -o "Dir::Etc::PreferencesParts=$work/etc/preferences.d"
                 -o "APT::Sandbox::User=root" -o "Acquire::Languages=none")
  apt-get "${aptopts[@]}" update -qq
  local pkgs=(python3.14 python3.14-minimal libpython3.14-minimal libpython3.14-stdlib libpython3.14
              libpython3.14-dev python3.14-dev python3.14-venv
              libc6 libssl3t64 libexpat1 zlib1g libffi8 libsqlite3-0 libzstd1 liblzma5 libbz2-1.0 libuuid1
              libncursesw6 libtinfo6 libreadline8t64 libdb5.3t64 libgcc-s1 libstdc++6 libcrypt1 libmpdec4
              libgdbm6t64 libgdbm-compat4t64 libnsl2 libtirpc3t64 libkrb5-3 libgssapi-krb5-2 libk5crypto3
              libkrb5support0 libcom-err2 libkeyutils1 media-types tzdata python3-pip-whl python3-setuptools-whl)
  (cd "$work/debs" && apt-get "${aptopts[@]}" download -qq "${pkgs[@]}")
  rm -rf "$PREFIX.tmp"
  mkdir -p "$PREFIX.tmp"
  for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$PREFIX.tmp"; done
  local lib="$PREFIX/usr/lib/x86_64-linux-gnu"
  # The interpreter runs on the unstable C library it came with, found through its own loader.
  patchelf --set-interpreter "$lib/ld-linux-x86-64.so.2" --force-rpath --set-rpath "$lib" \
    "$PREFIX.tmp/usr/bin/python3.14"
  rm -rf "$PREFIX"
  mv "$PREFIX.tmp" "$PREFIX"
}

PY=""
if command -v python3.14 >/dev/null 2>&1 && python_ok "$(command -v python3.14)"; then
  PY="$(command -v python3.14)"
elif [ -x "$PREFIX/usr/bin/python3.14" ] && python_ok "$PREFIX/usr/bin/python3.14"; then
  PY="$PREFIX/usr/bin/python3.14"
else
  fetch_python314
  PY="$PREFIX/usr/bin/python3.14"
  python_ok "$PY" || { echo "the fetched CPython 3.14 does not run" >&2; exit 1; }
fi

# --- venv ------------------------------------------------------------------------------------
if [ ! -x "$VENV/bin/python" ] || ! python_ok "$VENV/bin/python"; then
  log "creating $VENV with $PY"
  rm -rf "$VENV"
  "$PY" -m venv --without-pip "$VENV"
fi
if ! "$VENV/bin/python" -m pip --version >/dev/null 2>&1; then
  wheel=$(ls "$(dirname "$(dirname "$PY")")"/share/python-wheels/pip-*.whl 2>/dev/null | head -n1 || true)
  if [ -n "$wheel" ]; then
    "$VENV/bin/python" "$wheel/pip" install -q --no-index "$wheel"
  else
    "$VENV/bin/python" -m ensurepip -q
  fi
fi

stamp="$VENV/.deps-stamp"
want=$(cat "$ROOT/pyproject.toml" | sha256sum | cut -c1-16)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
  log "installing build and test dependencies"
  "$VENV/bin/python" -m pip install -q --upgrade pip
  "$VENV/bin/python" -m pip install -q "scikit-build-core>=0.10" "cmake>=3.26" ninja
  # The test and benchmark extras come from pyproject.toml so the lists live in one place.
  "$VENV/bin/python" - "$ROOT/pyproject.toml" > "$VENV/.extra-reqs" <<'PYEOF'
import sys, tomllib
data = tomllib.load(open(sys.argv[1], "rb"))
extras = data["project"].get("optional-dependencies", {})
for group in ("test", "typing", "bench"):
    for req in extras.get(group, []):
        print(req)
PYEOF
  "$VENV/bin/python" -m pip install -q -r "$VENV/.extra-reqs"
  echo "$want" > "$stamp"
fi
log "python: $("$VENV/bin/python" --version)"
