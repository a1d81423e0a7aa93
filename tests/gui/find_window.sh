#!/bin/bash
# Prints the id of the first visible window whose X class is exactly the
# given one (a form's Name, e.g. TForm3; message boxes are TMessageForm),
# waiting up to the given number of seconds (default $GUI_WAIT_SECONDS, 30)
# for it to appear. Exits 1 when none appears.
#
#   tests/gui/find_window.sh <xclass> [seconds]
set -u
if [ $# -lt 1 ]; then
  echo "usage: $0 <xclass> [seconds]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gui_lib.sh"
[ $# -ge 2 ] && GUI_WAIT_SECONDS=$2
wait_window "$1" && exit 0
echo "find_window: no visible window of class $1" >&2
exit 1
