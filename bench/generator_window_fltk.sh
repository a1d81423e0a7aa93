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
. "$gui/gui_lib.sh"
nth_line() { grep "^$1" "$folder/output.txt" | sed -n "$2p" | grep .; }
wait_line() { wait_until -t 120 nth_line "$1" "$2" >/dev/null && nth_line "$1" "$2"; }
open_generator() {
  click_at "$main_form" 64 68
  generator=$("$gui/find_window.sh" Form2) || exit 1
  wait_window_settled "$generator"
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
echo "RESULT generation_window_ms $ms < 300"
echo "  $whole"
click_at "$generator" 305 420
wait_window_gone Form2
open_generator keep  # count 1 of 30: 30 tickets, then drawing until stopped
click_at "$generator" 253 91
wait_for_line "$folder/output.txt" "listed 30"
click_at "$generator" 308 91
stopped=$(wait_line "stopped " 1) || { echo "the stop click was not seen"; exit 1; }
echo "stop button during a run: $(wait_line "stop " 1); $stopped"
' _ "$program" "$gui"
