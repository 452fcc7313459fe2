# Front for newcomers and CI. `make play` sets up and starts the game; `make test` sets up and runs the tests.
.PHONY: deps play test build-release build-dev bench clean

deps:
	@bash scripts/deps

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev

play: build-release
	./build/release/gin-rummy $(ARGS)

test: build-dev
	ctest --preset dev

bench: build-release
	@for b in build/release/*_bench; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
