# Everyday commands. Each one does its own set-up on a fresh Debian machine.
#   make test      build everything and run the tests
#   make asan      the same under AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench     build and run the benchmarks
#   make sample    build the program and run the sample batch (examples/)
#   make fuzz      build the fuzz targets (clang) and run each for 10^6 inputs
#   make fuzz-ci   the same, each target for a bounded time (CI)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test asan bench sample fuzz fuzz-ci clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_BENCHMARKS=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" --benchmark_min_time=0.05 || exit 1; fi; done

sample: configure
	cmake --build $(BUILD) --target Quarnel program_folder -j $(JOBS)
	scripts/sample.sh $(BUILD)

fuzz: deps
	JOBS=$(JOBS) fuzz/run.sh long $(BUILD)-fuzz

fuzz-ci: deps
	JOBS=$(JOBS) fuzz/run.sh ci $(BUILD)-fuzz

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
