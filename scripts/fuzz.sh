#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ (or $FUZZ_BUILD_DIR), runs
# every kept regression input through its target, then fuzzes each target for
# a fixed number of inputs from its seed corpus (tests/fuzz/corpus/<target>/
# and, when a build has made it, the content set's files of that kind).
#
#   scripts/fuzz.sh                    the CI check: a few seconds a target
#   scripts/fuzz.sh --long 1000000     a million inputs a target
#   scripts/fuzz.sh [--jobs N] [target...]   only these (xml_reader, png, ...)
#
# The CI check starts from the seeds every time, so it runs the same inputs
# on every run; a long run keeps the inputs it found in
# build-fuzz/fuzz-long/corpus/ and goes on from there the next time. Logs go
# to build-fuzz/fuzz-{check,long}/logs/. A crash, leak, hang or broken check
# is written to build-fuzz/fuzz-{check,long}/findings/<target>/ and makes the
# script fail; to keep one as a regression, copy it to
# tests/fuzz/regressions/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR=$ROOT/$BUILD_DIR ;; esac
# The content set of the default build, else of the sanitizer build.
CONTENT_DIR=${CONTENT_DIR:-build/content}
[ -d "$CONTENT_DIR" ] || [ ! -d build-asan/content ] || CONTENT_DIR=build-asan/content

long_runs=0
jobs=$(nproc)
wanted=()
while [ $# -gt 0 ]; do
  case "$1" in
    --long) long_runs=${2:?--long needs a number of inputs}; shift 2 ;;
    --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    *) wanted+=("$1"); shift ;;
  esac
done
case "$long_runs" in ''|*[!0-9]*) echo "fuzz: --long takes a whole number" >&2; exit 2 ;; esac
case "$jobs" in ''|0|*[!0-9]*) echo "fuzz: --jobs takes a whole number above 0" >&2; exit 2 ;; esac

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_FUZZ=ON >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_all -j"$(nproc)"

BIN_DIR=$BUILD_DIR/fuzz
# A check and a long run may go on at once: each has its own folders.
if [ "$long_runs" -gt 0 ]; then MODE_DIR=$BUILD_DIR/fuzz-long; else MODE_DIR=$BUILD_DIR/fuzz-check; fi
FINDINGS=$MODE_DIR/findings
LOGS=$MODE_DIR/logs
KEPT=$MODE_DIR/corpus
mkdir -p "$FINDINGS" "$LOGS"
# Scratch space in memory where there is some: the work corpora, and the
# targets' private home folders, which a run that ends in a finding leaves.
scratch_base=${TMPDIR:-/tmp}
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm
SCRATCH=$(mktemp -d "$scratch_base/trundlebowl-fuzz-run-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
export TB_FUZZ_SCRATCH=$SCRATCH

# Inputs per target in the CI check: a few seconds each.
ci_runs() {
  case "$1" in
    http_reply|jpeg) echo 6000 ;;
    xml_reader|ogg|mesh_world) echo 10000 ;;
    ase) echo 3000 ;;
    *) echo 30000 ;;
  esac
}

# The content set's files that a target reads.
content_patterns() {
  case "$1" in
    xml_reader) echo "*.xml" ;;
    line_reader|ase) echo "*.ase" ;;
    png) echo "*.png" ;;
    jpeg) echo "*.jpg *.jpeg" ;;
    bmp) echo "*.bmp" ;;
    wav) echo "*.wav" ;;
    ogg) echo "*.ogg" ;;
    mesh) echo "*.mesh" ;;
    cached) echo "*.cached" ;;
    mesh_world) echo "*.meshworld" ;;
    mesh_collision) echo "*.meshcollision" ;;
    font_description) echo "font.description" ;;
    high_scores) echo "hs.cfg" ;;
    tournament_save) echo "tournament.sav" ;;
  esac
}

