# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test deps build-release build-debug bench clean

deps:
	@scripts/install-deps

build-release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS)

build-debug: deps
	cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIVARA_SANITIZE=ON
	cmake --build build/debug -j $(JOBS)

run: build-release
	./build/release/kivara $(ARGS)

test: build-debug
	cd build/debug && ctest --output-on-failure -j $(JOBS)

bench: build-release
	./build/release/bench/kivara_bench
	./build/release/bench/kivara_bench_storage

clean:
	rm -rf build
