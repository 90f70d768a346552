# The front door. Each target first installs what it needs and this machine lacks.
#
#   make           build/quillora-desktop
#   make demo      the program, with a stand-in for the service
#   make test      formatters, linters and all tests
#   make test-e2e-checked   the end-to-end tests again, with the address sanitizer
#   make bench     speed and memory, each beside its reference
#   make soak      programs side by side through hostile texts and huge answers (SOAK="--programs 8")
#   make fuzz      libFuzzer over what reads outside input
#   make format    rewrites the sources as the formatters want them
#   make release SETTINGS=<file>   build/release/quillora-desktop, for a real service

SETTINGS ?= config/build-settings.json
FUZZ_SECONDS ?= 30

export PATH := $(CURDIR)/node_modules/.bin:$(CURDIR)/build/node/bin:$(PATH)

CXX_FILES = $(shell find config src tests tools -name '*.cpp' -o -name '*.h')

# $(call build,<folder>,<target>,<CMake options>)
build = cmake -S . -B $1 -G Ninja --log-level=WARNING -Wno-dev \
	-DQUILLORA_BUILD_SETTINGS=$(abspath $(SETTINGS)) $3 && cmake --build $1 --target $2
optimised = -DCMAKE_BUILD_TYPE=Release
sanitized = -DCMAKE_CXX_FLAGS=-O1 -DQUILLORA_SANITIZE=$1
ctest = ctest --output-on-failure --no-tests=error --parallel 4 --test-dir
# What the tests start gets a home of its own, and nothing of the user's session.
private = tools/private-home

.PHONY: all release demo bench soak fuzz format test lint test-pages test-native test-e2e \
	test-e2e-checked clean \
	setup setup-desktop setup-checks
.NOTPARALLEL:

all: setup
	$(call build,build,quillora-desktop,$(optimised))

release: setup
	$(call build,build/release,quillora-desktop,$(optimised) -DQUILLORA_RELEASE=ON)

demo: setup-desktop all
	tsx tools/demo/main.ts

bench: setup-desktop all
	cmake --build build --target bench_probes
	tsx tools/bench/main.ts

soak: setup-desktop all
	tsx tools/soak/main.ts $(SOAK)

fuzz: setup-checks
	$(call build,build/fuzz,fuzzers,-DCMAKE_CXX_COMPILER=clang++ \
		$(call sanitized,'address$(comma)undefined$(comma)fuzzer-no-link'))
	tests/fuzz/run build/fuzz $(FUZZ_SECONDS)

format: setup-checks
	clang-format -i $(CXX_FILES)
	biome check --write

# With a new, empty home in place of the user's, which must stay empty.
test: setup-checks
	tests/untouched-home $(MAKE) lint test-pages test-native test-e2e test-e2e-checked

lint: setup-checks all
	$(private) clang-format --dry-run --Werror $(CXX_FILES)
	$(private) biome ci --error-on-warnings
	$(private) tsc
	$(private) shellcheck -x .ci/run tools/setup tools/private-desktop tools/private-home \
		tests/untouched-home tests/fuzz/run
	find config src -name '*.cpp' | $(private) xargs -n 1 -P $$(nproc) clang-tidy -p build --quiet

test-pages: setup-checks
	$(private) vitest run --project pages --project tools --project browser

test-native: setup-checks
	$(call build,build/asan,native_tests,$(call sanitized,address$(comma)undefined))
	$(private) $(ctest) build/asan
	$(call build,build/tsan,threaded_tests,$(call sanitized,thread))
	$(private) $(ctest) build/tsan --label-regex threaded

test-e2e: setup-checks all
	cmake --build build --target update_test_programs
	$(private) vitest run --project e2e --project e2e-crowd

# The engine's own allocator is switched off, so that the sanitizer sees its memory too. Its
# libraries are built without run-time type information, which the vptr check would need.
test-e2e-checked: setup-checks all
	$(call build,build/checked,quillora-desktop,$(call sanitized,address$(comma)undefined) \
		-DQUILLORA_UNSANITIZED=vptr)
	cmake --build build --target update_test_programs
	QUILLORA_TESTED_BUILD=$(CURDIR)/build/checked Malloc=1 ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1 $(private) vitest run --project e2e --project e2e-crowd

clean:
	rm -rf build

setup:
	@tools/setup build

setup-desktop:
	@tools/setup build desktop

setup-checks:
	@tools/setup build desktop checks

comma := ,
