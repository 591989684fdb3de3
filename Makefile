# Glint: `make run` to play, `make test` to run every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the game and the tests need.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri libpng-dev \
            zlib1g-dev libvorbis-dev libogg-dev libgtest-dev libgmock-dev libbenchmark-dev \
            libx11-dev libxau-dev xvfb xauth python3 xdg-utils
# Extra packages for regenerating the assets (make assets).
ASSET_PACKAGES := python3-pil python3-numpy python3-scipy espeak-ng sox fonts-dejavu-core fonts-dejavu-extra \
                  libvorbis-dev

# The sanitizer build and the fuzz targets (clang with libFuzzer) get build dirs of their own.
ASAN_BUILD_DIR ?= build-asan
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_PACKAGES := clang libclang-rt-14-dev

# Extra CMake options for a new build folder (CI: -DGLINT_LINE_TABLES=ON).
CMAKE_FLAGS ?=

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Tests the sanitizer build leaves out, as their plain run proves all they add: the scripted
# levels on OpenGL (the same levels run on the recorder under the sanitizers, and the OpenGL
# backend is under them in the screenshot tests).
SANITIZE_SKIP := ^ScriptedPlay\.LevelOneIntoLevelTwoThenLevelFiveIntoItsMapOnOpenGL$$

.PHONY: all deps asset-deps configure build run run-editor test assets bench clean test-sanitize \
        build-sanitize fuzz-deps fuzz-build fuzz-short

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

asset-deps:
	@missing=$$(for p in $(ASSET_PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR) && ./glint

# The level editor's build; its saves go to Levels/ in the build folder.
run-editor: build
	cd $(BUILD_DIR) && mkdir -p Levels && ./glint_editor

# ctest's summary (the count passed and the time) comes last, below its list of skipped tests.
test: build
	tools/ci/run_suite.sh $(BUILD_DIR) -j $(JOBS)

# The whole suite again with AddressSanitizer, UndefinedBehaviorSanitizer and the leak check:
# only the programs its tests run are built (no benchmarks, no editor program).
build-sanitize: deps
	@[ -f $(ASAN_BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD_DIR) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_SANITIZE=ON -DGLINT_BENCHMARKS=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD_DIR) --target glint_tests glint_editor_tests -j $(JOBS)

# A failed test runs once more: the leak checker's own thread tracer crashes now and then
# while the software GL driver's threads are about (its "Tracer caught signal 11").
test-sanitize: build-sanitize
	tools/ci/run_suite.sh $(ASAN_BUILD_DIR) --repeat until-pass:2 -j $(JOBS) -E '$(SANITIZE_SKIP)'

fuzz-deps: deps
	@missing=$$(for p in $(FUZZ_PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

fuzz-build: fuzz-deps
	@[ -f $(FUZZ_BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(FUZZ_BUILD_DIR) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGLINT_FUZZ=ON \
	  -DGLINT_TESTS=OFF -DGLINT_BENCHMARKS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD_DIR) --target fuzzers -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS (30 by default; `make fuzz-short FUZZ_SECONDS=900` for long runs).
fuzz-short: fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

assets: asset-deps
	/usr/bin/python3 tools/assetgen/make_all.py

# Benchmarks print figures; the OpenGL ones need an X display (xvfb-run when there is none).
# Their libraries' caches and runtime folder are the tests' ones, in the build folder.
bench: build
	@if [ -n "$$DISPLAY" ]; then run=""; else run="xvfb-run -a -s '-screen 0 1280x1024x24'"; fi; \
	out=$(abspath $(BUILD_DIR)); mkdir -p -m 700 "$$out/test-runtime"; \
	export XDG_CACHE_HOME="$$out/test-cache" MESA_SHADER_CACHE_DIR="$$out/test-cache" \
	       XDG_RUNTIME_DIR="$$out/test-runtime"; \
	for b in $(BUILD_DIR)/bench_*; do [ -x "$$b" ] && eval "$$run \"$$b\""; done; true

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
