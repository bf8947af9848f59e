# Two entry points: `make test` (set-up, build, whole suite) and `make demo` (set-up, build, demo).
# `make test` is what CI runs: the engine tests with g++ and clang++, the suite on CPython 3.14, the
# stub under two type checkers, and a repaired manylinux wheel installed into a fresh venv of an
# older CPython (Debian's python3) with the suite run against that installed copy.
VENV := .venv
PY := $(VENV)/bin/python
OLDER_PY ?= /usr/bin/python3
CPP_BUILD := build/cpp-tests
CLANG_BUILD := build/cpp-tests-clang
WITH_TOOLS := PATH="$(CURDIR)/$(VENV)/bin:$$PATH"
# Warnings are errors in the project's own builds only; a user's build from the sdist keeps them warnings.
WERROR := -DVANTREL_WERROR=ON

.PHONY: setup build test test-cpp test-clang test-py test-typing test-wheel test-asan demo bench clean

setup:
	bash scripts/setup.sh

build: setup
	$(PY) -m pip install -q --no-build-isolation --no-deps -C cmake.define.VANTREL_WERROR=ON .

# Engine tests, and the generated Unicode tables against ICU.
test-cpp: setup
	$(WITH_TOOLS) cmake -S . -B $(CPP_BUILD) -G Ninja -DVANTREL_PYTHON=OFF -DVANTREL_CPP_TESTS=ON $(WERROR) >/dev/null
	$(WITH_TOOLS) cmake --build $(CPP_BUILD)
	$(CPP_BUILD)/vantrel_cpp_tests
	$(CPP_BUILD)/vantrel_unicode_tests

test-clang: setup
	$(WITH_TOOLS) CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DVANTREL_PYTHON=OFF -DVANTREL_CPP_TESTS=ON $(WERROR) >/dev/null
	$(WITH_TOOLS) cmake --build $(CLANG_BUILD)
	$(CLANG_BUILD)/vantrel_cpp_tests

test-py: build
	$(PY) -m pytest -q

test-typing: build
	$(PY) -m mypy --strict --warn-unused-ignores --cache-dir build/mypy-cache tests/typing/stub_usage.py
	$(VENV)/bin/pyright -p tests/typing/pyrightconfig.json --pythonpath $(CURDIR)/$(PY)

test-wheel: setup
	bash scripts/test-wheel.sh $(OLDER_PY)

test: test-cpp test-clang test-py test-typing test-wheel

# The suite once more against a build with address and undefined-behaviour sanitizers.
ASAN_BUILD := build/asan
test-asan: setup
	$(WITH_TOOLS) cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) \
		-DPython_EXECUTABLE=$(CURDIR)/$(PY) \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
		-DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	$(WITH_TOOLS) cmake --build $(ASAN_BUILD)
	mkdir -p $(ASAN_BUILD)/pkg/vantrel
	ln -sf $(CURDIR)/python/vantrel/* $(CURDIR)/$(ASAN_BUILD)/_vantrel*.so $(ASAN_BUILD)/pkg/vantrel/
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 PYTHONMALLOC=malloc \
		LD_PRELOAD="$$(g++ -print-file-name=libasan.so) $$(g++ -print-file-name=libubsan.so)" \
		PYTHONPATH=$(ASAN_BUILD)/pkg $(PY) -m pytest -q -p no:cacheprovider

demo: build
	$(PY) scripts/demo.py

bench: build
	$(PY) bench/run.py
	$(PY) bench/plot.py

clean:
	rm -rf build
