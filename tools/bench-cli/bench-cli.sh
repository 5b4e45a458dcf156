#!/usr/bin/env bash
# Wall time of `torvik-cli write` with its read-back against torvik-sim at
# true 1200-baud pacing, beside the protocol floor, as a ratio.
#
#   tools/bench-cli/bench-cli.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build-bench (configured as a Release build when it has
# none yet); RUNS (default 5) timed runs after one warm-up. Each run is the
# whole command as a shop runs it: process start, port open, handshake, the
# backup read, the three writes, the read-back, exit.
#
# The floor is what the line itself takes: every byte 10 bit times at 1200
# baud (8.33 ms) in both directions, the pauses before each send (80 ms for
# the identity request, 50 ms for the others) and the 100 ms of silence that
# ends each reply. Read replies carry the payload and 3 bytes (code, length,
# checksum), write frames the payload and 4, write answers 2 bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
runs=${2:-5}

. "$root/tools/bench-build.sh"
bench_build "$root" "$build" torvik-cli torvik-sim
cli=$build/app/torvik-cli
sim=$build/tools/torvik-sim/torvik-sim

work=$(mktemp -d)
sim_pid=
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_DATA_HOME=$work/data

"$sim" >"$work/sim.out" &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
device=$(head -n 1 "$work/sim.out")

# The profile to write: what the controller holds, so every run writes the same.
"$cli" read --port "$device" --output "$work/profile.el"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
times=()
for run in $(seq 0 "$runs"); do
  rm -f "$work/backup.el" # --backup names a new file
  start=$(now_ms)
  "$cli" write --port "$device" "$work/profile.el" --backup "$work/backup.el" >/dev/null
  end=$(now_ms)
  [ "$run" -gt 0 ] && times+=($((end - start)))
done

awk -v runs="$runs" -v list="${times[*]}" 'BEGIN {
  byte = 10 * 1000 / 1200
  split("24 11 6", payload, " ")
  floor = 80 + (5 + 19) * byte + 100                       # identity request and reply
  for (i = 1; i <= 3; i++) {
    read = 50 + (2 + payload[i] + 3) * byte + 100           # read request, reply
    write = 50 + (payload[i] + 4 + 2) * byte + 100          # write frame, answer
    floor += 2 * read + write                               # backup, write, read-back
  }
  n = split(list, t, " ")
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (t[j] < t[i]) { x = t[i]; t[i] = t[j]; t[j] = x }
  median = (n % 2) ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
  printf "torvik-cli write with read-back, %d runs: median %.0f ms, fastest %d ms\n", n, median, t[1]
  printf "protocol floor: %.0f ms\n", floor
  printf "ratio: %.3f (fastest %.3f)\n", median / floor, t[1] / floor
}'
