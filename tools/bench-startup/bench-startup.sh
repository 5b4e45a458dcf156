#!/usr/bin/env bash
# Start-up time and peak memory of the installed Torvik Programmer beside a
# bare Qt window (torvik-bench-bare) built with the same flags, and beside
# the same window showing one label (what the font system's start costs).
#
#   tools/bench-startup/bench-startup.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build-bench and is configured as a Release build when
# it has none yet; RUNS (default 10) runs of each program, after one warm-up.
# Each run starts the program on a private Xvfb screen (1280x1024, 96 DPI) and
# times from the start of the process until the X server reports its main
# window mapped (polling xwininfo). Peak memory is the process's VmHWM half a
# second later, after the first paint. Prints medians (and the fastest run)
# and the ratios.
# Needs xvfb and x11-utils.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
runs=${2:-10}

. "$root/tools/bench-build.sh"
bench_build "$root" "$build"

prefix=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$prefix"
}
trap cleanup EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

# Xvfb writes the display number it picked to fd 3, here a file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$prefix/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$prefix/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$prefix/display")"
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0 QT_ENABLE_HIGHDPI_SCALING=0

# measure TITLE WIDTH COMMAND...: prints "<milliseconds> <peak KiB>".
measure() {
  local title=$1 width=$2
  shift 2
  local t0 t1 pid hwm
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name "$title" 2>/dev/null | grep -q "Width: $width" &&
        xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 exited before showing its window" >&2; exit 1; }
    if [ $(( $(date +%s%N) - t0 )) -gt 30000000000 ]; then
      kill "$pid"
      echo "$1 showed no window \"$title\" $width pixels wide within 30 s" >&2
      exit 1
    fi
  done
  t1=$(date +%s%N)
  sleep 0.5
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(( (t1 - t0) / 1000000 )) $hwm"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

program=("$prefix/bin/torvik-programmer")
bare=("$build/tools/bench-startup/torvik-bench-bare")
measure "Torvik Programmer" 678 "${program[@]}" >/dev/null
measure "Torvik Bare Window" 678 "${bare[@]}" >/dev/null
measure "Torvik Text Window" 678 "${bare[@]}" --text >/dev/null
: >"$prefix/program.txt"
: >"$prefix/bare.txt"
: >"$prefix/text.txt"
for _ in $(seq "$runs"); do
  measure "Torvik Programmer" 678 "${program[@]}" >>"$prefix/program.txt"
  measure "Torvik Bare Window" 678 "${bare[@]}" >>"$prefix/bare.txt"
  measure "Torvik Text Window" 678 "${bare[@]}" --text >>"$prefix/text.txt"
done

minimum() { sort -n | head -n 1; }

col() { cut -d' ' -f"$1" "$prefix/$2.txt"; }
p_ms=$(col 1 program | median); p_min=$(col 1 program | minimum); p_kb=$(col 2 program | median)
b_ms=$(col 1 bare | median); b_min=$(col 1 bare | minimum); b_kb=$(col 2 bare | median)
t_ms=$(col 1 text | median); t_min=$(col 1 text | minimum); t_kb=$(col 2 text | median)
echo "runs: $runs each; time to window as median (fastest), peak memory as median"
awk -v pm="$p_ms" -v bm="$b_ms" -v tm="$t_ms" -v pn="$p_min" -v bn="$b_min" -v tn="$t_min" \
    -v pk="$p_kb" -v bk="$b_kb" -v tk="$t_kb" 'BEGIN {
  printf "%-26s %18s %14s\n", "", "to window", "peak memory"
  printf "%-26s %6d ms (%4d ms) %10.1f MiB\n", "torvik-programmer", pm, pn, pk / 1024
  printf "%-26s %6d ms (%4d ms) %10.1f MiB\n", "bare Qt window", bm, bn, bk / 1024
  printf "%-26s %6d ms (%4d ms) %10.1f MiB\n", "bare window, one label", tm, tn, tk / 1024
  printf "%-26s %9.2f (%7.2f) %14.2f\n", "ratio", pm / bm, pn / bn, pk / bk
  printf "%-26s %9.2f (%7.2f) %14.2f\n", "one label to bare window", tm / bm, tn / bn, tk / bk
}'
