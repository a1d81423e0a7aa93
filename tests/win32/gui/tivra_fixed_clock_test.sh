#!/bin/bash
# tivra's windows with the clock fixed (tivra_fixed_clock.exe) under Wine
# (run it inside wine_session.sh): 100 Keno tickets of ten numbers with
# duplicate control, saved; the draw 1 to 20 with stake 10 checked and the
# report saved. Both files must be byte for byte the ones the Linux build
# writes with the same clock (<reference folder>: keno.txt, report.txt).
# Screenshots go to <artifacts>.
#
#   tivra_fixed_clock_test.sh <tivra_fixed_clock.exe> <reference folder> <artifacts folder>
set -u
probe=$1
reference=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
folder=$(mktemp -d)
cp "$probe" "$folder/tivra.exe"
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

language=$(wait_sized_window Tivra 134 169) || { fail "no language form"; exit 1; }
click_at "$language" 69 140   # Ok
main_menu=$(wait_sized_window "Tivra 1.0" 130 183) || { fail "no main menu"; exit 1; }
click_at "$main_menu" 64 68   # "Vytvor tikety"
generator=$(wait_sized_window "Tivra 1.0" 341 444) || { fail "no generator window"; exit 1; }
wait_window_settled "$generator"

# Keno 10 (K on the game box), ten numbers (Tab, End), 100 tickets, duplicate
# control, "Vytvor".
eval "$(xdotool getwindowgeometry --shell "$generator")"
xdotool mousemove "$((X + 60))" "$((Y + 20))"
before=$(window_picture "$generator")
xdotool key --clearmodifiers k Tab End
wait_window_changed "$generator" "$before" || fail "no Keno 10 of ten numbers"
type_into "$generator" 200 89 100
click_at "$generator" 142 127
click_and_wait_change "$generator" 253 91 || fail "Vytvor showed no tickets"
click_at "$generator" 44 420    # "Uložiť"
answer_dialog "Uložiť ako" "$(windows_path "$folder/keno.txt")" tivra-win-fixed-save.png
wait_for_file "$folder/keno.txt" || fail "the list was not saved"

# "Skontrolovať" opens the panel at 32,0: the draw's twenty fields in two
# rows from 48,24, the stake at 88,80, "Kontroluj" at 224,80, its "Uložiť"
# at 40,400.
click_and_wait_change "$generator" 236 420 || fail "Skontrolovať opened no panel"
for i in $(seq 0 9); do
  type_into "$generator" $((60 + 24 * i)) 34 $((i + 1))
  type_into "$generator" $((60 + 24 * i)) 58 $((i + 11))
done
type_into "$generator" 112 90 10
click_and_wait_change "$generator" 261 88 || fail "Kontroluj changed nothing"
shoot_window "$generator" "$artifacts/tivra-win-draw-check.png"
click_at "$generator" 77 408
answer_dialog "Uložiť ako" "$(windows_path "$folder/report.txt")" tivra-win-report-save.png
wait_for_file "$folder/report.txt" || fail "the report was not saved"

cmp "$folder/keno.txt" "$reference/keno.txt" || fail "the ticket list differs from the Linux build's"
cmp "$folder/report.txt" "$reference/report.txt" || fail "the report differs from the Linux build's"

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
