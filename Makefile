# The two commands of the README. Each one installs what is missing first.
.PHONY: run test deps build bench format

FRAMES ?= 120

deps:
	@scripts/install-deps

run: deps
	cmake --preset release
	cmake --build --preset release --target glimwick glimwick-devserver devserver_certificates
	scripts/run-with-devserver build/release $(FRAMES)

test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: deps
	cmake --preset release -DGLIMWICK_BENCH=ON
	cmake --build --preset release --target glimwick_bench
	./build/release/glimwick_bench

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
