#!/usr/bin/env bash
# Wall time of Read Flash and Write Flash through the main window against
# torvik-sim on a pseudo-terminal at 1200 baud, beside the floor the protocol
# sets, and the ratio.
#
#   tools/bench-flash/bench-flash.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build-bench and is configured as a Release build when
# it has none yet; RUNS (default 5) runs of each command. The window runs
# offscreen; nothing else is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
runs=${2:-5}

. "$root/tools/bench-build.sh"
bench_build "$root" "$build" torvik-bench-flash torvik-sim
QT_QPA_PLATFORM=offscreen "$build/tools/bench-flash/torvik-bench-flash" \
  --sim "$build/tools/torvik-sim/torvik-sim" --runs "$runs"
