# Thin wrapper over CMake. `make` builds build/tavlo; see README.md.
BUILD ?= build
CHECK_BUILD ?= build-check
CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
# How long each fuzz target runs, in seconds.
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all run test check clang fuzz bench format deps clean install uninstall deb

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

# The same build and tests with clang, which warns where g++ does not.
clang:
	@tests/install-deps clang
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(CLANG_BUILD) -j$(JOBS)
	tests/run-all $(CLANG_BUILD)

fuzz:
	@tests/install-deps fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAVLO_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS)
	tests/fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: all
	./$(BUILD)/tavlo_bench

# Formats every C++ file as .clang-format says; `make test` checks it.
format: deps
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format --style=file -i

install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what `install` puts there: the files the install rules give, found
# by installing into a scratch folder first.
uninstall: all
	@stage=$$(mktemp -d) && \
	DESTDIR="$$stage" cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null && \
	(cd "$$stage" && find . -type f) | while read -r file; do \
		rm -fv "$(DESTDIR)$${file#.}"; \
	done; \
	rm -rf "$$stage"; \
	rmdir "$(DESTDIR)$(PREFIX)/share/doc/tavlo" 2>/dev/null; true

# The Debian package, in $(BUILD)/, checked with lintian.
deb: deps all
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/tavlo_*.deb

deps:
	@tests/install-deps

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD)
