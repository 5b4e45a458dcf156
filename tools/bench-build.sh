# Sourced by the benchmark scripts. bench_build ROOT BUILD_DIR [TARGET...]
# configures BUILD_DIR as a Release build when it has none yet, builds the
# targets (everything when none are given) and says which build it is and
# how loaded the machine was.
bench_build() {
  local root=$1 build=$2
  shift 2
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVIK_BUILD_TESTS=OFF >/dev/null
  fi
  if [ $# -gt 0 ]; then
    cmake --build "$build" --target "$@" >/dev/null
  else
    cmake --build "$build" >/dev/null
  fi
  echo "build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")); load average: $(cut -d' ' -f1-3 /proc/loadavg)"
}
