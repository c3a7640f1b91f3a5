#!/usr/bin/env bash
# scripts/setup.sh run by a user who is not root, on a machine without sudo,
# with packages missing: it says plainly what is needed and fails, instead
# of handing over to apt's own refusal.
set -euo pipefail
source_dir="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin="$work/bin"
mkdir -p "$bin"
for tool in bash grep env cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!%s\necho 1000\n' "$(command -v bash)" >"$bin/id"
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$bin/dpkg-query"
printf '#!%s\necho "apt-get must not run" >&2; exit 100\n' "$(command -v bash)" >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"
rc=0
PATH="$bin" "$bin/bash" "$source_dir/scripts/setup.sh" >"$work/out.log" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || { echo "setup.sh succeeded without a way to install"; cat "$work/out.log"; exit 1; }
grep -q "needs root" "$work/out.log" || { echo "no word of what is needed"; cat "$work/out.log"; exit 1; }
grep -q "libsdl2-dev" "$work/out.log" || { echo "the missing packages are not named"; cat "$work/out.log"; exit 1; }
if grep -q "apt-get must not run" "$work/out.log"; then echo "apt-get ran"; exit 1; fi
echo "setup.sh explains what it needs"
