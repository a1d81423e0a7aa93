#!/bin/bash
# Drives file_controls_demo in a real window (run it inside xvfb_session.sh)
# over a temporary prefix: clicks on a panel and a picture, Enter and double
# clicks in the folder list, Enter in a list box, a tooltip, and a drive that
# vanished turning the drive box back to c; saves screenshots in <artifacts>.
#
#   file_controls_test.sh <file_controls_demo> <close_window> <artifacts folder>
set -u
demo=$1
close_window=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
log=$(mktemp)
root=$(mktemp -d)
export PAKSET_PREFIX=$root/prefix
mkdir -p "$PAKSET_PREFIX/drive_c/Program Files/Tivra/data" "$PAKSET_PREFIX/drive_d/Hry"
cd "$root" || exit 1
"$demo" 'C:\Program Files' >"$log" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  rm -rf "$log" "$root"
}
trap cleanup EXIT

. "$here/gui_lib.sh"
expect_line() {
  wait_for_line "$log" "$1" && return 0
  fail "no output line '$1'"
  return 1
}

wid=$("$here/find_window.sh" TFileDemoForm) || { cat "$log"; exit 1; }
expect_line ready || { cat "$log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The screen position of a control's middle, or of a point dx, dy inside it.
aim() {
  local name=$1 dx=${2:-} dy=${3:-} left top w h
  read -r left top w h < <(awk -v n="$name" '$1 == "control" && $2 == n {print $3, $4, $5, $6}' "$log")
  [ -n "$left" ] || { fail "no control $name"; return 1; }
  echo "$((X + left + ${dx:-w / 2})) $((Y + top + ${dy:-h / 2}))"
}
click() {
  local at
  at=$(aim "$@") || return 1
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}
wait_for_menu() { wait_popup >/dev/null; }
shot() {
  xdotool windowraise "$wid" 2>/dev/null
  wait_window_settled "$wid" || fail "the window did not settle for $1"
  import -window root "$artifacts/$1.png"
}

shot file_controls_start

click Panel1 20 10
expect_line "Panel1Click"
click Image1
expect_line "Image1Click"

# The folder list starts on C:\Program Files: lines c:\, Program Files, Tivra.
# A click on the first line only selects; Down twice and Enter open Tivra.
before=$(grep -c '^Directory' "$log")
click DirectoryListBox1 60 8
xdotool key Down Down Return
expect_line 'Directory C:\Program Files\Tivra'
# The click came before the keys: only the keys changed the folder.
[ "$(grep -c '^Directory' "$log")" = "$((before + 1))" ] || fail "a single click changed the folder"
shot file_controls_tivra
# A double click on the first line opens the drive root.
at=$(aim DirectoryListBox1 60 8)
# shellcheck disable=SC2086
xdotool mousemove $at click --repeat 2 --delay 80 1
expect_line 'Directory C:\'

# Enter in a plain list box reaches its key handlers.
click ListBox1 40 8
xdotool key Return
expect_line "ListBox1KeyDown 13"
expect_line "ListBox1Enter English"

# A tooltip shows over the panel after the mouse rests on it.
before=$(visible_windows)
at=$(aim Panel1 90 30)
# shellcheck disable=SC2086
xdotool mousemove $at
at=$(aim Panel1 100 30)
# shellcheck disable=SC2086
xdotool mousemove $at
if tip=$(wait_new_window "$before"); then
  wait_window_settled "$tip"
  # Taken without raising the form, which would cover the tooltip.
  import -window root "$artifacts/file_controls_tooltip.png"
else
  fail "no tooltip over the panel"
fi
xdotool mousemove 0 0

# Drive d: vanishes after the box listed it; choosing it sends the box back
# to c without a message.
rm -rf "$PAKSET_PREFIX/drive_d"
click DriveComboBox1
wait_for_menu || fail "the drive list did not open"
xdotool key Down Return
expect_line "Drive d"
expect_line "Drive c"
xdotool search --onlyvisible --class '^TMessageForm$' >/dev/null 2>&1 && fail "a message box was shown"
shot file_controls_drive_back

"$close_window" "$wid"
wait_process_gone "$pid" || fail "the program did not end"

if [ "$failures" -ne 0 ]; then
  echo "--- program output ---"
  cat "$log"
  exit 1
fi
echo "file controls: all checks passed"
