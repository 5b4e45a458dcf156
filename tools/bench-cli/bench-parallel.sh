#!/usr/bin/env bash
# Wall time of `torvik-cli write --parallel` to N simulated controllers at
# true 1200-baud pacing, beside the time of one controller, as a ratio: the
# several-ports run should take about as long as the slowest single write.
#
#   tools/bench-cli/bench-parallel.sh [BUILD_DIR] [CONTROLLERS] [RUNS]
#
# BUILD_DIR defaults to build-bench (configured as a Release build when it has
# none yet); CONTROLLERS defaults to 20, RUNS (default 3) timed runs after one
# warm-up.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
controllers=${2:-20}
runs=${3:-3}

. "$root/tools/bench-build.sh"
bench_build "$root" "$build" torvik-cli torvik-sim
cli=$build/app/torvik-cli
sim=$build/tools/torvik-sim/torvik-sim

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_DATA_HOME=$work/data

ports=()
for n in $(seq "$controllers"); do
  "$sim" >"$work/sim$n.out" &
  pids+=($!)
done
for n in $(seq "$controllers"); do
  for _ in $(seq 100); do [ -s "$work/sim$n.out" ] && break; sleep 0.1; done
  ports+=(--port "$(head -n 1 "$work/sim$n.out")")
done

"$cli" read "${ports[@]:0:2}" --output "$work/profile.el"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { tr ' ' '\n' | sort -n | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
one=()
all=()
for run in $(seq 0 "$runs"); do
  start=$(now_ms)
  "$cli" write "${ports[@]:0:2}" "$work/profile.el" >/dev/null
  end=$(now_ms)
  start2=$(now_ms)
  "$cli" write "${ports[@]}" --parallel "$work/profile.el" >/dev/null
  end2=$(now_ms)
  if [ "$run" -gt 0 ]; then
    one+=($((end - start)))
    all+=($((end2 - start2)))
  fi
done
one_ms=$(echo "${one[*]}" | median)
all_ms=$(echo "${all[*]}" | median)
awk -v n="$controllers" -v one="$one_ms" -v all="$all_ms" -v runs="$runs" 'BEGIN {
  printf "torvik-cli write, one controller, %d runs: median %.0f ms\n", runs, one
  printf "torvik-cli write --parallel, %d controllers, %d runs: median %.0f ms\n", n, runs, all
  printf "ratio: %.3f\n", all / one
}'
