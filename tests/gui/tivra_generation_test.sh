#!/bin/bash
# Generation runs in tivra's real generator window (run it inside
# xvfb_session.sh), driven by xdotool clicks; 30000 tickets asked for with
# duplicate control on.
# - Count 1 from 30: the run makes the 30 distinct tickets and keeps drawing
#   until the stop button is clicked; the click is seen at the next poll of
#   the window system (no further poll before the run ends), the list holds
#   serials 1..30 with no gap, the lock is released, the stop button hidden.
# - Count 10 from 100, after reopening the window: a whole run of 30000
#   gap-free lines; its time and the gauge's movement are printed.
# A screenshot of the window after the stopped run goes to <artifacts>.
#
#   tivra_generation_test.sh <tivra_run_probe> <artifacts folder>
set -u
probe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
folder=$(mktemp -d)
printf '[Lang]\r\nType=SK\r\n' >"$folder/lang.ini"
cp "$probe" "$folder/tivra"
(cd "$folder" && exec ./tivra 1 30 10 100) >"$folder/output.txt" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT

. "$here/gui_lib.sh"
# Prints the n-th "run" line of the probe, if there is one yet.
nth_run_line() { grep '^run ' "$folder/output.txt" | sed -n "$1p" | grep .; }
# Waits up to two minutes for the n-th "run" line and prints it.
run_line() {
  wait_until -t 120 nth_run_line "$1" >/dev/null && nth_run_line "$1"
}
field() { sed -n "s/.* $1=\([0-9-]*\).*/\1/p" <<<"$2"; }

main_form=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
click_at "$main_form" 64 68     # "Vytvor tikety"
generator=$("$here/find_window.sh" Form2) || { fail "no generator window"; exit 1; }
wait_window_settled "$generator"

# Edit1 (136,79 73x21): replace "100" by 30000; tick CheckBox1 (136,120
# 13x15), which keeps its state when the window is opened again.
set_up_run() {
  click_at "$generator" 200 89
  xdotool key --delay 20 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 20 30000
  [ "$1" = tick ] && click_at "$generator" 142 127
}
set_up_run tick

# Vytvor (216,80 75x22), then the stop button (296,80 25x22).
click_at "$generator" 253 91
# The stop is clicked once the run holds its 30 tickets and keeps drawing.
wait_for_line "$folder/output.txt" "listed 30" || fail "the run did not list 30 tickets"
sent_ms=$(date +%s%3N)
click_at "$generator" 308 91
stopped=$(run_line 1) || { cat "$folder/output.txt"; fail "the stopped run did not end"; exit 1; }
echo "stopped run: $stopped"
stop=$(grep '^stop ' "$folder/output.txt" | head -n 1)
after=$(grep '^stopped ' "$folder/output.txt" | head -n 1)
echo "$stop / $after"
lines=$(field lines "$stopped")
[ -n "$stop" ] || fail "the stop click was not handled"
[ "$lines" = 30 ] || fail "the stopped run made $lines tickets, not 30"
[ "$(field lines "$stop")" = "$lines" ] || fail "tickets were added after the stop click"
[ "$(field polls_after_click "$after")" = 0 ] || fail "the run polled again after the stop click: $after"
[ "$(field gapfree "$stopped")" = 1 ] || fail "the stopped run's serials have a gap"
[ "$(field unlocked "$stopped")" = 1 ] || fail "the lock was not released"
[ "$(field stop_hidden "$stopped")" = 1 ] || fail "the stop button is still shown"
latency=$(( $(field at_ms "$stop") - sent_ms ))
# The latency is reported, not judged: on a shared machine only a stop that
# is never seen (above) is a fault; how quickly belongs to the benchmarks.
echo "stop click handled ${latency} ms after xdotool was started"
shoot_window "$generator" "$artifacts/tivra-generation-stopped.png"

# A whole run of count 10 from 100, in the window opened again.
click_at "$generator" 305 420   # Zatvoriť (280,408 51x25)
wait_window_gone Form2 || fail "Zatvoriť did not close the generator"
click_at "$main_form" 64 68
generator=$("$here/find_window.sh" Form2) || { fail "no generator window the second time"; exit 1; }
wait_window_settled "$generator"
set_up_run keep
click_at "$generator" 253 91
whole=$(run_line 2) || { cat "$folder/output.txt"; fail "the whole run did not end"; exit 1; }
echo "whole run: $whole"
[ "$(field lines "$whole")" = 30000 ] || fail "the whole run made $(field lines "$whole") tickets"
[ "$(field gapfree "$whole")" = 1 ] || fail "the whole run's serials have a gap"
[ "$(field distinct "$whole")" = 30000 ] || fail "the whole run repeated tickets"
[ "$(field unlocked "$whole")" = 1 ] || fail "the lock was not released after the whole run"
shoot_window "$generator" "$artifacts/tivra-generation-whole.png"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "tivra generation: all checks passed"
