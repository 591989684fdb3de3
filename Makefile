# Glint: `make run` to play, `make test` to run every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# No "Entering directory" lines, from this make or from the makes under cmake --build.
MAKEFLAGS += --no-print-directory

# Debian packages the build, the game and the tests need.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri libpng-dev \
            zlib1g-dev libvorbis-dev libogg-dev libgtest-dev libgmock-dev libbenchmark-dev \
            libx11-dev libxrandr-dev xvfb xauth python3 xdg-utils
# Extra packages for regenerating the assets (make assets).
ASSET_PACKAGES := python3-pil python3-numpy python3-scipy espeak-ng sox fonts-dejavu-core fonts-dejavu-extra \
                  libvorbis-dev

# The sanitizer build and the fuzz targets (clang with libFuzzer) get build dirs of their own.
ASAN_BUILD_DIR ?= build-asan
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_PACKAGES := clang libclang-rt-14-dev

# Extra CMake options (CI: -DGLINT_LINE_TABLES=ON). Given, they configure the build folder
# again with them; the folder keeps them for later runs.
CMAKE_FLAGS ?=

# $(call configure_dir,DIR,OPTIONS): configures DIR when it is new, was configured before the
# last change to CMakeLists.txt (a target it names may be new) or CMAKE_FLAGS are given.
configure_dir = $(if $(strip $(CMAKE_FLAGS)),,[ $(1)/configured.stamp -nt CMakeLists.txt ] ||) \
                { cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(2) $(CMAKE_FLAGS) && \
                  touch $(1)/configured.stamp; }

# Tests the sanitizer build leaves out, as their plain run proves all they add: the scripted
# levels on OpenGL (the same levels run on the recorder under the sanitizers, and the OpenGL
# backend is under them in the screenshot tests).
SANITIZE_SKIP := ^ScriptedPlay\.LevelOneIntoLevelTwoThenLevelFiveIntoItsMapOnOpenGL$$

.PHONY: all deps asset-deps configure build run run-editor test test-one assets bench clean \
        test-sanitize build-sanitize fuzz-deps fuzz-build fuzz-short

all: build

deps:
	@tools/install_packages.sh $(PACKAGES)

asset-deps:
	@tools/install_packages.sh $(ASSET_PACKAGES)

configure: deps
	@$(call configure_dir,$(BUILD_DIR))

# Every program: the game, the editor, the tests and the benchmarks.
build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: configure
	cmake --build $(BUILD_DIR) --target glint -j $(JOBS)
	cd $(BUILD_DIR) && ./glint

# The level editor's build; its saves go to Levels/ in the build folder.
run-editor: configure
	cmake --build $(BUILD_DIR) --target glint_editor -j $(JOBS)
	cd $(BUILD_DIR) && mkdir -p Levels && ./glint_editor

# ctest's summary (the count passed and the time) comes last, below its list of skipped tests.
test: configure
	cmake --build $(BUILD_DIR) --target test_programs -j $(JOBS)
	tools/ci/run_suite.sh $(BUILD_DIR) -j $(JOBS)

# The tests whose names match T (a ctest pattern): `make test-one T=MoveRules.StepAndRelease`.
test-one: configure
	cmake --build $(BUILD_DIR) --target test_programs -j $(JOBS)
	tools/ci/run_suite.sh $(BUILD_DIR) --no-tests=error -R '$(T)'

# The whole suite again with AddressSanitizer, UndefinedBehaviorSanitizer and the leak check:
# only the programs its tests run are built (no benchmarks, no editor program).
build-sanitize: deps
	@$(call configure_dir,$(ASAN_BUILD_DIR),-DGLINT_SANITIZE=ON -DGLINT_BENCHMARKS=OFF)
	cmake --build $(ASAN_BUILD_DIR) --target test_programs -j $(JOBS)

test-sanitize: build-sanitize
	tools/ci/run_suite.sh $(ASAN_BUILD_DIR) -j $(JOBS) -E '$(SANITIZE_SKIP)'

fuzz-deps: deps
	@tools/install_packages.sh $(FUZZ_PACKAGES)

fuzz-build: fuzz-deps
	@$(call configure_dir,$(FUZZ_BUILD_DIR),-DCMAKE_CXX_COMPILER=clang++ -DGLINT_FUZZ=ON \
	  -DGLINT_TESTS=OFF -DGLINT_BENCHMARKS=OFF)
	cmake --build $(FUZZ_BUILD_DIR) --target fuzzers -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS (30 by default; `make fuzz-short FUZZ_SECONDS=900` for long runs).
fuzz-short: fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

assets: asset-deps
	/usr/bin/python3 tools/assetgen/make_all.py

# Benchmarks print figures, each under an X server of its own as the tests (the OpenGL ones
# need one). Their libraries' caches and runtime folder are the tests' ones, in the build folder.
# Every benchmark runs; then the target fails, naming them, if any failed.
bench: configure
	cmake --build $(BUILD_DIR) --target bench_programs -j $(JOBS)
	@out=$(abspath $(BUILD_DIR)); mkdir -p -m 700 "$$out/test-runtime"; \
	export XDG_CACHE_HOME="$$out/test-cache" MESA_SHADER_CACHE_DIR="$$out/test-cache" \
	       XDG_RUNTIME_DIR="$$out/test-runtime"; \
	failed=""; \
	for b in "$$out"/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  tools/ci/with_x_server.sh "$$b" || failed="$$failed $${b##*/}"; \
	done; \
	if [ -n "$$failed" ]; then echo "benchmarks that failed:$$failed" >&2; exit 1; fi

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
