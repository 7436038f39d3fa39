# make run: set up, build and start the game.   make test: set up, build and run every test.
PRESET ?= dev
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test bench asan package serve clean

setup:
	@scripts/setup

configure: setup
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/fourfall $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The daily ranking on http://127.0.0.1:8081/ with its SQLite file in the user's data folder,
# serving the browser build (make web) at / when there is one. ARGS: more options.
serve: build
	$(BUILD)/fourfall-board --listen 127.0.0.1:8081 $(if $(wildcard build-web/index.html),--site build-web) $(ARGS)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	build/release/bench/fourfall_bench

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# The Debian package, in build/package/packages/.
package:
	@scripts/package

# The browser version: build-web/ holds the page; serve-web serves it on http://127.0.0.1:8080/.
.PHONY: web serve-web test-web
web:
	@scripts/web-build

serve-web: web
	scripts/serve-web $(ARGS)

test-web:
	tests/web/run

clean:
	rm -rf build
