#!/bin/bash
# The setup wizard in a real window (run it inside xvfb_session.sh): a setup
# file made by makesetup runs through the language list, "Yes", the licence
# and the folder panel; "Cancel" then ends it with the temporary folder
# clean. A second run is ended by SIGTERM on the confirmation panel and must
# clean up too. Screenshots of each panel go to <artifacts>.
#
#   setup_wizard_test.sh <setup> <makesetup> <tivra> <licence> <artifacts folder>
set -u
setup_program=$1
makesetup=$2
payload_file=$3
licence=$4
artifacts=$5
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
folder=$(mktemp -d)
mkdir -p "$folder/tmp" "$folder/prefix" "$folder/run"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
click_at() {
  local wid=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
}
shot() {
  xdotool windowraise "$1" 2>/dev/null
  sleep 0.4
  import -window "$1" "$artifacts/$2" || fail "no screenshot $2"
}
staged() { ls -A "$folder/tmp"; }
start() {
  (cd "$folder/run" && PAKSET_PREFIX="$folder/prefix" TMPDIR="$folder/tmp" exec "$folder/setup_tivra") \
    >"$folder/output.txt" 2>&1 &
  pid=$!
}
wait_gone() {
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

"$makesetup" --image "$setup_program" --out "$folder/setup_tivra" --licence "$licence" \
  --file "tivra=$payload_file" --method 2 --title "TIVRA 1.0" \
  --subtitle "Generátor čísel pre číselné lotérie" --defdir 'TIVRA 1.0\' --lic licencia \
  --task18 0 || { echo "makesetup failed"; exit 1; }
chmod +x "$folder/setup_tivra"

# Panel positions in the client area of the 562x520 window (outer 568x545).
start
wizard=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
title=$(xprop -id "$wizard" _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME(UTF8_STRING) = "Pakset Setup"' ] || fail "window title: $title"
eval "$(xdotool getwindowgeometry --shell "$wizard")"
[ "$WIDTH" = 562 ] && [ "$HEIGHT" = 520 ] || fail "wizard is ${WIDTH}x${HEIGHT}, not 562x520"
[ "$(staged | tr "\n" " ")" = "data.cab.datt install.dat " ] || fail "staged at start: $(staged | tr '\n' ' ')"
shot "$wizard" setup-1-language.png

click_at "$wizard" 227 215   # ListBox1 first line "English": Panel10 195,179 + 12,28
sleep 0.2
click_at "$wizard" 283 331   # Button16 "Ok": Panel10 + 51,140
sleep 0.5
shot "$wizard" setup-2-confirmation.png

click_at "$wizard" 329 289   # Button3 "Yes": Panel3 60,197 + 232,80
sleep 1.5
shot "$wizard" setup-3-licence.png
ls "$folder/tmp/data.cab.dat" >/dev/null 2>&1 || fail "no working payload after Yes: $(staged | tr '\n' ' ')"
[ -e "$folder/tmp/data.cab.datt" ] && fail "data.cab.datt left after the decompression"

click_at "$wizard" 342 414   # Button12 "I agree": Panel7 66,122 + 224,280
sleep 0.5
shot "$wizard" setup-4-folder.png
[ -d "$folder/prefix/drive_c" ] || fail "no drive C in the prefix"

click_at "$wizard" 429 298   # Button11 "Cancel": Panel4 68,212 + GroupBox4 8,4 + 298,70
wait_gone || fail "the setup still runs after Cancel"
[ -z "$(staged)" ] || fail "left in the temporary folder after Cancel: $(staged | tr '\n' ' ')"

# Ended by a termination signal.
start
wizard=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
click_at "$wizard" 227 215
sleep 0.2
click_at "$wizard" 283 331
sleep 0.5
[ -n "$(staged)" ] || fail "nothing staged before the signal"
kill -TERM "$pid"
wait_gone || fail "the setup still runs after SIGTERM"
[ -z "$(staged)" ] || fail "left in the temporary folder after SIGTERM: $(staged | tr '\n' ' ')"
pid=

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$folder/output.txt"
  exit 1
fi
echo "setup wizard: all checks passed"
