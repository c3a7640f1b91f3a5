#!/usr/bin/env bash
# The placeholder content set is part of the normal build: building writes it
# into build/content (or $BUILD_DIR/content) beside the program. This brings
# it up to date on its own, for a tree that was built without it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ -f "$BUILD_DIR/build.ninja" ] || [ -f "$BUILD_DIR/Makefile" ]; then
  cmake --build "$BUILD_DIR" --target content
fi
