#!/usr/bin/env bash
# A key pressed on a real X display reaches the game's keyboard state: runs
# the X-display input test of the platform tests under a private X server.
set -euo pipefail
build="$1"
tests="$build/tests/platform_tests"
[ -x "$tests" ] || { echo "missing $tests"; exit 1; }
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: xvfb-run and xdotool are needed (scripts/setup.sh installs them)"
  exit 0
fi
output=$(xvfb-run -a -s "-screen 0 640x480x24" \
  env SDL_VIDEODRIVER=x11 TB_INPUT_XVFB=1 timeout -k 5 60 \
  "$tests" --gtest_filter='InputXvfbTest.*' 2>&1) || { echo "$output"; exit 1; }
echo "$output"
# A run that skipped the test proves nothing.
grep -q '^\[  PASSED  \] 1 test' <<<"$output"
