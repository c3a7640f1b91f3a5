#!/usr/bin/env bash
# The resident high-water mark of the game playing each race (and with
# --arenas each arena too), each board in a fresh process of the benchmark
# program, then the largest. The budget is 130 MB.
#   bench/peak_memory.sh [--arenas] [build folder]
# The game runs in a real X window as a player's does, on a private X server
# when xvfb-run is there. Without one it falls back to SDL's offscreen
# driver, whose buffer swaps never flush the software renderer: there the
# renderer keeps every frame drawn by the main loop and the figure is not
# the game's.
set -euo pipefail
kinds=(race)
if [ "${1:-}" = "--arenas" ]; then
  kinds+=(arena)
  shift
fi
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${BUILD_DIR:-build}}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
run=()
if command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1024x768x24" env SDL_VIDEODRIVER=x11)
  echo "in an X window on a private X server"
else
  export SDL_VIDEODRIVER=offscreen
  echo "no xvfb-run: on SDL's offscreen driver (not the game's own figure)"
fi
largest=""
largest_mb=0
for kind in "${kinds[@]}"; do
  for n in $(seq 1 15); do
    line=$("${run[@]}" "$BUILD_DIR/trundlebowl_bench" --peak-memory "$kind" "$n")
    echo "$line"
    mb=$(sed -n 's/.*peak_resident_mb=\([0-9.]*\).*/\1/p' <<<"$line")
    if awk -v a="$mb" -v b="$largest_mb" 'BEGIN { exit !(a > b) }'; then
      largest_mb=$mb
      largest=${line%% *}
    fi
  done
done
echo "largest: $largest at $largest_mb MB (budget 130 MB)"
