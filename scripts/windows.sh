# Sourced by ./package-windows and ./test-windows. Qt for Windows, built
# once from Debian's own source package of the host's Qt (same version,
# Debian's patches applied) with Debian's mingw-w64, and kept in a cache
# outside the repository. torvik_qt_windows sets TORVIK_QT_WIN_PREFIX to the
# installed Qt and builds it first when the cache has no build of this key.
#
#   TORVIK_QT_WIN_CACHE  the cache folder (default ~/.cache/torvik-programmer/qt-win)
#   TORVIK_JOBS          parallel jobs (default: the cores, at most 8)

# shellcheck source=scripts/deps.sh
. "$(dirname "${BASH_SOURCE[0]}")/deps.sh"
TORVIK_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Modules and features of the Windows Qt. Changing them changes the key,
# so a new build is made beside the old one.
TORVIK_QT_WIN_FLAGS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DFEATURE_pkg_config=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=ON -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=OFF
  -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF
  -DFEATURE_testlib=ON -DFEATURE_printsupport=ON
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
)

torvik_jobs() {
  local n
  n=${TORVIK_JOBS:-$(nproc)}
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}

# A deb-src entry beside each deb entry of Debian's own sources file, so
# that apt-get source finds the host's source packages.
torvik_ensure_deb_src() {
  apt-get source --print-uris qt6-base 2>/dev/null | grep -q "\.dsc'" && return 0
  local src=/etc/apt/sources.list.d/debian.sources out=/etc/apt/sources.list.d/torvik-deb-src.sources
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt-get source needs a deb-src entry: add 'deb-src' to the Types of $src and run apt-get update" >&2
    exit 1
  fi
  if [ -f "$src" ]; then
    sed -n 's/^Types: deb$/Types: deb-src/; p' "$src" > "$out"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/torvik-deb-src.list
  fi
  apt-get update -qq
}

torvik_qt_win_key() {
  local qtver sqlver gccver sum
  qtver=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  sqlver=$(dpkg-query -W -f='${Version}' libsqlite3-0)
  gccver=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
  sum=$( (printf '%s\n' "${TORVIK_QT_WIN_FLAGS[@]}"; cat "$TORVIK_SOURCE_DIR/cmake/mingw-w64-x86_64.cmake") \
         | sha256sum | cut -c1-12)
  echo "qt-${qtver}_sqlite-${sqlver}_mingw-${gccver}_${sum}" | tr ':+~' '._-'
}

torvik_qt_windows() {
  torvik_ensure_packages "${TORVIK_BUILD_PACKAGES[@]}" "${TORVIK_WINDOWS_PACKAGES[@]}"
  local cache key dir
  cache=${TORVIK_QT_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvik-programmer/qt-win}
  key=$(torvik_qt_win_key)
  dir=$cache/$key
  TORVIK_QT_WIN_PREFIX=$dir/prefix
  export TORVIK_QT_WIN_PREFIX
  [ -f "$dir/prefix/.complete" ] && return 0
  mkdir -p "$dir"
  # One build at a time per key; a second caller waits and then reuses it.
  exec {lockfd}>"$dir/.lock"
  flock "$lockfd"
  if [ ! -f "$dir/prefix/.complete" ]; then
    echo "Building Qt for Windows into $dir (once; later runs reuse it)" >&2
    local log=$dir/build.log
    if ! (torvik_qt_windows_build "$dir") >"$log" 2>&1; then
      echo "Building Qt for Windows failed; the end of $log:" >&2
      tail -n 40 "$log" >&2
      flock -u "$lockfd"
      exit 1
    fi
  fi
  flock -u "$lockfd"
}

torvik_qt_windows_build() {
  set -euo pipefail
  local dir=$1 qtver sqlver jobs
  qtver=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  sqlver=$(dpkg-query -W -f='${Version}' libsqlite3-0)
  jobs=$(torvik_jobs)
  torvik_ensure_deb_src
  rm -rf "$dir/src" "$dir/build" "$dir/prefix"
  mkdir -p "$dir/src"
  cd "$dir/src"
  # The exact versions of the host's packages; dpkg-source applies Debian's
  # patches (its security fixes among them).
  apt-get source --download-only "qt6-base=$qtver" "sqlite3=$sqlver"
  dpkg-source -x qt6-base_*.dsc qtbase
  dpkg-source -x sqlite3_*.dsc sqlite
  # Debian's qtbase source has no SQLite: the amalgamation from Debian's
  # sqlite3 source takes its place.
  (cd sqlite && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p qtbase/src/3rdparty/sqlite
  cp sqlite/sqlite3.c sqlite/sqlite3.h qtbase/src/3rdparty/sqlite/
  # The installed Qt remembers its toolchain file: keep a copy beside it.
  cp "$TORVIK_SOURCE_DIR/cmake/mingw-w64-x86_64.cmake" "$dir/toolchain.cmake"
  cmake -S qtbase -B "$dir/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$dir/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$dir/prefix" \
    "${TORVIK_QT_WIN_FLAGS[@]}"
  nice cmake --build "$dir/build" -j "$jobs"
  cmake --install "$dir/build"
  rm -rf "$dir/build" "$dir/src/qtbase" "$dir/src/sqlite"
  touch "$dir/prefix/.complete"
}

# The host build that runs what the Windows build cannot: the manual
# renderer (bin/help.pdf, bin/help-de.pdf) and, for ./test-windows,
# torvik-sim on a pseudo-terminal.
torvik_windows_host_build() {
  local dir=$TORVIK_SOURCE_DIR/build-windows/host
  cmake -S "$TORVIK_SOURCE_DIR" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVIK_BUILD_TESTS=OFF \
    "${TORVIK_CMAKE_LAUNCHER[@]}" >/dev/null
  nice cmake --build "$dir" -j "$(torvik_jobs)" --target torvik_manual torvik-sim >/dev/null
  TORVIK_HOST_BUILD=$dir
}

# torvik_windows_configure DIR BUILD_TYPE [CMAKE ARGUMENTS]: the Windows build
# of the programs in DIR, against the cached Qt, with warnings as errors.
torvik_windows_configure() {
  local dir=$1 type=$2
  shift 2
  cmake -S "$TORVIK_SOURCE_DIR" -B "$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TORVIK_SOURCE_DIR/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$TORVIK_QT_WIN_PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE="$type" -DTORVIK_WERROR=ON \
    -DTORVIK_HOST_APP_DIR="$TORVIK_HOST_BUILD/app" \
    "${TORVIK_CMAKE_LAUNCHER[@]}" "$@" >/dev/null
}

# A compiler launcher such as ccache when the machine has one.
TORVIK_CMAKE_LAUNCHER=()
if command -v ccache >/dev/null; then
  TORVIK_CMAKE_LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# The Windows paths (Z: is the root) of the folders Wine finds DLLs in: Qt's
# and the mingw-w64 runtime's.
torvik_winepath() {
  local gcc_dir
  gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  local d out=""
  for d in "$TORVIK_QT_WIN_PREFIX/bin" "$gcc_dir" /usr/x86_64-w64-mingw32/lib; do
    out+="Z:${d//\//\\};"
  done
  echo "${out%;}"
}

TORVIK_WINE=${TORVIK_WINE:-/usr/lib/wine/wine64}
TORVIK_WINESERVER=${TORVIK_WINESERVER:-/usr/lib/wine/wineserver64}
