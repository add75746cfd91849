# Thin wrapper over CMake/Ninja. `make test` does everything from a fresh clone.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DCORVINA_WERROR=ON
endif

.PHONY: all deps configure build run test test-all asan tsan fuzz-build fuzz fuzz-merge bench format clean

all: build

deps:
	@bash scripts/deps.sh

# Configured once per build folder and set of flags: after that the build
# itself runs cmake again when a CMake file or a globbed folder changed.
CONFIGURED = $(BUILD)/configured-flags
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] || [ "$$(cat $(CONFIGURED) 2>/dev/null)" != "$(CMAKE_FLAGS)" ]; then \
	  cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null && echo "$(CMAKE_FLAGS)" >$(CONFIGURED); \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The client against the local services with the demo world (needs a display;
# says how to use Xvfb when there is none). The services stop when the last
# client of the run ends (a log-out starts a fresh one), or on Ctrl-C.
run:
	@bash scripts/run.sh --check-display
	@$(MAKE) --no-print-directory build
	@bash scripts/run.sh $(BUILD)

# Everything but the real-window tests in parallel, then those one at a time,
# since they share one X server and its input focus. Scratch files go to the
# build's own temporary folder, so that test runs of other builds on the same
# machine never share them.
XVFB = xvfb-run -a -s "-screen 0 1600x1000x24"
test: build
	@cd $(BUILD) && mkdir -p test-tmp && TMPDIR=$$PWD/test-tmp $(XVFB) ctest --output-on-failure -j $(JOBS) -LE gui
	@cd $(BUILD) && TMPDIR=$$PWD/test-tmp $(XVFB) ctest --output-on-failure -L gui

# Both groups as above, the window tests also when others failed, so that a
# sanitizer run reports every failure at once; fails at the end if any did.
test-all: build
	@bash scripts/test_groups.sh $(BUILD) $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer (clang).
# Desktop-library caches are not counted as leaks (scripts/lsan.supp), and
# GTK's accessibility bridge, whose leaks have no usable stack, stays off.
asan:
	@LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp NO_AT_BRIDGE=1 $(MAKE) test-all BUILD=build-asan CMAKE_FLAGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVINA_SANITIZE=address,undefined -DCORVINA_BENCH=OFF"

# The tests again under ThreadSanitizer (clang). Races inside desktop
# libraries are not counted (scripts/tsan.supp). The updater's window tests
# run the updater in a forked child of their multi-threaded test process.
tsan:
	@TSAN_OPTIONS="suppressions=$(CURDIR)/scripts/tsan.supp die_after_fork=0" $(MAKE) test-all BUILD=build-tsan CMAKE_FLAGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVINA_SANITIZE=thread -DCORVINA_BENCH=OFF"

# Each libFuzzer target (or only FUZZ_TARGET) for FUZZ_SECONDS. What the runs
# find stays in build-fuzz/corpus; `make fuzz-merge` adds the inputs that
# reach new code to the tracked seeds (fuzz/corpus and the modules' own).
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?=
FUZZ_BUILD = build-fuzz
fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVINA_FUZZ=ON -DCORVINA_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGET)

fuzz-merge: fuzz-build
	@bash scripts/fuzz.sh --merge $(FUZZ_BUILD) $(FUZZ_TARGET)

# Formats every C and C++ file of ours in the tree's style (.clang-format);
# the test format_check names the files this would change.
format: deps
	@bash scripts/format.sh

# Under Xvfb too, since the start-up benchmark opens the client's windows.
# The default build leaves the benchmarks out (no test runs them).
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@$(XVFB) bash scripts/bench.sh $(BUILD)

clean:
	@rm -rf build build-asan build-tsan $(FUZZ_BUILD)
