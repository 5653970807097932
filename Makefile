# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test deps configure-release build-release build-debug bench clean

deps:
	@scripts/install-deps

configure-release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release

# `make run` builds only the program.
build-release: configure-release
	cmake --build build/release -j $(JOBS) --target kivara_app

build-debug: deps
	cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIVARA_SANITIZE=ON
	cmake --build build/debug -j $(JOBS)

run: build-release
	./build/release/kivara $(ARGS)

test: build-debug
	cd build/debug && ctest --output-on-failure -j $(JOBS)

bench: configure-release
	cmake --build build/release -j $(JOBS) --target kivara_bench kivara_bench_storage kivara_bench_tableview
	./build/release/bench/kivara_bench
	./build/release/bench/kivara_bench_storage
	./build/release/bench/kivara_bench_tableview

clean:
	rm -rf build
