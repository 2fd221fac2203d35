# make run  — install what is missing, build, start the app
# make test — the same set-up and build, then every suite
# make build — set-up and build only;  make bench — the benchmarks (not part of test)
# make contact-sheet — the built-in blocks and templates side by side in one image
BUILD ?= build
# The pinned Node that scripts/setup.sh installs when the machine's own is too old comes first.
export PATH := $(CURDIR)/.tools/node/node_modules/.bin:$(PATH)
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1920x1080x24"
# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
ASAN_BUILD ?= build-asan
ASAN_TARGETS := core_tests plugins_tests screen_record_unit_tests export_tests
# intercept_tls_get_addr=0: the leak checker's scan of dynamically loaded modules' thread-local storage
# (GnuTLS through glib-networking, in the updater's HTTPS tests) reads a bogus range and crashes it.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/native/lsan.supp
FUZZ_SECONDS ?= 60

.PHONY: setup content web native build run test lint format-check tidy test-native test-asan test-fuzz test-web test-e2e test-system test-wayland test-webkit bench fuzz contact-sheet install package clean

setup:
	@bash scripts/setup.sh

content: setup
	@if [ -f scripts/content.sh ]; then bash scripts/content.sh; fi
	@node scripts/fonts/build.mjs

web: content
	@bash scripts/build-web.sh

# Configured once (Ninja in a new build folder: a build with nothing to do returns at once); later
# changes to the CMake files reconfigure from within the build.
CONFIGURE = $(if $(wildcard $(1)/CMakeCache.txt),true,cmake -S . -B $(1) -G Ninja $(2) >/dev/null)
native: web
	@$(call CONFIGURE,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	cmake --build $(BUILD) -j $(JOBS)

build: native

run: build
	$(BUILD)/src/host/vellorand

# The suites after one build, in two lanes that run side by side on 4 cores or more (each with half the
# build jobs) and one after the other below: the native lane (lint, formatting, unit tests, sanitizers,
# fuzzing) and the UI lane (web units, browser, X11, Wayland and WebKit). A summary line per stage ends the run.
NATIVE_LANE := lint,format-check,test-native,test-asan,test-fuzz
UI_LANE := test-web,test-e2e,test-system,test-wayland,test-webkit
PARALLEL ?= $(shell [ $$(nproc) -ge 4 ] && echo 1 || echo 0)
test: build
	@PARALLEL=$(PARALLEL) STAGE_JOBS=$(if $(filter 1,$(PARALLEL)),$(shell echo $$((($(JOBS) + 1) / 2))),$(JOBS)) \
	  MAKE="$(MAKE)" bash scripts/test-stages.sh $(NATIVE_LANE) $(UI_LANE)

# Lint (with the web layering rules of eslint.config.js) and the type check; either failing fails the tests.
lint:
	npx eslint --max-warnings 0 .
	npx tsc --noEmit -p tsconfig.json

# The tracked C++ files, formatted as .clang-format says; `make tidy` runs the .clang-tidy checks (slow, not in test).
NATIVE_FILES = $(shell git ls-files -- '*.cpp' '*.hpp' '*.h')
format-check:
	@clang-format --dry-run -Werror $(NATIVE_FILES) && echo "format-check: $(words $(NATIVE_FILES)) files formatted"
tidy: build
	run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) $(filter %.cpp,$(NATIVE_FILES))

test-native:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit
test-asan: web
	@$(call CONFIGURE,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DVELLORAND_SANITIZE=ON)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(ASAN_TARGETS) vellorand-devhost
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -L unit
# Each fuzz target briefly, replaying its corpus (every input that once crashed it).
test-fuzz: setup
	JOBS=$(JOBS) bash scripts/fuzz.sh 5
test-web:
	npx vitest run
test-e2e:
	npx vitest run --config e2e/vitest.config.ts
test-system:
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -L x11
# The recorder on a headless Wayland desktop of its own (sway, the desktop portal, PipeWire).
test-wayland:
	cd $(BUILD) && VELLORAND_SCREENCOPY_SHIM=$(CURDIR)/$(BUILD)/tests/wayland/libscreencopy_shm_only.so \
	  bash $(CURDIR)/tests/wayland/session.sh ctest --output-on-failure -L wayland
# The desktop app in its own engine (WebKitGTK), driven through WebKitWebDriver.
test-webkit:
	$(XVFB) npx vitest run --config e2e/webkit/vitest.config.ts

fuzz: setup
	JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build
	@for b in bench/*.sh; do [ -f "$$b" ] && bash "$$b"; done; true

# One image with the middle frame of every built-in block and template (build/contact-sheet.png).
contact-sheet: web
	npx vitest run --config bench/templates/vitest.config.ts bench/templates/contactSheet.run.ts

# The installed tree under PREFIX/lib/vellorand, with PREFIX/bin/vellorand, a desktop entry and the icons.
PREFIX ?= $(if $(filter 0,$(shell id -u)),/usr/local,$(HOME)/.local)
install: build
	@bash scripts/install.sh install $(BUILD) $(PREFIX)
# The signed update package of that tree: make package KEY=path/to/minisign.key [PACKAGE_VERSION=x.y.z]
package: build
	@bash scripts/install.sh package $(BUILD) "$(KEY)" $(PACKAGE_VERSION)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz dist
