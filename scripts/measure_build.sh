#!/usr/bin/env bash
# Measures what a cold build costs: configures a fresh build folder the way
# `CI=true make build` does, builds it with the compiler cache off, and prints
# the CPU seconds (user + system) of the whole build and of its compile and
# link steps by kind; with TESTS=1 also the test run's. Each step's cost is
# also left in <build>/step_cpu.txt.
#   [TESTS=1] scripts/measure_build.sh <build folder> [jobs] [target...]
set -euo pipefail
build=$1
jobs=${2:-2}
shift $(( $# > 1 ? 2 : 1 ))
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ -e "$build" ] && { echo "measure_build.sh: $build exists; give a fresh folder" >&2; exit 1; }
mkdir -p "$build"
build=$(cd "$build" && pwd)
log=$build/step_cpu.txt

# Every compile and link runs under time(1), which appends
# "<user> <system> <output>" to the log.
launcher=$build/step_time.sh
cat > "$launcher" <<SCRIPT
#!/usr/bin/env bash
out=unknown
prev=
for arg in "\$@"; do
  [ "\$prev" = -o ] && out=\$arg
  prev=\$arg
done
exec /usr/bin/time -a -o "$log" -f "%U %S \$out" "\$@"
SCRIPT
chmod +x "$launcher"

cmake -S "$source_dir" -B "$build" -G Ninja -DCORVINA_WERROR=ON \
  -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_CXX_LINKER_LAUNCHER="$launcher" >/dev/null
export CCACHE_DISABLE=1
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
/usr/bin/time -o "$build/total_cpu.txt" -f "%U %S %e" cmake --build "$build" -j "$jobs" "${targets[@]}"

read -r user sys wall < "$build/total_cpu.txt"
awk -v user="$user" -v sys="$sys" -v wall="$wall" '
  { cpu = $1 + $2; out = $3
    if (out ~ /\.o$/) kind = (out ~ /_tests\.dir\//) ? "test compiles" : "other compiles"
    else kind = "links"
    sum[kind] += cpu; count[kind]++; steps += cpu }
  END {
    printf "whole build: %.0f CPU s (user %.0f, system %.0f), %.0f s wall\n", user + sys, user, sys, wall
    for (k in sum) printf "  %-15s %5d steps %7.0f CPU s\n", k, count[k], sum[k]
    printf "  %-15s %13.0f CPU s\n", "the rest", user + sys - steps
  }' "$log"

# With TESTS=1 the test run follows, as `make test` runs it.
if [ "${TESTS:-0}" = 1 ]; then
  xvfb="xvfb-run -a -s '-screen 0 1600x1000x24'"
  cd "$build"
  /usr/bin/time -o "$build/test_cpu.txt" -f "%U %S %e" bash -c \
    "$xvfb ctest -j $jobs -LE gui > ctest_parallel.log; $xvfb ctest -L gui > ctest_gui.log" || true
  read -r user sys wall < "$build/test_cpu.txt"
  awk -v user="$user" -v sys="$sys" -v wall="$wall" 'BEGIN {
    printf "test run: %.0f CPU s (user %.0f, system %.0f), %.0f s wall\n", user + sys, user, sys, wall }'
  tail -n 3 ctest_parallel.log ctest_gui.log
fi
