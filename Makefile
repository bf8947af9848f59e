# Two entry points: `make test` (set-up, build, whole suite) and `make demo` (set-up, build, demo).
VENV := .venv
PY := $(VENV)/bin/python
CPP_BUILD := build/cpp-tests

.PHONY: setup build test test-cpp test-py test-asan demo bench clean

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

# The suite once more against a build with address and undefined-behaviour sanitizers.
ASAN_BUILD := build/asan
test-asan: setup
	PATH="$(CURDIR)/$(VENV)/bin:$$PATH" cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DPython_EXECUTABLE=$(CURDIR)/$(PY) -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
		-DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	PATH="$(CURDIR)/$(VENV)/bin:$$PATH" cmake --build $(ASAN_BUILD)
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
