#!/usr/bin/env bash
# format.sh --check in a scratch tree: a planted unformatted file fails the
# check by name, build folders are left alone, and after format.sh the same
# tree passes.
#
#   FormatCheck_test.sh FORMAT_SH STYLE_FILE WORK_DIR
set -euo pipefail

format_sh=$1
style=$2
work=$3

command -v clang-format >/dev/null || { echo "clang-format is not installed: skipped"; exit 77; }

rm -rf "$work"
mkdir -p "$work/module/tests" "$work/build/gen"
cp "$style" "$work/.clang-format"
printf 'int formatted(int value) { return value + 1; }\n' >"$work/module/Formatted.cpp"
printf 'int planted(int value)\n{\n  return value+1;\n}\n' >"$work/module/tests/Planted_test.cpp"
printf 'int generated(int value)\n{\n  return value;\n}\n' >"$work/build/gen/Generated.h"

fail() { echo "FAIL: $*"; exit 1; }

if output=$(bash "$format_sh" --check "$work"); then
  fail "the check passed with an unformatted file planted"
fi
echo "$output" | grep -qx '  module/tests/Planted_test.cpp' || fail "the planted file is not named: $output"
! echo "$output" | grep -q 'Formatted.cpp' || fail "a formatted file is named: $output"
! echo "$output" | grep -q 'Generated.h' || fail "a build folder's file is named: $output"

bash "$format_sh" "$work"
bash "$format_sh" --check "$work" >/dev/null || fail "the check fails after formatting"
grep -q 'int generated(int value)$' "$work/build/gen/Generated.h" || fail "a build folder's file was formatted"
echo "1 passed, 0 failed"
