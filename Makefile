# The two commands of the README: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CTEST_ARGS ?=
# CI builds with warnings as errors: make test WERROR=ON
WERROR ?= OFF

.PHONY: deps play play-menu play-level-two play-world-two test test-asan test-tsan bench build-release resources clean

deps:
	@tools/install-deps

build-release: deps
	@cmake -S . -B build/release $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DSKYREAVE_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS) --target skyreave

play: build-release
	build/release/skyreave $(ARGS)

# The menu session: a save folder of its own, seeded once with a player past the basics tutorial.
play-menu: build-release
	build/release/skyreave --script resources/scripts/menu.txt --profile resources/scripts/after-basics.plist \
		--save build/menu-save $(ARGS)

# Level 1-2 from the map, won by taps, and back to the menu's notices: a player past the menu's tutorials.
play-level-two: build-release
	build/release/skyreave --script resources/scripts/level-two.txt \
		--profile resources/scripts/past-menu-tutorials.plist --save build/level-two-save $(ARGS)

# World 2's first three levels, the tournaments' unlock and a tournament run: a player past world 1.
play-world-two: build-release
	build/release/skyreave --script resources/scripts/world-two.txt \
		--profile resources/scripts/past-world-one.plist --save build/world-two-save $(ARGS)

test: test-asan test-tsan

# The Release program plays the long launches of the kill test that only bring a save folder to a state.
test-asan: deps build-release
	@cmake -S . -B build/asan $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DSKYREAVE_SANITIZE=address,undefined -DSKYREAVE_WERROR=$(WERROR) \
		-DSKYREAVE_FAST_PROGRAM=$(CURDIR)/build/release/skyreave >/dev/null
	@cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest -j $(JOBS) --output-on-failure $(CTEST_ARGS)

test-tsan: deps
	@cmake -S . -B build/tsan $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DSKYREAVE_SANITIZE=thread -DSKYREAVE_THREADED_TESTS_ONLY=ON -DSKYREAVE_WERROR=$(WERROR) >/dev/null
	@cmake --build build/tsan -j $(JOBS)
	cd build/tsan && ctest -j $(JOBS) --output-on-failure -L threaded $(CTEST_ARGS)

bench: deps
	@cmake -S . -B build/bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DSKYREAVE_TESTS=OFF -DSKYREAVE_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# Rewrites the generated sample resources (sheets, particles, fonts, skeletons) from their lists in tools/.
resources:
	@tools/make-resources

clean:
	rm -rf build
