# Two entry points: `make test` (set-up, build, whole suite) and `make demo` (set-up, build, demo).
VENV := .venv
PY := $(VENV)/bin/python
CPP_BUILD := build/cpp-tests

.PHONY: setup build test test-cpp test-py demo bench clean

setup:
	bash scripts/setup.sh

build: setup
	$(PY) -m pip install -q --no-build-isolation --no-deps .

test-cpp: setup
	PATH="$(CURDIR)/$(VENV)/bin:$$PATH" cmake -S . -B $(CPP_BUILD) -G Ninja -DVANTREL_PYTHON=OFF -DVANTREL_CPP_TESTS=ON >/dev/null
	PATH="$(CURDIR)/$(VENV)/bin:$$PATH" cmake --build $(CPP_BUILD)
	$(CPP_BUILD)/vantrel_cpp_tests

test-py: build
	$(PY) -m pytest -q

test: test-cpp test-py

demo: build
	$(PY) scripts/demo.py

bench: build
	$(PY) bench/run.py

clean:
	rm -rf build
