#!/bin/bash
# tivra's language form by keys, in a real window (run it inside
# xvfb_session.sh): at the first start Down checks "Slovensky" (the one
# language that can be chosen) and Enter presses Ok, which stores it, as a
# Windows dialog does; the main menu follows and a second start goes
# straight to it.
#
#   tivra_language_keys_test.sh <tivra> <close_window>
set -u
tivra=$1
close_window=$2
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
cp "$tivra" "$folder/tivra"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
. "$here/gui_lib.sh"
start() { (cd "$folder" && exec ./tivra) >"$folder/output.txt" 2>&1 & pid=$!; }

start
lang_form=$("$here/find_window.sh" Form3) || { cat "$folder/output.txt"; exit 1; }
wait_window_settled "$lang_form"
before=$(window_picture "$lang_form")
xdotool key Down
wait_window_changed "$lang_form" "$before" || fail "Down did not check Slovensky"
xdotool key Return
main_form=$("$here/find_window.sh" Form1) || { fail "Enter did not press Ok"; exit 1; }
printf '[Lang]\r\nType=SK\r\n' | cmp -s - "$folder/lang.ini" || fail "lang.ini does not hold Type=SK"
"$close_window" "$main_form"
wait_process_gone "$pid" || fail "tivra still runs after its main window was closed"

start
"$here/find_window.sh" Form1 >/dev/null || fail "the second start did not go to the main menu"
window_shown Form3 && fail "the language form came back"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "tivra language keys: all checks passed"
