#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzzing build for a while, growing its
# corpus. The build lists its targets in fuzz_targets.txt (cmake/Corvina.cmake);
# a third argument runs only the target of that name.
set -euo pipefail
build=$1
seconds=$2
only=${3:-}
list=$build/fuzz_targets.txt
if [[ ! -s $list ]]; then
  echo "no fuzz targets listed in $list" >&2
  exit 1
fi
ran=0
while IFS=$'\t' read -r target corpus; do
  [[ -z $only || $target == "$only" ]] || continue
  mkdir -p "$corpus" "$build/crashes/$target"
  echo "== $target for ${seconds}s"
  "$build/bin/$target" -max_total_time="$seconds" -artifact_prefix="$build/crashes/$target/" "$corpus" </dev/null
  ran=$((ran + 1))
done <"$list"
if [[ $ran -eq 0 ]]; then
  echo "no fuzz target named '$only'" >&2
  exit 1
fi
