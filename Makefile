# Set-up and everyday commands. `make run` builds and runs the program on the
# bundled example; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all build run test clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

# The example run happens in a copy of examples/, so the repository stays clean.
run: build
	rm -rf $(BUILD)/example-run && mkdir -p $(BUILD)/example-run
	cp examples/ppi.txt examples/go.txt examples/truecomplex.txt $(BUILD)/example-run/
	cd $(BUILD)/example-run && ../ppi-complexes
	@echo
	@echo "results written to $(BUILD)/example-run/results.txt"

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)
