#!/usr/bin/env bash
# Builds the placeholder content set into build/content (or $BUILD_DIR/content).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ -x "$BUILD_DIR/make_content" ]; then
  "$BUILD_DIR/make_content" "$BUILD_DIR/content"
fi
