#!/usr/bin/env bash
# Builds the whole game and its test suite with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (or $ASAN_BUILD_DIR), the
# content set with them, and runs every test there. Any finding fails
# the test that made it, and so this script. Safe to run again: it only
# rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR=$PWD/$BUILD_DIR ;; esac

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "sanitize: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

# The build runs the sanitized content builder, so the options hold for it too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_SANITIZE=ON -DTB_FUZZ=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

# Libraries stay loaded to the end of each test program: the GL driver that
# SDL unloads at exit would otherwise take the names of its allocations with
# it, and its caches would show as leaks of unknown origin.
echo 'int dlclose(void* handle) { (void)handle; return 0; }' >"$BUILD_DIR/keep-libraries.c"
clang -shared -fPIC -O2 -o "$BUILD_DIR/keep-libraries.so" "$BUILD_DIR/keep-libraries.c"

LD_PRELOAD="$BUILD_DIR/keep-libraries.so" \
  ctest --test-dir "$BUILD_DIR" -j"$(nproc)" --output-on-failure --timeout 300
