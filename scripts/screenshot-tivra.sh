#!/usr/bin/env bash
# Starts tivra on the current display from a scratch folder (with a language
# file, so it goes straight to the main menu), saves a screenshot of the main
# window to $2, and, when $3 is given, presses "Vytvor tikety" and saves the
# generator window to $3. Ends tivra afterwards.
set -euo pipefail
exe="$1"
main_shot="$2"
generator_shot="${3:-}"

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$exe" "$work/tivra"
printf '[Lang]\r\nType=SK\r\n' > "$work/lang.ini"
(cd "$work" && ./tivra) &
pid=$!

. "$(dirname "$0")/../tests/gui/gui_lib.sh"

main_id=$(wait_window Form1) || { echo "tivra's main window did not appear" >&2; exit 1; }
shoot_window "$main_id" "$main_shot"

if [ -n "$generator_shot" ]; then
  # "Vytvor tikety" sits at 16,56 (97x25) in the main window's client area.
  click_at "$main_id" 60 68
  gen_id=$(wait_window Form2) || { echo "the generator window did not appear" >&2; exit 1; }
  shoot_window "$gen_id" "$generator_shot"
fi
[ "$failures" -eq 0 ]
