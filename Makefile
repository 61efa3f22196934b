# Front door: every target installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps test sanitize fuzz tsan valgrind bench bench-peers bench-serve gallery install-check browser-check docs format clean

deps:
	@scripts/install-deps

# Build with -Werror and run every test through ctest.
test: deps
	@scripts/install-deps python
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTICKMARK_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTICKMARK_WERROR=ON -DTICKMARK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# libFuzzer targets (clang, ASan + UBSan), each run for FUZZ_SECONDS on a copy of its seed corpus.
FUZZ_SECONDS ?= 30
fuzz: deps
	@scripts/install-deps fuzz
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTICKMARK_FUZZ=ON -DTICKMARK_TESTS=OFF -DTICKMARK_EXAMPLES=OFF -DTICKMARK_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	fuzz/run build-fuzz $(FUZZ_SECONDS)

# The tests that render on several threads (concurrent charts, determinism, PNG deflated in
# stripes) under ThreadSanitizer; only their files are compiled, which keeps CI short.
TSAN_TESTS ?= Concurren|Determinism|EncodePNG
tsan: deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTICKMARK_WERROR=ON -DTICKMARK_TSAN=ON \
	  -DTICKMARK_EXAMPLES=OFF -DTICKMARK_CLI=OFF \
	  -DTICKMARK_TEST_FILES='/(concurrency|determinism|png)_test\.cpp$$' $(CMAKE_FLAGS)
	cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

# Every example program under valgrind, each into a temporary directory.
valgrind: deps
	@scripts/install-deps valgrind
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS)
	@set -e; out=$$(mktemp -d); trap 'rm -rf "$$out"' EXIT; \
	for exe in build-release/examples/*; do \
	  [ -f "$$exe" ] && [ -x "$$exe" ] || continue; \
	  echo "== valgrind $$exe"; \
	  valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite "$$exe" "$$out"; \
	done

# Google Benchmark programs, built optimised.
bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTICKMARK_BENCH=ON -DTICKMARK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done
	@echo "== bench/hostile_inputs.py"; bench/hostile_inputs.py build-release/cli/tickmark-render

# tickmark against matplotlib, Cairo and gnuplot on the default chart (installs them first); writes
# out/bench/peers.md and out/bench/peers.png. Not part of CI.
bench-peers: deps
	JOBS=$(JOBS) scripts/bench-peers build-release

# The load test of tickmark-serve beside Boost.Beast and ECharts' server-side SVG (installed from
# npm into out/bench/echarts); writes out/bench/serve.md. Not part of CI.
bench-serve: deps
	JOBS=$(JOBS) scripts/bench-serve build-release

# Renders every example chart into out/gallery/ (and every description in examples/json through
# tickmark-render) and writes out/gallery/index.html.
gallery: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTICKMARK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS)
	scripts/gallery build-release/examples out/gallery examples build-release/cli/tickmark-render

# Installs a Release build into a temporary prefix and builds examples/consumer against it, through
# the CMake package and through pkg-config.
install-check: deps
	scripts/check-install

# The gallery and a Renderer picture in headless Chromium (installed for this target only).
browser-check: deps
	@scripts/install-deps browser
	scripts/browser-check

# HTML reference of the public headers in out/docs/html (Doxygen, installed for this target only).
docs:
	@scripts/install-deps docs
	scripts/docs

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build build-sanitize build-release build-fuzz build-tsan out
