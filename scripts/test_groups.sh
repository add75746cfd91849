#!/usr/bin/env bash
# Runs a build's tests in the two groups of `make test` (everything but the
# real-window tests in parallel, then those one at a time on their shared X
# server), the second also when the first failed, then names the failures of
# both together and exits non-zero if there were any.
# Usage: test_groups.sh BUILD_DIR JOBS
set -u
build=$1
jobs=$2
xvfb=(xvfb-run -a -s "-screen 0 1600x1000x24")
failed_log=Testing/Temporary/LastTestsFailed.log

cd "$build" || exit 1
# Scratch files stay in this build, apart from other builds' test runs.
mkdir -p test-tmp
export TMPDIR=$PWD/test-tmp
failures=()
run_group() {
  rm -f "$failed_log"
  "${xvfb[@]}" ctest --output-on-failure "$@"
  local status=$?
  if [ -f "$failed_log" ]; then
    mapfile -t -O "${#failures[@]}" failures < "$failed_log"
  elif [ "$status" -ne 0 ]; then
    failures+=("ctest $* ended with status $status")
  fi
}
run_group -j "$jobs" -LE gui
run_group -L gui

if [ "${#failures[@]}" -gt 0 ]; then
  echo "Failed in both groups (${#failures[@]}):"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo "All tests of both groups passed."
