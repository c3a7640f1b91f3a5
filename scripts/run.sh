#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and its content, and starts it.
# Any arguments go to the game (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/content.sh
exec "${BUILD_DIR:-build}/trundlebowl" "$@"
