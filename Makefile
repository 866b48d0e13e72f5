# The two commands of the README are `make run` and `make test`; `make bench` runs the
# benchmarks, `make fuzz` the fuzz targets (FUZZ_SECONDS each; never part of `make test`).
# Each installs missing Debian packages first and builds only what is out of date.
JOBS  ?= $(shell nproc)
# Some tests spend part of their time waiting on real time (loopback servers, flows at a
# person's pace), so one test more than there are cores keeps the cores busy.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 1 )))
ARGS  ?=
# The compiler cache keys on paths relative to the checkout, so clones share it.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: deps run test bench fuzz clean

deps:
	@scripts/install-deps

build/%/build.ninja:
	cmake --preset $* >/dev/null

test: deps build/ci/build.ninja
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(TEST_JOBS)

run: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target nocturo
	scripts/run-app $(ARGS)

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	scripts/run-benchmarks

fuzz: deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzz

clean:
	rm -rf build
