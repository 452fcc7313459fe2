# Front for newcomers and CI. `make play` sets up and starts the game; `make test` sets up and runs the tests.
.PHONY: deps play test build-release build-dev bench footprint soak fuzz clean package dist

# Parallel compile jobs: one per core, but no more than one per 1.5 GiB of memory (sanitizer builds
# of the JSON-heavy sources take about a gigabyte each).
JOBS ?= $(shell awk -v cores=$$(nproc) '/MemAvailable/ { j = int($$2 / 1572864); if (j < 1) j = 1; if (j > cores) j = cores; print j }' /proc/meminfo)

deps:
	@bash scripts/deps

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

play: build-release
	./build/release/gin-rummy $(ARGS)

test: build-dev
	ctest --preset dev

# The .deb of the release build (build/release/gin-rummy_<version>_<arch>.deb), checked by lintian.
package: build-release
	@bash scripts/deps --package
	cmake --build --preset release --target package
	lintian --fail-on error,warning build/release/gin-rummy_*.deb

# A source archive of the checked-in tree: build/gin-rummy-<version>.tar.gz unpacks to gin-rummy-<version>/.
VERSION = $(shell awk '/^project.GinRummy VERSION/ { print $$3 }' CMakeLists.txt)
dist:
	@mkdir -p build
	git archive --format=tar.gz --prefix=gin-rummy-$(VERSION)/ -o build/gin-rummy-$(VERSION).tar.gz HEAD
	@echo build/gin-rummy-$(VERSION).tar.gz

bench: build-release
	@for b in build/release/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

# Start, memory and CPU of the windowed game under its own Xvfb (median of five starts).
footprint: build-release
	@bash scripts/footprint $(ARGS)

# Memory, CPU and wake-ups of the windowed game played for 10 minutes at 1280x720 and 1920x1080 under
# its own Xvfb (not part of `make test`; ARGS="--minutes 3 --autoplay" and so on).
soak: build-release
	@bash scripts/soak $(ARGS)

# Fuzz targets of the stored-record readers (clang, libFuzzer; not part of `make test`):
# FUZZ_SECONDS per target (default 60), FUZZ_RUNS at most (default 10 million), FUZZ_JOBS at once (4).
fuzz:
	@bash scripts/deps --fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	bash scripts/fuzz

# The browser build: build/web/index.html with its .js, .wasm and .data, libraries built from Debian's
# source packages with Debian's Emscripten (scripts/deps --web). Its compiles are heavy: three at once.
.PHONY: web web-test
WEB_JOBS ?= 3
web:
	@bash scripts/deps --web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(WEB_JOBS)

# The page in headless Chromium, driven over its DevTools protocol (Debian's python3-websocket, hence
# Debian's python3): a whole round by touch, a reload mid-turn, screenshots in build/web-test/.
WEB_PYTHON ?= /usr/bin/python3
web-test: web
	$(WEB_PYTHON) tools/web-test/web_test.py --site build/web --out build/web-test

clean:
	rm -rf build
