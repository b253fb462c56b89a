# A thin wrapper over CMake. `make test` and `make run` first install whatever Debian packages are
# missing, so a fresh Debian 12 machine needs nothing but this repository.

BUILD_DIR        ?= build
SANITIZE_DIR     ?= build-sanitize
FUZZ_DIR         ?= build-fuzz
FUZZ_SECONDS     ?= 60
JOBS             ?= $(shell nproc)
FIXTURES_DIR     ?= $(abspath ../shared/fixtures)
PREFIX           ?= /usr/local

# Everything the build, the tests, the end-to-end tests, the fuzzers and the benchmarks use; the
# engine tests load the maps they write in real game engines, quakespasm (and darkplaces-server
# for version-30 maps), whose empty game fteqcc compiles; a test of names makes an 8-bit locale
# from the sources in locales.
PACKAGES := g++ make cmake ninja-build clang libclang-rt-14-dev \
            qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
            nlohmann-json3-dev libgif-dev zlib1g-dev libimagequant-dev pkg-config \
            xvfb xdotool xclip x11-utils imagemagick netpbm python3-pil fonts-dejavu-core \
            desktop-file-utils shared-mime-info locales time \
            quakespasm fteqcc darkplaces-server

.PHONY: all deps build run test test-sanitize fuzz bench install clean format

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -z "$$missing" ]; then exit 0; fi; \
	if [ "$$(id -u)" -eq 0 ]; then \
	  echo "Installing: $$missing"; \
	  export DEBIAN_FRONTEND=noninteractive; \
	  apt-get update -q && apt-get install -y -q --no-install-recommends $$missing </dev/null; \
	else \
	  echo "Some packages are missing. Install them with:"; \
	  echo "  sudo apt-get install --no-install-recommends" $$missing; \
	  exit 1; \
	fi

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DGRALITH_FIXTURES_DIR=$(FIXTURES_DIR)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/gralith

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole test suite again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRALITH_SANITIZE=ON \
	  -DGRALITH_FIXTURES_DIR=$(FIXTURES_DIR)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS, seeded from our hostile fixtures and the real ones.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DGRALITH_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	FUZZ_DIR=$(FUZZ_DIR) FUZZ_SECONDS=$(FUZZ_SECONDS) FIXTURES_DIR=$(FIXTURES_DIR) fuzz/run-fuzzers

# The programs, the desktop entry, the icon and the MIME type of maps under PREFIX; the desktop's
# caches are brought up to date where their tools are there.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)
	if command -v update-mime-database >/dev/null; then update-mime-database $(PREFIX)/share/mime; fi
	if command -v update-desktop-database >/dev/null; then update-desktop-database $(PREFIX)/share/applications; fi

# Every benchmark against the build; each reports ratios to a baseline measured in the same run.
bench: build
	BUILD_DIR=$(BUILD_DIR) bench/run

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
