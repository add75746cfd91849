#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzzing build, or merges what they found
# into the tracked seeds.
#
#   fuzz.sh <build> <seconds> [target]   run each target (or only one) for a
#       while. New inputs go to <build>/corpus/<target>; the tracked seeds are
#       read, never written.
#   fuzz.sh --merge <build> [target]     add to the tracked seeds the inputs
#       of <build>/corpus/<target> that reach code the seeds do not.
#
# The build lists its targets in fuzz_targets.txt (cmake/Corvina.cmake), one
# "<name><tab><seed folder><tab><libFuzzer options>" a line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
merge=false
if [[ ${1:-} == --merge ]]; then
  merge=true
  shift
  build=$1
  only=${2:-}
else
  build=$1
  seconds=$2
  only=${3:-}
fi
list=$build/fuzz_targets.txt
if [[ ! -s $list ]]; then
  echo "no fuzz targets listed in $list" >&2
  exit 1
fi
# Leak checks stay on; only the desktop and zip libraries' own leaks that the
# sanitizer builds' tests do not count either are left out.
export LSAN_OPTIONS=suppressions=$here/lsan.supp
export NO_AT_BRIDGE=1
ran=0
while IFS=$'\t' read -r target seeds options; do
  [[ -z $only || $target == "$only" ]] || continue
  found=$build/corpus/$target
  mkdir -p "$found" "$seeds" "$build/crashes/$target"
  if $merge; then
    echo "== merging $found into $seeds"
    # shellcheck disable=SC2086
    "$build/bin/$target" -merge=1 -artifact_prefix="$build/crashes/$target/" $options "$seeds" "$found" </dev/null
  else
    echo "== $target for ${seconds}s"
    # shellcheck disable=SC2086 # the options are separate words
    "$build/bin/$target" -max_total_time="$seconds" -artifact_prefix="$build/crashes/$target/" $options \
      "$found" "$seeds" </dev/null
  fi
  ran=$((ran + 1))
done <"$list"
if [[ $ran -eq 0 ]]; then
  echo "no fuzz target named '$only'" >&2
  exit 1
fi
