# Set-up and everyday commands. `make run` builds and runs the program on the
# bundled example; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all build program run test install package workflow clean deps-run deps-package deps-test python deps-python

all: build

# Both set-up commands first install whatever Debian packages are missing
# (scripts/install-deps.sh, which .ci/run calls too).
deps-run:
	scripts/install-deps.sh run

deps-package:
	scripts/install-deps.sh package

deps-test:
	scripts/install-deps.sh test

deps-python:
	scripts/install-deps.sh python

# A new build directory is configured without the test suite, so that the
# first `make run` needs neither GoogleTest nor the time to build the tests;
# `make test` turns the suite on in the same directory.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPPI_BUILD_TESTS=OFF

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

# Only the program (and its manual page), not the tests.
program: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target ppi-complexes manual

# The example run happens in a copy of examples/, so the repository stays clean.
run: deps-run program
	rm -rf $(BUILD)/example-run && mkdir -p $(BUILD)/example-run
	cp examples/ppi.txt examples/go.txt examples/truecomplex.txt $(BUILD)/example-run/
	cd $(BUILD)/example-run && ../ppi-complexes
	@echo
	@echo "results written to $(BUILD)/example-run/results.txt"

test: deps-test $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DPPI_BUILD_TESTS=ON
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The Python module ppi_complexes, for Debian's /usr/bin/python3, into
# $(BUILD)/python: `PYTHONPATH=$(BUILD)/python /usr/bin/python3` imports it.
# `pip install --no-build-isolation ./python` installs it (README).
python: deps-python $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DPPI_PYTHON=ON
	cmake --build $(BUILD) -j$(JOBS) --target python_module
	@echo "module built: PYTHONPATH=$(BUILD)/python /usr/bin/python3 -c 'import ppi_complexes'"

# `make install PREFIX=~/.local` or `make install DESTDIR=/tmp/stage`: the
# program, its manual page, the README, the licence and the example data
# (cmake/Packaging.cmake lists them).
install: deps-run program
	DESTDIR='$(DESTDIR)' cmake --install $(BUILD) --prefix '$(PREFIX)'

# The Snakemake workflow on the table workflow/runs.tsv, with the program
# just built; results in $(BUILD)/workflow/results. WORKFLOW_CONFIG holds
# settings of workflow/config.yaml (WORKFLOW_CONFIG='perturb_copies=5'),
# WORKFLOW_FLAGS other options of snakemake.
WORKFLOW_CONFIG ?=
WORKFLOW_FLAGS ?=
workflow: program
	snakemake --snakefile workflow/Snakefile --directory $(BUILD)/workflow --cores $(JOBS) $(WORKFLOW_FLAGS) \
		--config program='$(abspath $(BUILD))/ppi-complexes' $(WORKFLOW_CONFIG)
	@echo "summary: $(BUILD)/workflow/results/summary.tsv, page: $(BUILD)/workflow/results/index.html"

# A Debian package of the same files under /usr, in $(BUILD):
# ppi-complexes_<version>_<arch>.deb.
package: deps-package program
	cd $(BUILD) && cpack -G DEB

# Whole runs on the shared and generated datasets, then the kernel
# benchmarks; bench/run_bench.sh lists its settings (BENCH_RUNS, BENCH_HUGE, ...).
.PHONY: bench
bench:
	BUILD='$(BUILD)' JOBS='$(JOBS)' bash bench/run_bench.sh

# Robustness: `make test-sanitize` runs every test again on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug, so the standard
# library's assertions are on too); `make fuzz` runs each libFuzzer target in
# fuzz/ for FUZZ_SECONDS (60), one at a time, and `make fuzz-ci` for 20. The
# fuzz build needs clang.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# A sanitizer report ends the process with status 86, which no run of the
# program gives, so a test that checks the status cannot take it for a
# rejected input (status 1).
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:exitcode=86 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
.PHONY: test-sanitize fuzz-build fuzz fuzz-ci

$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPPI_SANITIZE=ON

# The time-out only keeps a hung test from holding CI; no test is timed.
test-sanitize: $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j$(JOBS) --timeout 600

$(FUZZ_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPPI_FUZZ=ON -DPPI_BUILD_TESTS=OFF

fuzz-build: $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets

fuzz: fuzz-build
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=20

# The README's picture of the HTML report on the bundled example, taken in
# Debian's Chromium by the browser tests' driver.
.PHONY: screenshot
screenshot: deps-test build
	sh tests/browser/setup.sh tests/browser $(BUILD)/browser
	node tests/browser/report_test.mjs --screenshot docs/report.png --binary $(BUILD)/ppi-complexes \
		--source . --modules $(BUILD)/browser --work $(BUILD)/browser/work

# How a report page loads and scrolls in Debian's Chromium (headless):
# `make measure-report PAGE=report.html` prints the load time and the frame
# times of a scripted scroll from top to bottom (tests/browser/measure_scroll.mjs;
# MEASURE_FLAGS='--runs 5 --step 200' or '--no-script'). Figures, not a test.
PAGE ?=
MEASURE_FLAGS ?=
.PHONY: measure-report
measure-report: deps-test
	@test -n '$(PAGE)' || { echo "make measure-report: PAGE=FILE.html is needed" >&2; exit 2; }
	sh tests/browser/setup.sh tests/browser $(BUILD)/browser
	node tests/browser/measure_scroll.mjs --page '$(PAGE)' --modules $(BUILD)/browser $(MEASURE_FLAGS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
