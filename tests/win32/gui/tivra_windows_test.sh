#!/bin/bash
# tivra.exe's real windows under Wine (run it inside wine_session.sh),
# driven by xdotool:
# - the first start: the language form comes up alone, at its size; Ok
#   brings up the main menu;
# - the main menu and the generator window at the forms' client sizes;
# - 30000 Keno tickets with duplicate control: the saved list (the save
#   dialog answered by typing a full path) has 30000 lines with serials
#   1..30000 and no two tickets alike;
# - the list emptied and the file opened again: saved once more, the same
#   bytes.
# Screenshots go to <artifacts>.
#
#   tivra_windows_test.sh <tivra.exe> <artifacts folder>
set -u
tivra=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
folder=$(mktemp -d)
cp "$tivra" "$folder/tivra.exe"
wine=$(command -v wine64 || command -v wine)
(cd "$folder" && exec "$wine" tivra.exe) >"$folder/output.txt" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT

. "$here/../../gui/gui_lib.sh"
. "$here/wine_windows.sh"

# The first start: no language file, so the language form (134x169) comes
# up before the main menu.
language=$(wait_sized_window Tivra 134 169) || { fail "no language form"; cat "$folder/output.txt"; exit 1; }
sized_window "Tivra 1.0" 130 183 >/dev/null && fail "the main menu came up with the language form"
shoot_window "$language" "$artifacts/tivra-win-language.png"
click_at "$language" 69 140   # Ok (32,128 75x25)
main_menu=$(wait_sized_window "Tivra 1.0" 130 183) || { fail "no main menu after the language form"; exit 1; }
shoot_window "$main_menu" "$artifacts/tivra-win-main-menu.png"

click_at "$main_menu" 64 68   # "Vytvor tikety" (16,56 97x25)
generator=$(wait_sized_window "Tivra 1.0" 341 444) || { fail "no generator window"; exit 1; }
shoot_window "$generator" "$artifacts/tivra-win-generator.png"

# Keno 10: the game box has the keyboard when the window comes up, and K
# picks the game (one number of 1..80); Tab goes on to the count box, where
# End picks ten numbers. Then Edit1 (136,79) gets 30000, CheckBox1
# (136,120) the duplicate control, and "Vytvor" (216,80) starts the run.
eval "$(xdotool getwindowgeometry --shell "$generator")"
xdotool mousemove "$((X + 60))" "$((Y + 20))"
before=$(window_picture "$generator")
xdotool key --clearmodifiers k
wait_window_changed "$generator" "$before" || fail "K did not pick Keno 10"
before=$(window_picture "$generator")
xdotool key --clearmodifiers Tab End
wait_window_changed "$generator" "$before" || fail "Tab and End did not pick ten numbers"
click_at "$generator" 200 89
xdotool key --clearmodifiers End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 20 30000
click_at "$generator" 142 127
click_and_wait_change "$generator" 253 91 || fail "Vytvor showed no tickets"
shoot_window "$generator" "$artifacts/tivra-win-keno-30000.png"

list_file="$folder/keno.txt"
click_at "$generator" 44 420    # "Uložiť"
answer_dialog "Uložiť ako" "$(windows_path "$list_file")" tivra-win-save-dialog.png
wait_for_file "$list_file" || fail "the list was not saved where the typed path names"
# The count line, then 30000 lines "nnnnn>   a,b,...", serials in order,
# ten numbers of 1..80 ascending, no two tickets alike.
if ! awk 'BEGIN { RS = "\r\n"; bad = 0 }
  NR == 1 { if ($0 != "30000") bad = 1; next }
  {
    if (substr($0, 1, 9) != sprintf("%05d>   ", NR - 1)) bad = 1
    tail = substr($0, 10)
    if (tail in seen) bad = 1
    seen[tail] = 1
    n = split(tail, v, ",")
    if (n != 10) bad = 1
    for (i = 1; i <= n; i++)
      if (v[i] !~ /^[0-9]+$/ || v[i] < 1 || v[i] > 80 || (i > 1 && v[i] + 0 <= v[i - 1] + 0)) bad = 1
  }
  END { exit bad || NR != 30001 }' "$list_file"; then
  fail "the saved list is not 30000 distinct Keno tickets:"
  head -n 3 "$list_file" | od -c | head -n 6
fi

# Emptied, opened again, saved again: the same bytes.
click_and_wait_change "$generator" 282 365 || fail "Zmazať obsah changed nothing"
click_at "$generator" 120 420   # "Otvoriť"
answer_dialog "Otvoriť" "$(windows_path "$list_file")" tivra-win-open-dialog.png
wait_window_settled "$generator"
again="$folder/znova.txt"
click_at "$generator" 44 420
answer_dialog "Uložiť ako" "$(windows_path "$again")" tivra-win-save-again.png
wait_for_file "$again" || fail "the opened list was not saved again"
cmp -s "$list_file" "$again" || fail "the opened list differs from the saved one"

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
