#!/bin/bash
# The generation run in tivra's real generator window (FLTK back-end) on a
# virtual display: 30000 tickets, count 10 of 100, duplicate control on,
# started by an xdotool click, five times in the same window (the first run
# of the process also pays for its fresh memory). Each run's time is taken
# from the moment the click is sent to the end of the run (goal: median
# under 300 ms), and the gauge must move on the screen while it runs (at
# least two of its values seen at the window system's polls). Prints each
# run's figures, the median with its goal, and for bench/run.sh's summary
#   RESULT generation_window_ms <median ms> < 300
#   RESULT generation_window_gauge_values <fewest values seen in a run> >= 2
# Then a run that cannot finish (count 1 of 30) is stopped by a click: after
# how many further polls the run ended (0: the click was seen at the poll
# that delivered it).
#
#   bench/generator_window_fltk.sh <generator_window_fltk program>
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
gui="$here/../tests/gui"
exec bash "$gui/xvfb_session.sh" bash -c '
set -u
program=$1; gui=$2
runs=5
goal_ms=300
least_gauge_values=2
folder=$(mktemp -d)
printf "[Lang]\r\nType=SK\r\n" >"$folder/lang.ini"
cp "$program" "$folder/tivra"
(cd "$folder" && exec ./tivra 10 100 1 30) >"$folder/output.txt" 2>&1 &
pid=$!
trap "kill $pid 2>/dev/null; rm -rf $folder" EXIT
. "$gui/gui_lib.sh"
nth_line() { grep "^$1" "$folder/output.txt" | sed -n "$2p" | grep .; }
wait_line() { wait_until -t 120 nth_line "$1" "$2" >/dev/null && nth_line "$1" "$2"; }
field() { sed -n "s/.* $1=\([0-9-]*\).*/\1/p" <<<"$2"; }
open_generator() {
  click_at "$main_form" 64 68
  generator=$("$gui/find_window.sh" Form2) || exit 1
  wait_window_settled "$generator"
  click_at "$generator" 200 89
  xdotool key --delay 20 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 20 30000
  [ "$1" = tick ] && click_at "$generator" 142 127  # the check box keeps its state
}
# Clicks "Vytvor" (216,80 75x22) and prints the time the click was sent.
click_vytvor() {
  eval "$(xdotool getwindowgeometry --shell "$generator")"
  xdotool mousemove "$((X + 253))" "$((Y + 91))"
  gui_now_ms
  xdotool click 1
}
main_form=$("$gui/find_window.sh" Form1) || exit 1
open_generator tick
times=()
fewest_values=
for ((i = 1; i <= runs; i++)); do
  clicked=$(click_vytvor)
  line=$(wait_line "run " "$i") || { echo "run $i did not end"; cat "$folder/output.txt"; exit 1; }
  ms=$(( $(field end_ms "$line") - clicked ))
  values=$(field gauge_values "$line")
  echo "  run $i: click to end $ms ms, in the handler $(field ms "$line") ms, gauge values seen $values"
  if [ "$(field lines "$line")" != 30000 ] || [ "$(field gapfree "$line")" != 1 ] ||
     [ "$(field distinct "$line")" != 30000 ] || [ "$(field unlocked "$line")" != 1 ]; then
    echo "run $i is not a whole run: $line"
    exit 1
  fi
  times+=("$ms")
  if [ -z "$fewest_values" ] || [ "$values" -lt "$fewest_values" ]; then fewest_values=$values; fi
done
median=$(printf "%s\n" "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "FLTK window, 30000 tickets, count 10 of 100, duplicate control: click to end median $median ms over $runs runs (goal < $goal_ms ms); gauge values seen at least $fewest_values per run (goal >= $least_gauge_values); load average $(cut -d" " -f1-3 /proc/loadavg)"
echo "RESULT generation_window_ms $median < $goal_ms"
echo "RESULT generation_window_gauge_values $fewest_values >= $least_gauge_values"
click_at "$generator" 305 420
wait_window_gone Form2
open_generator keep  # count 1 of 30: 30 tickets, then drawing until stopped
click_at "$generator" 253 91
wait_for_line "$folder/output.txt" "listed 30"
click_at "$generator" 308 91
stopped=$(wait_line "stopped " 1) || { echo "the stop click was not seen"; exit 1; }
echo "stop button during a run: $(wait_line "stop " 1); $stopped"
' _ "$program" "$gui"
