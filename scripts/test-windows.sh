#!/usr/bin/env bash
# Runs the Windows test suite of a Windows build folder (default build-win)
# under Wine, in a fresh Wine prefix below the build folder whose wineserver
# runs for the whole suite and is shut down at the end. Further arguments go
# to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-win}"
shift || true
build_dir=$(realpath -m "$build_dir")
export WINEPREFIX="$build_dir/wine-prefix"
export WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
# An earlier run's server and prefix go first.
WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
trap 'wineserver -k 2>/dev/null || true' EXIT
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1
touch "$WINEPREFIX/.tivra-ready"  # what scripts/wine-run.sh waits for
ctest --test-dir "$build_dir" --output-on-failure -j 2 "$@"
