# Glint: `make run` to play, `make test` to run every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the game and the tests need.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri libpng-dev \
            zlib1g-dev libvorbis-dev libogg-dev libgtest-dev libgmock-dev libbenchmark-dev \
            libx11-dev xvfb xauth python3 xdg-utils
# Extra packages for regenerating the assets (make assets).
ASSET_PACKAGES := python3-pil python3-numpy python3-scipy espeak-ng sox fonts-dejavu-core fonts-dejavu-extra \
                  libvorbis-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps asset-deps configure build run test assets bench clean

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
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR) && ./glint

test: build
	@if [ -n "$$DISPLAY" ]; then \
	  ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS); \
	else \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS); \
	fi

assets: asset-deps
	/usr/bin/python3 tools/assetgen/make_all.py

# Benchmarks print figures; the OpenGL ones need an X display (xvfb-run when there is none).
bench: build
	@if [ -n "$$DISPLAY" ]; then run=""; else run="xvfb-run -a -s '-screen 0 1280x1024x24'"; fi; \
	for b in $(BUILD_DIR)/bench_*; do [ -x "$$b" ] && eval "$$run \"$$b\""; done; true

clean:
	rm -rf $(BUILD_DIR)
