#!/usr/bin/env bash
# Runs one Windows program under Wine (CTest's CMAKE_CROSSCOMPILING_EMULATOR
# for the Windows tests) in a Wine prefix of its own: a copy of the run's
# prefix TORVIK_WINE_TEMPLATE (its registry, with the COM ports, and its
# users' folders; the Windows folder is linked), removed afterwards. So no
# test sees another's settings, files or journal, nor the user's ~/.wine.
# Wine's own messages are left out of standard error.
set -uo pipefail
: "${TORVIK_WINE_TEMPLATE:?names the prefix to copy (./test-windows)}"
wine=${TORVIK_WINE:-/usr/lib/wine/wine64}
wineserver=${TORVIK_WINESERVER:-/usr/lib/wine/wineserver64}

prefix=$(mktemp -d "${TORVIK_WINE_PREFIXES:-${TMPDIR:-/tmp}}/prefix.XXXXXX")
trap 'WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null; rm -rf "$prefix"' EXIT
cp -a "$TORVIK_WINE_TEMPLATE"/*.reg "$TORVIK_WINE_TEMPLATE/dosdevices" "$prefix/"
[ -f "$TORVIK_WINE_TEMPLATE/.update-timestamp" ] && cp -a "$TORVIK_WINE_TEMPLATE/.update-timestamp" "$prefix/"
mkdir "$prefix/drive_c"
for entry in "$TORVIK_WINE_TEMPLATE"/drive_c/*; do
  name=${entry##*/}
  if [ "$name" = users ]; then
    cp -a "$entry" "$prefix/drive_c/"
  else
    ln -s "$entry" "$prefix/drive_c/$name"
  fi
done

export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all}
"$wine" "$@" 2> >(grep -avE '^[0-9a-f]{4}:(err|fixme|warn|trace):|^wine: ' >&2)
status=$?
wait
exit $status
