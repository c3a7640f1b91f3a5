#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test: the whole
# suite, then the fuzz check of every reader of outside files, then the
# whole suite again built with the address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/content.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1
ctest --test-dir "${BUILD_DIR:-build}" -j"$(nproc)" --output-on-failure --timeout 300
scripts/fuzz.sh
scripts/sanitize.sh
