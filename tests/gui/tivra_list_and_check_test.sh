#!/bin/bash
# tivra's list commands and draw check in a real window (run it inside
# xvfb_session.sh): two own tickets are typed in, the list is saved into
# "archiv", emptied, opened again, checked against a draw, and the report is
# saved into "vysledky". The files are compared with what they must hold.
# Screenshots of the window and the check panel go to <artifacts>.
#
#   tivra_list_and_check_test.sh <tivra> <close_window> <artifacts folder>
set -u
tivra=$1
close_window=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
folder=$(mktemp -d)
cp "$tivra" "$folder/tivra"
printf '[Lang]\r\nType=SK\r\n' >"$folder/lang.ini"
(cd "$folder" && exec ./tivra) >"$folder/output.txt" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Clicks at x,y of a window's client area.
click_at() {
  local wid=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
  sleep 0.15
}
# Clicks into an edit field and replaces its text.
type_into() {
  local wid=$1 x=$2 y=$3 text=$4
  click_at "$wid" "$x" "$y"
  xdotool key --clearmodifiers End
  for _ in $(seq 8); do xdotool key --clearmodifiers BackSpace; done
  [ -n "$text" ] && xdotool type --delay 20 "$text"
  sleep 0.1
}
# Answers the file dialog of the given class with a name relative to the
# folder it starts in: the name field holds that folder, "/name" goes after it.
answer_dialog() {
  local class=$1 path=$2 dialog
  dialog=$("$here/find_window.sh" "$class") || { fail "no $class dialog"; return 1; }
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - 58))" click 1
  sleep 0.2
  xdotool key --clearmodifiers End
  xdotool type --delay 30 "$path"
  sleep 0.2
  import -window "$dialog" "$artifacts/tivra-$class.png"
  xdotool key --clearmodifiers Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --class "^${class}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$class dialog still open"
}
wait_for_file() {
  for _ in $(seq 50); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

main_form=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
click_at "$main_form" 64 68     # "Vytvor tikety"
generator=$("$here/find_window.sh" Form2) || { fail "no generator window"; exit 1; }
sleep 0.3

# Two own tickets: 5, 12, 33 and 1, 2, 3 (fields Edit23.. at 8+24i,176; "Vložiť" 256,176).
type_into "$generator" 20 186 5
type_into "$generator" 44 186 12
type_into "$generator" 68 186 33
click_at "$generator" 293 186
type_into "$generator" 20 186 1
type_into "$generator" 44 186 2
type_into "$generator" 68 186 3
click_at "$generator" 293 186
import -window "$generator" "$artifacts/tivra-own-tickets.png"

click_at "$generator" 44 420    # "Uložiť"
answer_dialog TSaveDialog /zoznam
list_file="$folder/archiv/zoznam.txt"
wait_for_file "$list_file" || fail "the list was not saved as archiv/zoznam.txt"
if ! printf '2\r\n00001*   5,12,33\r\n00002*   1,2,3\r\n' | cmp -s - "$list_file"; then
  fail "saved list differs:"
  od -c "$list_file" 2>&1 | head -n 8
fi

click_at "$generator" 282 365   # "Zmazať obsah"
click_at "$generator" 120 420   # "Otvoriť"
answer_dialog TOpenDialog /archiv/zoznam.txt
sleep 0.3

click_at "$generator" 236 420   # "Skontrolovať": the panel opens at 32,0
type_into "$generator" 60 34 5      # Edit2
type_into "$generator" 84 34 12     # Edit3
type_into "$generator" 108 34 1     # Edit4
type_into "$generator" 112 90 10    # Edit12, the stake
click_at "$generator" 104 136       # CheckBox4 "2"
click_at "$generator" 261 88        # "Kontroluj"
sleep 0.3
import -window "$generator" "$artifacts/tivra-draw-check.png"

click_at "$generator" 77 408        # "Uložiť" on the panel
answer_dialog TSaveDialog /vysledok
report="$folder/vysledky/vysledok.txt"
wait_for_file "$report" || fail "the report was not saved as vysledky/vysledok.txt"
[ -e "$report.txt" ] && fail "the report got a second .txt ending"
if [ -e "$report" ]; then
  text=$(iconv -f CP1250 -t UTF-8 "$report" | tr -d '\r')
  expected_after_header=$(printf '%s\n' \
    "------------------------------------------------------" \
    "1 číslo: 1" "2 čísla: 1" "3 čísla: 0" "Tikety bez čísla: 0" \
    "------------------------------------------------------" \
    "---- 2  číslo ----------------------------------------" "1,")
  header=$(printf '%s\n' "$text" | head -n 1)
  case "$header" in
    "Počet čísel: 3 z 80 >> náklady : 20  Dátum:"?*) ;;
    *) fail "report header: $header" ;;
  esac
  [ "$(printf '%s\n' "$text" | tail -n +2)" = "$expected_after_header" ] ||
    { fail "report lines:"; printf '%s\n' "$text"; }
  grep -q $'\r$' "$report" || fail "report lines do not end in CR LF"
fi

click_at "$generator" 264 408       # "Zatvoriť" on the panel
click_at "$generator" 305 420       # "Zatvoriť"
for _ in $(seq 50); do
  xdotool search --onlyvisible --class '^Form2$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --class '^Form2$' >/dev/null 2>&1 && fail "the generator did not close"
"$close_window" "$main_form"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$folder/output.txt"
  find "$folder" -newer "$folder/lang.ini"
  exit 1
fi
echo "tivra list and check: all checks passed"
