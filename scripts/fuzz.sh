#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzzing build for a while, growing its corpus.
set -euo pipefail
build=$1
seconds=$2
for target in $(grep -ho 'corvina_fuzzer([a-z_0-9]*' fuzz/*.cmake | cut -d'(' -f2); do
  corpus=fuzz/corpus/$target
  mkdir -p "$corpus" "$build/crashes/$target"
  echo "== $target for ${seconds}s"
  "$build/bin/$target" -max_total_time="$seconds" -artifact_prefix="$build/crashes/$target/" "$corpus"
done
