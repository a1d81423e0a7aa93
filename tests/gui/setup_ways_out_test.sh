#!/bin/bash
# The ways out of the setup that no button takes, in a real window (run it
# inside xvfb_session.sh): a hang-up (SIGHUP) on the confirmation panel, a
# termination signal while a message box waits for OK, and the X server going
# away under the wizard. Each must end the setup promptly with its staging
# files removed; a signal N gives the exit status 128 + N, a lost display a
# failure status.
#
#   setup_ways_out_test.sh <setup> <makesetup> <licence>
set -u
setup_program=$1
makesetup=$2
licence=$3
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
pid=
own_xvfb=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$own_xvfb" ] && kill "$own_xvfb" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT

. "$here/gui_lib.sh"
staged() { ls -A "$folder/tmp"; }
# Starts the setup with the prefix and temporary folder of the test; extra
# environment settings may be given.
start() {
  rm -rf "$folder/prefix" "$folder/tmp"
  mkdir -p "$folder/tmp" "$folder/run"
  (cd "$folder/run" && exec env PAKSET_PREFIX="$folder/prefix" TMPDIR="$folder/tmp" "$@" \
    "$folder/setup_tivra") >"$folder/output.txt" 2>&1 &
  pid=$!
}
# Waits up to five seconds for the setup to end and sets `status` to its exit
# status.
wait_end() {
  for _ in $(seq 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      pid=
      return 0
    fi
    sleep 0.1
  done
  return 1
}

printf 'program' >"$folder/program.bin"
"$makesetup" --image "$setup_program" --out "$folder/setup_tivra" --licence "$licence" \
  --file "program.bin=$folder/program.bin" --method 2 --title "TIVRA 1.0" --languages EN \
  --lic licencia --task18 0 >/dev/null || { echo "makesetup failed"; exit 1; }
chmod +x "$folder/setup_tivra"

# A hang-up on the confirmation panel.
start
"$here/find_window.sh" Form1 >/dev/null || fail "no wizard window"
wait_for_file "$folder/tmp/install.dat" || fail "nothing staged at start"
kill -HUP "$pid"
if wait_end; then
  [ "$status" = 129 ] || fail "SIGHUP: exit status $status, not 129"
  [ -z "$(staged)" ] || fail "SIGHUP: left $(staged | tr '\n' ' ')"
else
  fail "the setup still runs after SIGHUP"
fi

# A termination signal while "No exists Temp Directory!" waits for OK: the
# temporary path is the current folder and C:\Temp cannot be made (a file
# holds its name).
mkdir -p "$folder/run"
start_in_temp() {
  rm -rf "$folder/prefix"
  mkdir -p "$folder/prefix/drive_c"
  printf 'a file' >"$folder/prefix/drive_c/Temp"
  (cd "$folder/run" && exec env PAKSET_PREFIX="$folder/prefix" TMPDIR="$(pwd -P)" \
    "$folder/setup_tivra") >"$folder/output.txt" 2>&1 &
  pid=$!
}
start_in_temp
"$here/find_window.sh" TMessageForm >/dev/null || fail "no message box"
kill -TERM "$pid"
if wait_end; then
  [ "$status" = 143 ] || fail "SIGTERM in a message box: exit status $status, not 143"
else
  fail "the setup still runs after SIGTERM while its message box is open"
fi

# The X server goes away: a display of the test's own, stopped under the wizard.
: >"$folder/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
own_xvfb=$!
for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
own_display=":$(tr -d '[:space:]' <"$folder/display")"
start DISPLAY="$own_display"
DISPLAY="$own_display" "$here/find_window.sh" Form1 >/dev/null || fail "no wizard on $own_display"
wait_for_file "$folder/tmp/install.dat" || fail "nothing staged before the display went"
kill -KILL "$own_xvfb"
wait "$own_xvfb" 2>/dev/null
own_xvfb=
if wait_end; then
  [ "$status" != 0 ] || fail "lost display: exit status 0"
  [ -z "$(staged)" ] || fail "lost display: left $(staged | tr '\n' ' ')"
else
  fail "the setup still runs after its display went away"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$folder/output.txt"
  exit 1
fi
echo "setup ways out: all checks passed"
