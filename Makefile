# The two commands: `make run` starts the game, `make test` builds and runs every test.
PRESET ?= default
JOBS   ?= $(shell nproc)
BUILD  := build/$(PRESET)
ARGS   ?=

.PHONY: all deps configure build run sim test test-asan bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/src/app/korvath $(ARGS)

sim: build
	$(BUILD)/src/app/korvath-sim $(ARGS)

test: build
	ctest --preset $(PRESET)

test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
