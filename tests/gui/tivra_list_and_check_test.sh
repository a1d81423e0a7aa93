#!/bin/bash
# tivra's list commands and draw check in a real window (run it inside
# xvfb_session.sh): five tickets are generated ("Vytvor"), the list is saved
# into "archiv", emptied, opened again, checked against a draw, and the report
# is saved into "vysledky". The files are compared with what they must hold
# (the report's tallies worked out here from the saved list). Screenshots of
# the window and the check panel go to <artifacts>.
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

. "$here/gui_lib.sh"
# Clicks into an edit field and replaces its text.
type_into() {
  local wid=$1 x=$2 y=$3 text=$4
  click_at "$wid" "$x" "$y"
  xdotool key --clearmodifiers End
  for _ in $(seq 8); do xdotool key --clearmodifiers BackSpace; done
  [ -n "$text" ] && xdotool type --delay 20 "$text"
}
# Answers the file dialog of the given class with a name relative to the
# folder it starts in: the name field holds that folder, "/name" goes after it.
answer_dialog() {
  local class=$1 path=$2 dialog
  dialog=$("$here/find_window.sh" "$class") || { fail "no $class dialog"; return 1; }
  type_into_file_dialog "$class" "$dialog" "$path" "tivra-$class.png"
}

main_form=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
click_at "$main_form" 64 68     # "Vytvor tikety"
generator=$("$here/find_window.sh" Form2) || { fail "no generator window"; exit 1; }
wait_window_settled "$generator"

# Five tickets of 3 numbers of 1..80: ComboBox2 (136,32) opened and closed
# again keeps the focus, two Down keys pick "3"; Edit1 (136,79) gets 5;
# "Vytvor" (216,80).
# Opens a drop-down box's list with a click and closes it again with Escape,
# which leaves the box focused.
focus_drop_down() {
  click_at "$generator" "$1" "$2"
  wait_popup >/dev/null || fail "the drop-down list at $1,$2 did not open"
  xdotool key --clearmodifiers Escape
  wait_popup_gone || fail "Escape left the drop-down list at $1,$2 open"
}
focus_drop_down 160 43
xdotool key --clearmodifiers Down Down
type_into "$generator" 172 89 5
click_and_wait_change "$generator" 253 91 || fail "Vytvor showed no tickets"
import -window "$generator" "$artifacts/tivra-generated.png"

click_at "$generator" 44 420    # "Uložiť"
answer_dialog TSaveDialog /zoznam
list_file="$folder/archiv/zoznam.txt"
wait_for_file "$list_file" || fail "the list was not saved as archiv/zoznam.txt"
# The count line, then five lines "0000i>   a,b,c" with 1 <= a < b < c <= 80.
if ! awk 'BEGIN { RS = "\r\n"; bad = 0 }
  NR == 1 { if ($0 != "5") bad = 1; next }
  NR <= 6 {
    if (substr($0, 1, 9) != sprintf("%05d>   ", NR - 1)) bad = 1
    n = split(substr($0, 10), v, ",")
    if (n != 3) bad = 1
    for (i = 1; i <= n; i++) {
      if (v[i] !~ /^[0-9]+$/ || v[i] < 1 || v[i] > 80 || (i > 1 && v[i] + 0 <= v[i - 1] + 0)) bad = 1
    }
    next
  }
  { bad = 1 }
  END { exit bad || NR != 6 }' "$list_file"; then
  fail "saved list is not five tickets of 3 numbers:"
  od -c "$list_file" 2>&1 | head -n 12
fi

click_at "$generator" 282 365   # "Zmazať obsah"
# An empty list saves nothing: no dialog comes up. "Otvoriť" is clicked
# after it, so once a dialog shows, the save click has been handled.
click_at "$generator" 44 420
click_at "$generator" 120 420   # "Otvoriť"
dialog_shown() { window_shown TOpenDialog || window_shown TSaveDialog; }
wait_until dialog_shown
window_shown TSaveDialog && fail "an empty list offered a save"
answer_dialog TOpenDialog /archiv/zoznam.txt
# What was opened is saved again under another name: the same bytes.
click_at "$generator" 44 420
answer_dialog TSaveDialog /znova
wait_for_file "$folder/archiv/znova.txt" || fail "the opened list was not saved again"
cmp -s "$list_file" "$folder/archiv/znova.txt" || fail "the opened list differs from the saved one"

