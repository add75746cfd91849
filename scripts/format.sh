#!/usr/bin/env bash
# The one list of C and C++ files the style covers, and what is done to them.
#
#   format.sh [ROOT]          formats every file in place (make format)
#   format.sh --check [ROOT]  changes nothing; fails naming every file that
#                             clang-format would change (the format_check test)
#   format.sh --list [ROOT]   prints the list
#
# ROOT is the source tree (default: this script's repository). Build folders
# and Git's own folder are not ours to format.
set -euo pipefail

mode=format
case "${1:-}" in
  --check | --list) mode=${1#--}; shift ;;
esac
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

list_files() {
  find . \( -path './build*' -o -path './.git' \) -prune -o \
    -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort
}

if [ "$mode" = list ]; then
  list_files
  exit 0
fi

clang_format=$(command -v clang-format || true)
if [ -z "$clang_format" ]; then
  echo "format.sh: clang-format is not installed (scripts/deps.sh installs it)" >&2
  exit 77
fi

if [ "$mode" = format ]; then
  list_files | xargs -r -d '\n' -P "$(nproc)" -n 50 "$clang_format" -i
  exit 0
fi

# One file per call, so that each file that would change is named once.
unformatted=$(list_files | xargs -r -d '\n' -P "$(nproc)" -I{} sh -c \
  '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$clang_format" {} | LC_ALL=C sort)
if [ -n "$unformatted" ]; then
  echo "These files are not in the tree's style (make format formats them):"
  echo "$unformatted" | sed 's/^/  /'
  exit 1
fi
echo "format.sh: $(list_files | wc -l) files are in the tree's style"
