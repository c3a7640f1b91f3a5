#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/content.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1
ctest --test-dir "${BUILD_DIR:-build}" -j"$(nproc)" --output-on-failure --timeout 300
