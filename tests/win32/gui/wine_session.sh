#!/bin/bash
# Runs a command with a Wine prefix of its own on a fresh virtual X display
# (tests/gui/xvfb_session.sh). The shared prefix of the build folder is made
# once (wineboot, under a lock); each session gets a copy of it whose
# system files are hard links and whose registry and user folders are its
# own, so sessions run side by side and none changes the shared one. The
# session's wineserver is stopped afterwards. Exits with the command's
# status.
#
#   wine_session.sh <shared prefix> <command> [arguments...]
set -u
shared=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
if [ ! -f "$shared/system.reg" ]; then
  mkdir -p "$(dirname "$shared")"
  (
    flock 9
    [ -f "$shared/system.reg" ] || WINEPREFIX="$shared" wineboot -i >/dev/null 2>&1
    WINEPREFIX="$shared" wineserver -w
  ) 9>"$shared.lock"
fi
work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
cleanup() {
  wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp -al "$shared" "$WINEPREFIX"
# What Wine rewrites in place gets copies of its own.
for own in system.reg user.reg userdef.reg drive_c/users; do
  [ -e "$WINEPREFIX/$own" ] || continue
  rm -rf "${WINEPREFIX:?}/$own"
  cp -a "$shared/$own" "$WINEPREFIX/$own"
done
bash "$here/../../gui/xvfb_session.sh" "$@"
