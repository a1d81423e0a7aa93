#!/bin/bash
# The setup wizard in a real window (run it inside xvfb_session.sh): a setup
# file made by makesetup runs, once in each language (English by a click on
# "Ok", Slovak and Czech by Enter in the list), through the language list,
# "Yes", the licence, the folder panel and the folder choice with its folder
# list and drive box; a cancel button then ends it with the temporary folder
# clean. Further runs leave by the exit icon (its tooltip shown) and by
# SIGTERM, and must clean up too. Screenshots of each panel go to
# <artifacts>/setup-<language>-<n>-<panel>.png.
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
. "$here/gui_lib.sh"
make_setup_folder
shot() { shoot_window "$1" "$artifacts/$2"; }
# The working payload has been unpacked from its compressed stage.
unpacked() { [ -e "$folder/tmp/data.cab.dat" ] && [ ! -e "$folder/tmp/data.cab.datt" ]; }
# The setup's current folder is the given one.
in_folder() { [ "$(readlink "/proc/$pid/cwd")" = "$1" ]; }
staged() { ls -A "$folder/tmp"; }
start() { start_setup "$folder/setup_tivra"; }
wait_gone() { wait_process_gone "$pid"; }

"$makesetup" --image "$setup_program" --out "$folder/setup_tivra" --licence "$licence" \
  --file "tivra=$payload_file" --method 2 --title "TIVRA 1.0" \
  --subtitle "Generátor čísel pre číselné lotérie" --defdir 'TIVRA 1.0\' --lic licencia \
  --task18 0 || { echo "makesetup failed"; exit 1; }
chmod +x "$folder/setup_tivra"

# Panel positions in the client area of the 562x520 window (outer 568x545):
# Panel10 195,179; Panel3 60,197; Panel7 66,122; Panel4 68,212; Panel5 84,182.
choose_language() {  # <downs from the first line> <enter|ok>
  click_at "$wizard" 227 215   # ListBox1's first line: Panel10 + 12,28
  for _ in $(seq "$1"); do xdotool key Down; done
  wait_window_settled "$wizard"
  local before
  before=$(window_picture "$wizard")
  if [ "$2" = enter ]; then
    xdotool key Return           # OnKeyPress of ListBox1
  else
    click_at "$wizard" 283 331   # Button16 "Ok": Panel10 + 51,140
  fi
  wait_window_changed "$wizard" "$before" || fail "the language choice did not lead on"
}

run_language() {  # <name> <downs> <enter|ok> <folder choice frame text>
  local name=$1
  start
  wizard=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
  title=$(xprop -id "$wizard" _NET_WM_NAME)
  [ "$title" = '_NET_WM_NAME(UTF8_STRING) = "Pakset Setup"' ] || fail "window title: $title"
  eval "$(xdotool getwindowgeometry --shell "$wizard")"
  [ "$WIDTH" = 562 ] && [ "$HEIGHT" = 520 ] || fail "wizard is ${WIDTH}x${HEIGHT}, not 562x520"
  [ "$(staged | tr "\n" " ")" = "data.cab.datt install.dat " ] ||
    fail "$name: staged at start: $(staged | tr '\n' ' ')"
  shot "$wizard" "setup-$name-1-language.png"

  choose_language "$2" "$3"
  shot "$wizard" "setup-$name-2-confirmation.png"

  click_at "$wizard" 329 289   # Button3 "Yes": Panel3 + 232,80
  # Yes unpacks the payload (pumping messages meanwhile), then shows the licence.
  wait_until -t 120 unpacked
  [ -e "$folder/tmp/data.cab.dat" ] || fail "$name: no working payload after Yes: $(staged | tr '\n' ' ')"
  [ -e "$folder/tmp/data.cab.datt" ] && fail "$name: data.cab.datt left after the decompression"
  shot "$wizard" "setup-$name-3-licence.png"

  click_and_wait_change "$wizard" 342 414 || fail "$name: agreeing did not lead on"  # Button12: Panel7 + 224,280
  shot "$wizard" "setup-$name-4-folder.png"
  [ -d "$folder/prefix/drive_c/Windows/System32" ] || fail "$name: no drive C with its Windows folder"

  click_at "$wizard" 308 298   # Button6 (change): Panel4 + GroupBox4 8,4 + 172,70
  # The folder list moved the setup's current folder to drive C's root.
  wait_until in_folder "$(cd "$folder/prefix/drive_c" && pwd -P)" ||
    fail "$name: the current folder is $(readlink "/proc/$pid/cwd"), not drive C"
  shot "$wizard" "setup-$name-5-folder-choice.png"

  click_at "$wizard" 390 293   # Button9 (cancel): Panel5 + GroupBox5 4,2 + 220,97
  wait_gone || fail "$name: the setup still runs after its cancel button"
  [ -z "$(staged)" ] || fail "$name: left in the temporary folder: $(staged | tr '\n' ' ')"
  pid=
}

# The list reads "English", "Slovensky", "Česky".
run_language english 0 ok
run_language slovak 1 enter
run_language czech 2 enter

# The exit icon: its tooltip, then a click that ends the setup clean.
start
wizard=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wizard")"
wait_window_settled "$wizard"
before=$(visible_windows)
xdotool mousemove "$((X + 300))" "$((Y + 300))"
xdotool mousemove "$((X + 358))" "$((Y + 192))"   # Panel12: Panel10 + 156,6, 15x15
if tip=$(wait_new_window "$before"); then
  wait_window_settled "$tip"
  import -window root -crop "400x200+$((X + 200))+$((Y + 150))" "$artifacts/setup-exit-tooltip.png" ||
    fail "no screenshot of the tooltip"
else
  fail "no tooltip over the exit icon"
fi
xdotool click 1
wait_gone || fail "the setup still runs after the exit icon"
[ -z "$(staged)" ] || fail "left in the temporary folder after the exit icon: $(staged | tr '\n' ' ')"
pid=

# Ended by a termination signal on the confirmation panel.
start
wizard=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
choose_language 0 ok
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
