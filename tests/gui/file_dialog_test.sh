#!/bin/bash
# The save and open dialogs take what the user types into the name field
# (run it inside xvfb_session.sh). Each case starts file_dialog_probe in a
# folder other than the dialog's starting one, selects the name field's text,
# types at a human pace and presses Enter, then waits for the answer the
# probe prints:
# - a full path into another folder whose names begin like the typed one
#   (the field must not complete or change it), with ".txt" added on saving;
# - a bare name, taken in the folder the dialog shows;
# - the name of an existing file: saved over with no question;
# - a missing file in the open dialog: accepted by the dialog itself;
# - a folder, then a name: the folder is shown and the name taken in it;
# - Escape: cancelled.
# Both dialogs carry a Slovak title. Nothing is written into the home folder
# outside ~/.config (FLTK keeps its chooser settings in ~/.fltk otherwise).
#
#   file_dialog_test.sh <file_dialog_probe> <artifacts folder>
set -u
probe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gui_lib.sh"
mkdir -p "$artifacts"
top=$(mktemp -d)
export HOME="$top/home"  # FLTK's chooser keeps its settings below it
unset XDG_CONFIG_HOME
mkdir -p "$HOME" "$top/archiv" "$top/elsewhere" "$top/tikety/zoznamy"
: >"$top/archiv/stary.txt"
: >"$top/tikety/zoznam1.txt"
: >"$top/tikety/zoznam2.txt"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$top"
}
trap cleanup EXIT

# Waits for the probe's answer (or its end) and prints it.
answered_or_ended() { [ -s "$1" ] || ! kill -0 "$pid" 2>/dev/null; }
wait_for_answer() {
  wait_until answered_or_ended "$1"
  head -n 1 "$1"
}

# Waits for no window of the class to be shown.
wait_until_gone() { wait_window_gone "$1"; }

# Replaces the name field's text with what is typed, at a human pace.
type_name() {
  local dialog=$1 text=$2
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - 58))" click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 120 "$text"
}

# run_case <name> <save|open> <expected answer> <typing steps...>
# A step is a text to type followed by Enter; "ESC" presses Escape instead.
run_case() {
  local name=$1 kind=$2 expected=$3
  shift 3
  local class=TSaveDialog filter="Textové súbory|*.txt" ext=txt
  [ "$kind" = open ] && { class=TOpenDialog; filter="txt|*.txt"; ext=; }
  local out="$top/$name.out"
  (cd "$top/elsewhere" && exec "$probe" "$kind" "$top/archiv" "$filter" $ext) >"$out" 2>&1 &
  pid=$!
  local dialog
  if ! dialog=$("$here/find_window.sh" "$class"); then
    fail "$name: no $class window"
    kill "$pid" 2>/dev/null
    return
  fi
  for step in "$@"; do
    if [ "$step" = ESC ]; then
      xdotool mousemove --window "$dialog" 10 10
      xdotool key --clearmodifiers Escape
    else
      type_name "$dialog" "$step"
      import -window "$dialog" "$artifacts/file-dialog-$name.png" 2>/dev/null
      xdotool key --clearmodifiers Return
    fi
  done
  local answer
  answer=$(wait_for_answer "$out")
  [ "$answer" = "$expected" ] || fail "$name: the answer is \"$answer\", not \"$expected\""
  wait_until_gone "$class" || {
    fail "$name: the $class window is still open"
    import -window root "$artifacts/file-dialog-$name-stuck.png" 2>/dev/null
  }
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

# The title of each dialog, read from its window.
check_title() {
  local kind=$1 class=$2 expected=$3 dialog title
  (cd "$top/elsewhere" && exec "$probe" "$kind" "$top/archiv" "txt|*.txt") >/dev/null 2>&1 &
  pid=$!
  if dialog=$("$here/find_window.sh" "$class"); then
    title=$(xprop -id "$dialog" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p')
    [ "$title" = "$expected" ] || fail "$class: the title is \"$title\", not \"$expected\""
  else
    fail "no $class window"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

check_title save TSaveDialog "Uložiť ako"
check_title open TOpenDialog "Otvoriť"
run_case save-full-path save "chosen $top/tikety/zoznam.txt" "$top/tikety/zoznam"
run_case save-relative save "chosen $top/archiv/novy zoznam.txt" "novy zoznam"
run_case save-over-existing save "chosen $top/archiv/stary.txt" "stary.txt"
run_case open-full-path open "chosen $top/tikety/zoznam2.txt" "$top/tikety/zoznam2.txt"
run_case open-missing open "chosen $top/archiv/chyba.txt" "chyba.txt"
run_case open-folder-then-name open "chosen $top/tikety/zoznam1.txt" "$top/tikety" "zoznam1.txt"
run_case save-cancelled save "cancelled" ESC

# The chooser's settings stay inside the user's configuration folder.
[ -e "$HOME/.fltk" ] && fail "the chooser wrote $HOME/.fltk"
find "$HOME" -mindepth 1 -maxdepth 1 ! -name .config | grep -q . &&
  fail "the dialogs wrote outside ~/.config: $(find "$HOME" -mindepth 1 -maxdepth 1 ! -name .config)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "file dialogs: all checks passed"
