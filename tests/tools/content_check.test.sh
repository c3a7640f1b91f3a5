#!/usr/bin/env bash
# The content set the build wrote beside the program has everything the
# game's code looks for.
set -euo pipefail
build=$1
if [ ! -x "$build/check_content" ] || [ ! -d "$build/content" ]; then
  echo "the build has no check_content or no content folder" >&2
  exit 1
fi
"$build/check_content" "$build/content"
