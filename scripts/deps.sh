# Sourced by ./run, ./test, ./fuzz, ./package and scripts/windows.sh: makes sure the Debian packages the
# build needs are installed. As root it installs what is missing with
# apt-get; otherwise it prints the exact command and stops.

TORVIK_BUILD_PACKAGES=(cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-psql libqt6printsupport6
  fonts-dejavu-core fonts-liberation2)
# libqt6printsupport6: the setup sheet's print dialog (Qt Print Support; its
# headers come with qt6-base-dev).
# postgresql: the journal's tests start their own server (initdb, pg_ctl).
# qt6-l10n-tools: lrelease compiles the translation tst_manual renders with.
TORVIK_TEST_PACKAGES=(xvfb xauth x11-utils poppler-utils appstream desktop-file-utils man-db postgresql
  qt6-l10n-tools)
# The Windows build (./package-windows, ./test-windows): the cross compiler,
# NSIS and zip; tcl and dpkg-dev build Qt and SQLite from Debian's sources;
# Wine, Xvfb and ImageMagick (import) run and picture the Windows programs.
TORVIK_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 nsis zip
  tcl dpkg-dev xz-utils xvfb xauth x11-utils imagemagick)
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
TORVIK_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

torvik_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
  done
}

torvik_ensure_packages() {
  local missing
  missing=$(torvik_missing_packages "$@" | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
  else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing" >&2
    exit 1
  fi
}
