#!/bin/bash
# A damaged setup file in a real window (run it inside xvfb_session.sh): a
# package whose container lost a byte's worth of bits shows the damaged
# message (Slovak, the package's first language: a box far wider than the
# short failure message) before any question; the wizard's window never comes
# up, OK ends the setup and the temporary folder is left clean. A screenshot
# of the box goes to <artifacts>/setup-damaged-message.png.
#
#   setup_damaged_package_test.sh <setup> <makesetup> <payload file> <artifacts folder>
set -u
setup_program=$1
makesetup=$2
payload_file=$3
artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
. "$here/gui_lib.sh"
make_setup_folder

"$makesetup" --image "$setup_program" --out "$folder/setup_damaged" --file "tivra=$payload_file" \
  --method 0 --title "TIVRA 1.0" --defdir 'TIVRA 1.0\' >/dev/null || { echo "makesetup failed"; exit 1; }
chmod +x "$folder/setup_damaged"
# The container's range from the listing; one byte in its middle changes.
range=$("$makesetup" --list "$folder/setup_damaged" | sed -n 's/^form: embedded (container at \([0-9]*\)\.\.\([0-9]*\) .*/\1 \2/p')
read -r x y <<<"$range"
[ -n "$x" ] || { echo "no container range in the listing"; exit 1; }
offset=$(( (x + y) / 2 ))
printf '\x5A' | dd of="$folder/setup_damaged" bs=1 seek="$offset" conv=notrunc status=none
"$makesetup" --verify "$folder/setup_damaged" 2>/dev/null && fail "the damaged file verifies"

start_setup "$folder/setup_damaged"

if box=$("$here/find_window.sh" TMessageForm 20); then
  xdotool search --onlyvisible --class '^Form1$' >/dev/null 2>&1 &&
    fail "the wizard's window is up with the damaged message"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  [ "$WIDTH" -ge 250 ] || fail "the message box is ${WIDTH} wide: not the damaged message"
  "$here/window_shot.sh" TMessageForm "$artifacts/setup-damaged-message.png" >/dev/null ||
    fail "no screenshot"
  xdotool mousemove $((X + 20)) $((Y + 10))
  xdotool key Return
else
  fail "no message box"
  cat "$folder/output.txt"
fi
wait_process_gone "$pid" || fail "the setup did not end after OK"
pid=
[ -z "$(ls -A "$folder/tmp")" ] || fail "staged files left: $(ls -A "$folder/tmp" | tr '\n' ' ')"

[ "$failures" -eq 0 ] && echo "damaged package refused before any question"
exit "$failures"
