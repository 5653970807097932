# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_TIME ?= 60

.PHONY: run test deps configure-release profile-release build-release build-debug bench fuzz clean

deps:
	@scripts/install-deps

# The optimised build is optimised with the profile of a training run: an
# instrumented build (build/profile) runs the benchmarks' small sizes.
PROFILE = $(CURDIR)/build/profile/data

configure-release: deps
	cmake -S . -B build/profile -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIVARA_PROFILE_GENERATE=$(PROFILE)
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIVARA_PROFILE_USE=$(PROFILE)

# Trains again whenever the program changed; the build then compiles anew
# with the new profile, which its build files do not know of.
profile-release: configure-release
	cmake --build build/profile -j $(JOBS) --target kivara_profile_training
	@if [ ! build/release/profiled -nt $(PROFILE)/trained ]; then \
		cmake --build build/release --target clean && touch build/release/profiled; fi

# `make run` builds only the program (the training of its profile builds the
# benchmarks too, in build/profile).
build-release: profile-release
	cmake --build build/release -j $(JOBS) --target kivara_app

# The test build keeps line tables only (-g1): the sanitizers' reports still
# name file and line, and the compile and link take a tenth less.
build-debug: deps
	cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIVARA_SANITIZE=ON \
		-DCMAKE_CXX_FLAGS_DEBUG=-g1
	cmake --build build/debug -j $(JOBS)

run: build-release
	./build/release/kivara $(ARGS)

test: build-debug
	cd build/debug && ctest --output-on-failure -j $(JOBS)

bench: profile-release
	cmake --build build/release -j $(JOBS) --target kivara_benchmarks
	@for b in $$(find build/release/bench -maxdepth 1 -type f -executable -name 'kivara_bench*' | sort); do \
		echo "== $$b"; "$$b" || exit 1; \
	done

# Runs every fuzz target with libFuzzer for FUZZ_TIME seconds, built with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer; each target
# starts from its seed corpus and keeps what it finds in build/fuzz/corpus.
# An undefined-behaviour report is a finding as a crash is: the sanitizer
# halts on it, and the fuzzer keeps the input. A finding does not stop the
# run: every target runs, the findings are listed at the end and the run
# then fails. FUZZ_TARGETS picks targets.
FUZZ_TARGETS ?= $(shell ls fuzz/corpus)

fuzz:
	@scripts/install-deps fuzz
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
		-DKIVARA_SANITIZE=ON -DKIVARA_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target kivara_fuzz_targets
	@found=""; \
	for t in $(FUZZ_TARGETS); do \
		echo "== $$t ($(FUZZ_TIME) s)"; \
		rm -rf build/fuzz/findings/$$t; \
		mkdir -p build/fuzz/corpus/$$t build/fuzz/findings/$$t; \
		QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 LC_ALL=C \
			UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
			build/fuzz/fuzz/kivara_fuzz_$$t -max_total_time=$(FUZZ_TIME) -timeout=10 \
			-rss_limit_mb=4096 -artifact_prefix=build/fuzz/findings/$$t/ \
			build/fuzz/corpus/$$t fuzz/corpus/$$t \
			|| found="$$found $$t"; \
	done; \
	if [ -n "$$found" ]; then \
		echo "== findings:"; \
		for t in $$found; do \
			echo "$$t:"; ls -1 build/fuzz/findings/$$t | sed "s|^|  build/fuzz/findings/$$t/|"; \
			[ -n "$$(ls build/fuzz/findings/$$t)" ] || echo "  (stopped without a reproducer)"; \
		done; \
		exit 1; \
	fi; \
	echo "== no findings"

clean:
	rm -rf build
