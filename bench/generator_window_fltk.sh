#!/bin/bash
# The generation run in tivra's real generator window (FLTK back-end) on a
# virtual display: 30000 tickets, count 10 of 100, duplicate control on,
# started by an xdotool click. Prints the run's time (goal: under one
# second), how often the run polled the window system, how many gauge values
# were seen on the screen while it ran, and, for a run stopped by a click,
# after how many further polls the run ended (0: the click was seen at the
# poll that delivered it).
#
#   bench/generator_window_fltk.sh <generator_window_fltk program>
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
gui="$here/../tests/gui"
exec bash "$gui/xvfb_session.sh" bash -c '
set -u
program=$1; gui=$2
folder=$(mktemp -d)
printf "[Lang]\r\nType=SK\r\n" >"$folder/lang.ini"
cp "$program" "$folder/tivra"
(cd "$folder" && exec ./tivra 10 100 1 30) >"$folder/output.txt" 2>&1 &
pid=$!
trap "kill $pid 2>/dev/null; rm -rf $folder" EXIT
click_at() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove "$((X + $2))" "$((Y + $3))" click 1
}
wait_line() {
  for _ in $(seq 600); do
    line=$(grep "^$1" "$folder/output.txt" | sed -n "$2p")
    [ -n "$line" ] && { echo "$line"; return 0; }
    sleep 0.05
  done
  return 1
}
open_generator() {
  click_at "$main_form" 64 68
  generator=$("$gui/find_window.sh" Form2) || exit 1
  sleep 0.3
  click_at "$generator" 200 89
  xdotool key --delay 20 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 20 30000
  [ "$1" = tick ] && click_at "$generator" 142 127  # the check box keeps its state
}
main_form=$("$gui/find_window.sh" Form1) || exit 1
open_generator tick
click_at "$generator" 253 91
whole=$(wait_line "run " 1) || { echo "the run did not end"; exit 1; }
ms=$(sed -n "s/.* ms=\([0-9]*\).*/\1/p" <<<"$whole")
echo "FLTK window, 30000 tickets, count 10 of 100, duplicate control: $ms ms (goal < 1000 ms)"
echo "  $whole"
click_at "$generator" 305 420
sleep 0.5
open_generator keep  # count 1 of 30: 30 tickets, then drawing until stopped
click_at "$generator" 253 91
sleep 0.5
click_at "$generator" 308 91
stopped=$(wait_line "stopped " 1) || { echo "the stop click was not seen"; exit 1; }
echo "stop button during a run: $(wait_line "stop " 1); $stopped"
' _ "$program" "$gui"
