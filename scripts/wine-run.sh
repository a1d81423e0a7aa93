#!/usr/bin/env bash
# Runs one Windows program under Wine in the given prefix:
#
#   scripts/wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS]...
#
# CTest starts every Windows test program through it (the build's
# CMAKE_CROSSCOMPILING_EMULATOR). scripts/test-windows.sh makes a fresh prefix
# and keeps its wineserver running for the whole suite; a program started
# without one makes the prefix first, one program at a time.
set -euo pipefail
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all WINEARCH=win64
# No desktop integration, no Mono or Gecko prompts in a test prefix.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
# The registry files appear only when the wineserver writes them, so a
# marker of our own tells a prefix that is ready.
ready="$WINEPREFIX/.tivra-ready"
if [ ! -f "$ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      wineboot -i >/dev/null 2>&1
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
wine=$(command -v wine64 || command -v wine)
exec "$wine" "$@"
