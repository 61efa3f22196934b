# Front door: every target installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps test sanitize bench gallery install-check browser-check docs format clean

deps:
	@scripts/install-deps

# Build with -Werror and run every test through ctest.
test: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTICKMARK_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTICKMARK_WERROR=ON -DTICKMARK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# Google Benchmark programs, built optimised.
bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTICKMARK_BENCH=ON -DTICKMARK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# Renders every example chart into out/gallery/ and writes out/gallery/index.html.
gallery: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTICKMARK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS)
	scripts/gallery build-release/examples out/gallery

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
	rm -rf build build-sanitize build-release out
