#!/bin/bash
# tivra's open and save dialogs in a folder with Slovak letters, in a real
# window (run it inside xvfb_session.sh). tivra lies in "Tikety ľahko" beside
# "zoznam čísel.txt"; "Otvoriť" starts its dialog there. Each dialog's type
# list must hold only the program's one filter (FLTK's "all files" and
# "custom filter" entries would make its menu three entries tall, and
# picking its third entry would bring up the custom-filter question).
# Opening "zoznam čísel.txt" must load that file: the list is then saved as
# "archiv/môj zoznam.txt" and must hold the same bytes. Screenshots of both
# dialogs and their type menus go to <artifacts>.
#
#   tivra_slovak_dialogs_test.sh <tivra> <artifacts folder>
set -u
tivra=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
top=$(mktemp -d)
# The test's own home, so FLTK's chooser keeps its settings there.
export HOME="$top/home"
mkdir -p "$HOME"
folder="$top/Tikety ľahko"
mkdir -p "$folder"
cp "$tivra" "$folder/tivra"
printf '[Lang]\r\nType=SK\r\n' >"$folder/lang.ini"
list="$folder/zoznam čísel.txt"
printf '3\r\n00001>   5,12,33\r\n00002>   1,2,3\r\n00003>   70,71,80\r\n' >"$list"
printf 'not a list\r\n' >"$folder/poznamka.dat"
(cd "$folder" && exec ./tivra) >"$top/output.txt" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  rm -rf "$top"
}
trap cleanup EXIT

. "$here/gui_lib.sh"
# Checks the type list of the open dialog of a class: its menu is one entry
# tall (an entry is about 20 pixels), and its third entry cannot be picked.
check_type_list() {
  local class=$1 dialog=$2 before menu
  wait_window_settled "$dialog"
  before=$(visible_windows)
  click_at "$dialog" 170 22           # the "Typ:" list
  if ! menu=$(wait_new_window "$before"); then
    fail "$class: the type list did not open"
    return
  fi
  wait_window_settled "$menu"
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$artifacts/tivra-$class-types.png"
  [ "$HEIGHT" -lt 40 ] || fail "$class: the type menu is $HEIGHT pixels tall, more than one entry"
  before=$(visible_windows)
  xdotool key --clearmodifiers Down Down Return
  # The keys close the menu; a custom-filter question would come up at the
  # same time, before the menu is gone.
  wait_until window_gone_id "$menu" || fail "$class: the type menu stayed open"
  local extra
  extra=$(new_window_among "$before")
  if [ -n "$extra" ]; then
    fail "$class: the type list's third entry brought up a window (a custom filter)"
    import -window "$extra" "$artifacts/tivra-$class-extra.png"
    xdotool key --clearmodifiers Escape
    wait_until window_gone_id "$extra"
  fi
}
window_gone_id() { ! visible_windows | grep -qx "$1"; }
# Types a name after the folder the dialog's name field holds and confirms.
answer_dialog() {
  local class=$1 dialog=$2 path=$3
  type_into_file_dialog "$class" "$dialog" "$path" "tivra-$class-slovak.png"
}

main_form=$("$here/find_window.sh" Form1) || { cat "$top/output.txt"; exit 1; }
click_at "$main_form" 64 68     # "Vytvor tikety"
generator=$("$here/find_window.sh" Form2) || { fail "no generator window"; exit 1; }
wait_window_settled "$generator"

click_at "$generator" 120 420   # "Otvoriť"
dialog=$("$here/find_window.sh" TOpenDialog) || { fail "no open dialog"; exit 1; }
shoot_window "$dialog" "$artifacts/tivra-TOpenDialog-folder.png"
check_type_list TOpenDialog "$dialog"
before=$(window_picture "$generator")
answer_dialog TOpenDialog "$dialog" "/zoznam čísel.txt"
wait_window_changed "$generator" "$before" || fail "the opened list did not show"
import -window "$generator" "$artifacts/tivra-opened-slovak.png"

click_at "$generator" 44 420    # "Uložiť": its dialog starts in "archiv"
dialog=$("$here/find_window.sh" TSaveDialog) || { fail "no save dialog"; exit 1; }
check_type_list TSaveDialog "$dialog"
answer_dialog TSaveDialog "$dialog" "/môj zoznam"
saved="$folder/archiv/môj zoznam.txt"
wait_for_file "$saved" || fail "the list was not saved as \"archiv/môj zoznam.txt\""
[ -e "$saved" ] && { cmp -s "$list" "$saved" || { fail "the saved list differs from the opened file:"; od -c "$saved" | head; }; }

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$top/output.txt"
  find "$top" -newer "$folder/lang.ini"
  exit 1
fi
echo "tivra Slovak dialogs: all checks passed"
