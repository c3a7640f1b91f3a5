#!/usr/bin/env bash
# The program's runs and exit codes: a headless run of N virtual seconds
# makes the steps and frames the loop's rules give and exits 0; a start-up
# that cannot open its window exits non-zero; a bad option exits 2.
set -euo pipefail
build="$1"
game="$build/trundlebowl"
[ -x "$game" ] || { echo "missing $game"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TRUNDLEBOWL_HOME="$work/home" SDL_AUDIODRIVER=dummy

seconds=10
out=$(timeout -k 5 120 "$game" --headless --seconds "$seconds")
echo "$out"
read -r update draw steps frames drawn < <(sed -n \
  's/^ran [0-9]* s at \([0-9]*\)\/\([0-9]*\) Hz: \([0-9]*\) steps, \([0-9]*\) frames due, \([0-9]*\) drawn.*/\1 \2 \3 \4 \5/p' <<<"$out")
[ -n "${frames:-}" ] || { echo "no run report"; exit 1; }
# A step of L ms runs 5 ms early, from L - 5 ms on; a frame of F ms is due
# when more than F - 5 ms have passed, from the first pass on; the virtual
# clock only moves while the loop waits.
T=$((seconds * 1000))
L=$((1000 / update))
F=$((1000 / draw))
want_steps=$(((T - (L - 5) - 1) / L + 1))
want_frames=$(((T - 1) / (F - 4) + 1))
[ "$steps" -eq "$want_steps" ] || { echo "steps $steps, expected $want_steps"; exit 1; }
[ "$frames" -eq "$want_frames" ] || { echo "frames $frames, expected $want_frames"; exit 1; }
[ "$drawn" -eq "$frames" ] || { echo "drew $drawn of $frames frames"; exit 1; }

# No window can be made on a video driver that does not exist.
rc=0
SDL_VIDEODRIVER=no-such-driver timeout -k 5 60 "$game" >"$work/fail.log" 2>&1 || rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "a failed start exited with $rc"; cat "$work/fail.log"; exit 1; }
grep -q "Initialization Error" "$work/fail.log" || { echo "no start-up message"; cat "$work/fail.log"; exit 1; }

# With no display at all the game says so and stops, instead of running
# unseen on SDL's offscreen driver; asked for by name, that driver runs.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -k 5 60 "$game" --windowed-backend --seconds 2 \
  >"$work/nodisplay.log" 2>&1 || rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "a start with no display exited with $rc"; cat "$work/nodisplay.log"; exit 1; }
grep -q "no display" "$work/nodisplay.log" || { echo "no word of the missing display"; cat "$work/nodisplay.log"; exit 1; }
grep -q "Initialization Error" "$work/nodisplay.log" || { echo "no start-up message"; cat "$work/nodisplay.log"; exit 1; }
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen timeout -k 5 60 "$game" --windowed-backend --seconds 1 \
  >"$work/offscreen.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || { echo "the offscreen driver asked for by name exited with $rc"; cat "$work/offscreen.log"; exit 1; }

# A machine without sound: one line says sound is off, and nothing of the
# sound library's own attempts reaches standard error.
rc=0
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=no-such-card timeout -k 5 60 "$game" --windowed-backend \
  --seconds 1 >"$work/sound.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || { echo "a run without sound exited with $rc"; cat "$work/sound.log"; exit 1; }
if grep -q "ALSA lib" "$work/sound.log"; then echo "the sound library's errors reached the player"; cat "$work/sound.log"; exit 1; fi
[ "$(grep -c '^Audio:' "$work/sound.log")" -le 1 ] || { echo "more than one line about sound"; cat "$work/sound.log"; exit 1; }

rc=0
"$game" --headless --seconds nonsense >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || { echo "a bad option exited with $rc"; exit 1; }
echo "runs and exit codes as expected"