# Up to 16 of the smallest such files (at most 256 KiB each), linked into a
# folder of their own; prints the folder, or nothing without content.
content_seeds() {
  local name=$1 dir="$SCRATCH/content-$1" patterns args=() p i=0
  patterns=$(content_patterns "$name")
  [ -n "$patterns" ] && [ -d "$CONTENT_DIR" ] || return 0
  for p in $patterns; do
    [ ${#args[@]} -gt 0 ] && args+=(-o)
    args+=(-iname "$p")
  done
  mkdir -p "$dir"
  while IFS= read -r f; do
    ln -sf "$(realpath "$f")" "$dir/$i-$(basename "$f")"
    i=$((i + 1))
  done < <(find "$CONTENT_DIR" -type f \( "${args[@]}" \) -size -257k -printf '%s %p\n' 2>/dev/null |
           sort -n | head -16 | cut -d' ' -f2-)
  [ "$i" -gt 0 ] && echo "$dir"
  return 0
}

# Runs one target; its whole output goes to its log.
fuzz_target() {
  local name=$1 bin="$BIN_DIR/fuzz_$1" log="$LOGS/$1.log"
  local seeds="$ROOT/tests/fuzz/corpus/$1" regressions="$ROOT/tests/fuzz/regressions/$1"
  local findings="$FINDINGS/$1" work runs options=() inputs=() content
  rm -rf "$findings"
  mkdir -p "$findings"
  : >"$log"
  # ASan's own exit code is 1, libFuzzer's for a finding other than a
  # crash is too; either fails the target.
  options=(-timeout=30 -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "$ROOT/tests/fuzz/dict/$1.dict" ] && options+=(-dict="$ROOT/tests/fuzz/dict/$1.dict")

  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    echo "== regressions" >>"$log"
    "$bin" "${options[@]}" "$regressions"/* >>"$log" 2>&1 || return 1
  fi

  if [ "$long_runs" -gt 0 ]; then
    runs=$long_runs
    work="$KEPT/$1"
  else
    runs=$(ci_runs "$1")
    work="$SCRATCH/work-$1"
    options+=(-seed=1)
  fi
  mkdir -p "$work"
  inputs=("$work")
  [ -d "$seeds" ] && inputs+=("$seeds")
  content=$(content_seeds "$1")
  [ -n "$content" ] && inputs+=("$content")
  echo "== $runs inputs from ${inputs[*]}" >>"$log"
  "$bin" "${options[@]}" -runs="$runs" "${inputs[@]}" >>"$log" 2>&1
}

targets=()
if [ ${#wanted[@]} -gt 0 ]; then
  for t in "${wanted[@]}"; do
    [ -x "$BIN_DIR/fuzz_$t" ] || { echo "fuzz: no target $t in $BIN_DIR" >&2; exit 2; }
    targets+=("$t")
  done
else
  for bin in "$BIN_DIR"/fuzz_*; do
    [ -x "$bin" ] && targets+=("${bin##*/fuzz_}")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets were built" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/tests/fuzz/lsan.supp:print_suppressions=0}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1

# Every target in the background, at most $jobs at a time; each leaves its
# exit status in a file.
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  ( status=0; fuzz_target "$t" || status=$?; echo "$status" >"$SCRATCH/status-$t" ) &
done
wait

failed=()
for t in "${targets[@]}"; do
  if [ "$(cat "$SCRATCH/status-$t" 2>/dev/null)" = 0 ]; then
    done_line=$(grep -E '^Done [0-9]+ runs' "$LOGS/$t.log" | tail -1 || true)
    echo "fuzz: $t passed (${done_line:-no runs})"
  else
    failed+=("$t")
    if [ -n "$(ls -A "$FINDINGS/$t" 2>/dev/null)" ]; then
      echo "fuzz: $t FAILED; the input is in $FINDINGS/$t/, the log in $LOGS/$t.log:"
    else
      echo "fuzz: $t FAILED on a kept regression input (tests/fuzz/regressions/$t/); the log is $LOGS/$t.log:"
    fi
    tail -n 60 "$LOGS/$t.log" | sed 's/^/  /'
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets passed"
