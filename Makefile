# Thin wrapper over CMake. `make` builds build/tavlo; see README.md.
BUILD ?= build
CHECK_BUILD ?= build-check
JOBS ?= $(shell nproc)

.PHONY: all run test check bench deps clean

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

run: all
	./$(BUILD)/tavlo $(ARGS)

test: deps
	$(MAKE) all
	tests/run-all $(BUILD)

check: deps
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLO_SANITIZE=ON
	cmake --build $(CHECK_BUILD) -j$(JOBS)
	tests/run-all $(CHECK_BUILD)

bench: all
	./$(BUILD)/tavlo_bench

deps:
	@tests/install-deps

clean:
	rm -rf $(BUILD) $(CHECK_BUILD)
