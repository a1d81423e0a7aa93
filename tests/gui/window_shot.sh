#!/bin/bash
# Saves a screenshot of the first visible window of an X class (a form's
# Name, e.g. TForm3) as a PNG, once the window has been painted and stopped
# changing; waits up to $GUI_WAIT_SECONDS (30) for the window. Prints the
# window id.
#
#   tests/gui/window_shot.sh <xclass> <out.png>
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 <xclass> <out.png>" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gui_lib.sh"
id=$(wait_window "$1") || { echo "window_shot: no visible window of class $1" >&2; exit 1; }
mkdir -p "$(dirname "$2")"
# The shot is taken from the screen, so the window goes on top first.
shoot_window "$id" "$2"
[ "$failures" -eq 0 ] || exit 1
echo "$id"
