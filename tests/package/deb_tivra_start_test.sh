#!/bin/bash
# tivra from the Debian package, unpacked into a scratch root, starts with no
# file beside it (run it inside tests/gui/xvfb_session.sh, which gives a fresh
# home folder): the language form comes up, "Slovensky" and "Ok" write
# lang.ini into ~/.config/tivra (not next to the program in usr/bin), and the
# main window shows. A screenshot goes to <artifacts>.
#
#   deb_tivra_start_test.sh <deb folder> <close_window> <artifacts folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
gui=$here/../gui
. "$here/deb_lib.sh"
. "$gui/gui_lib.sh"
deb=$(find_deb "$1") || exit 1
close_window=$2
artifacts=$3
mkdir -p "$artifacts"
work=$(mktemp -d)
unpack_deb "$deb" "$work/root"
touch "$work/unpacked"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$work/root/usr/bin/tivra") >"$work/output.txt" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

lang_form=$("$gui/find_window.sh" Form3) || { cat "$work/output.txt"; exit 1; }
click_at "$lang_form" 40 48     # "Slovensky"
sleep 0.2
click_at "$lang_form" 69 140    # "Ok"
main_form=$("$gui/find_window.sh" Form1) || { fail "no main window after Ok"; finish x; }
import -window "$main_form" "$artifacts/deb-tivra-main-window.png"

lang_ini=$HOME/.config/tivra/lang.ini
if ! printf '[Lang]\r\nType=SK\r\n' | cmp -s - "$lang_ini"; then
  fail "$lang_ini does not hold [Lang] and Type=SK"
fi
leftovers=$(cd "$work/root" && find . -newer "$work/unpacked" -type f)
[ -z "$leftovers" ] || fail "tivra wrote into its installed tree: $leftovers"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "tivra wrote into the folder it was started from"

"$close_window" "$main_form"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "tivra still runs after its main window was closed"

finish "tivra from the Debian package"
