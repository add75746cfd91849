#!/usr/bin/env bash
# Runs every benchmark program of a build.
set -euo pipefail
build=$1
for program in "$build"/bin/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program"
done