# The draw: the first ticket's three numbers, so that it has all 3 hits.
read -r -a drawn < <(sed -n 2p "$list_file" | tr -d '\r' | cut -c10- | tr ',' ' ')
click_at "$generator" 236 420   # "Skontrolovať": the panel opens at 32,0
x=60
for number in "${drawn[@]}"; do  # Edit2, Edit3, Edit4
  type_into "$generator" "$x" 34 "$number"
  x=$((x + 24))
done
type_into "$generator" 112 90 10    # Edit12, the stake
click_at "$generator" 144 136       # CheckBox5 "3"
click_and_wait_change "$generator" 261 88 || fail "Kontroluj changed nothing"
import -window "$generator" "$artifacts/tivra-draw-check.png"
# The game's drop-down box (136,8) lies under the panel: the panel's face,
# not the box's white field, shows there.
pixel=$(convert "$artifacts/tivra-draw-check.png" -format '%[hex:p{250,19}]' info:)
case "$pixel" in FFFFFF*) fail "ComboBox1 is drawn over the draw-check panel" ;; esac

click_at "$generator" 77 408        # "Uložiť" on the panel
answer_dialog TSaveDialog /vysledok
report="$folder/vysledky/vysledok.txt"
wait_for_file "$report" || fail "the report was not saved as vysledky/vysledok.txt"
[ -e "$report.txt" ] && fail "the report got a second .txt ending"
if [ -e "$report" ]; then
  text=$(iconv -f CP1250 -t UTF-8 "$report" | tr -d '\r')
  # The tallies worked out here from the saved list and the draw.
  expected_after_header=$(awk -v draw="${drawn[*]}" 'BEGIN {
      RS = "\r\n"; split(draw, d, " "); for (i in d) hit[d[i] + 0] = 1 }
    NR > 1 {
      n = split(substr($0, 10), v, ","); h = 0
      for (i = 1; i <= n; i++) if ((v[i] + 0) in hit) h++
      count[h]++; list[h] = list[h] (NR - 1) ","
    }
    END {
      sep = "------------------------------------------------------"
      print sep
      print "1 číslo: " count[1] + 0
      print "2 čísla: " count[2] + 0
      print "3 čísla: " count[3] + 0
      print "Tikety bez čísla: " count[0] + 0
      print sep
      print "---- 3  číslo ----------------------------------------"
      print list[3]
    }' "$list_file")
  header=$(printf '%s\n' "$text" | head -n 1)
  case "$header" in
    "Počet čísel: 3 z 80 >> náklady : 50  Dátum:"?*) ;;
    *) fail "report header: $header" ;;
  esac
  [ "$(printf '%s\n' "$text" | tail -n +2)" = "$expected_after_header" ] ||
    { fail "report lines:"; printf '%s\n' "$text"; echo "expected:"; printf '%s\n' "$expected_after_header"; }
  grep -q $'\r$' "$report" || fail "report lines do not end in CR LF"
fi

click_at "$generator" 264 408       # "Zatvoriť" on the panel

# The filter panels over the own-ticket fields: ComboBox4 (136,56) picks
# "Filter 1" (Panel2 at 40,144) by Down; a click into its first field moves
# the focus off the drop-down box, which must stay under the panel.
focus_drop_down 200 67
xdotool key --clearmodifiers Down
click_and_wait_change "$generator" 64 190 || fail "Panel2's first field did not take the focus"
import -window "$generator" "$artifacts/tivra-panel2.png"
click_at "$generator" 235 254       # its "Zatvoriť"
focus_drop_down 200 67
xdotool key --clearmodifiers Down
click_and_wait_change "$generator" 84 204 || fail "Panel3's first field did not take the focus"  # Panel3 (44,160)
import -window "$generator" "$artifacts/tivra-panel3.png"
click_at "$generator" 227 240       # its "Zatvoriť"
click_at "$generator" 305 420       # "Zatvoriť"
wait_window_gone Form2 || fail "the generator did not close"
"$close_window" "$main_form"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$folder/output.txt"
  find "$folder" -newer "$folder/lang.ini"
  exit 1
fi
echo "tivra list and check: all checks passed"
