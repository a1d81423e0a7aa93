#!/bin/bash
# The setup wizard by keys alone, in a real window (run it inside
# xvfb_session.sh): the first Down in the language list takes its first
# line, Enter chooses it and a second Enter says "Yes" (the question's
# default), not "No"; on the folder panel Enter takes the offered folder.
# Too little space brings up the warning, which takes the focus: Tab, Tab,
# Space presses its Ok and never a button of the panel it covers; Enter
# presses it too. On the folder choice the list has the focus, and Tab,
# Tab, Space lands on "New folder", not on "Continue" with the shown folder.
# The setup runs on until its cancel button.
#
#   setup_keys_test.sh <setup> <makesetup> <payload file> <licence> <artifacts folder>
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
unpacked() { [ -e "$folder/tmp/data.cab.dat" ] && [ ! -e "$folder/tmp/data.cab.datt" ]; }
running() { kill -0 "$pid" 2>/dev/null; }
# Presses keys and waits for the window to show their effect.
keys_and_wait_change() {
  local before
  wait_window_settled "$wizard"
  before=$(window_picture "$wizard")
  xdotool key "$@"
  wait_window_changed "$wizard" "$before"
}

# Task18 asks for far more space than any disk has.
"$makesetup" --image "$setup_program" --out "$folder/setup_tivra" --licence "$licence" \
  --file "tivra=$payload_file" --method 2 --title "TIVRA 1.0" --defdir 'TIVRA 1.0\' \
  --lic licencia --task18 100000000 >/dev/null || { echo "makesetup failed"; exit 1; }
start_setup "$folder/setup_tivra"
wizard=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }

keys_and_wait_change Down || fail "Down did not select a line of the language list"
shoot_window "$wizard" "$artifacts/setup-keys-1-first-down.png"
# English is the first line: the confirmation then reads "Yes".
keys_and_wait_change Return || fail "Enter on the list did not lead on"
xdotool key Return
wait_until -t 120 unpacked || fail "the second Enter did not say Yes (the setup ended: $(running && echo no || echo yes))"
running || fail "the setup ended after Enter, Enter"
shoot_window "$wizard" "$artifacts/setup-keys-2-licence.png"

click_and_wait_change "$wizard" 342 414 || fail "agreeing did not lead on"  # Button12: Panel7 + 224,280
keys_and_wait_change Return || fail "Enter on the folder panel did not check the space"
shoot_window "$wizard" "$artifacts/setup-keys-3-not-enough-space.png"
keys_and_wait_change Tab Tab space || fail "Tab, Tab, Space did not press the warning's Ok"
running || fail "Tab, Tab, Space under the warning ended the setup"
keys_and_wait_change Return || fail "Enter on the folder panel did not check the space again"
keys_and_wait_change Return || fail "Enter did not press the warning's Ok"
running || fail "Enter under the warning ended the setup"

# The folder choice: the list has the focus; Tab, Tab, Space lands on "New
# folder", never on "Continue" with the shown folder.
click_and_wait_change "$wizard" 308 298 || fail "Change did not open the folder choice"  # Button6
keys_and_wait_change Tab Tab space || fail "Tab, Tab, Space on the folder choice changed nothing"
shoot_window "$wizard" "$artifacts/setup-keys-4-folder-choice.png"
running || fail "Tab, Tab, Space on the folder choice ended the setup"
[ -e "$folder/prefix/drive_c/uninstall.log" ] && fail "Tab, Tab, Space installed into the drive root"
click_at "$wizard" 390 293   # Button9 (cancel): Panel5 + GroupBox5 4,2 + 220,97
wait_process_gone "$pid" || fail "the setup still runs after its cancel button"
pid=
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$folder/output.txt"
  exit 1
fi
echo "setup keys: all checks passed"
