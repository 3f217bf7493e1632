# The two commands of the README, and what CI runs besides.
#   make run    builds and opens the app in a window, against a ranking
#               service of its own on a free port (unless the settings name one)
#   make test   builds and runs every test
#   make serve  runs the ranking service on its defaults
#   make package  builds the two Debian packages; make package-check checks them
JOBS ?= $(shell nproc)
# Extra arguments for the app, e.g. make run ARGS="--set model=iPhone"
ARGS ?=
SOURCES = $(shell git ls-files '*.cpp' '*.h')
# The packages' own build folder: installed under /usr, without the tests.
PACKAGE_BUILD ?= build-package

.PHONY: deps build run serve test test-sanitize format format-check bench bench-server bench-startup package package-check

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	tools/run-with-server.sh ./build/pebbleward ./build/pebbleward-server $(ARGS)

serve: build
	./build/pebbleward-server

test: build
	ctest --preset default -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

format:
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) && echo "formatting: clean"

bench: build
	./build/bench/render_bench

# The ranking service under wrk on both stores, beside nginx and redis
# ceilings; prints figures only (installs its own tools; several minutes).
bench-server: build
	tools/bench-server.sh ./build/pebbleward-server

package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DPEBBLEWARD_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack

# Their file lists, the menu entry and lintian.
package-check: package
	tests/install/check-packages.sh $(PACKAGE_BUILD)

# The app's start-up and memory beside a bare SDL2 program, in a window on an
# X server of its own; prints figures only (installs its own tools; a few minutes).
bench-startup: build
	tools/bench-startup.sh ./build
