#!/bin/bash
# The deliverable setup_tivra in a real window (run it inside
# xvfb_session.sh), every panel taken with its default: English, Yes, the
# licence accepted, the offered folder. The installed files must equal their
# sources, the log and the shortcuts must be there, the temporary folder must
# be clean, and the installed tivra must start. Screenshots go to
# <artifacts>.
#
#   setup_tivra_install_test.sh <setup_tivra> <tivra> <manual.html> <artifacts folder>
set -u
setup_tivra=$1
tivra=$2
manual=$3
artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
folder=$(mktemp -d)
mkdir -p "$folder/tmp" "$folder/prefix" "$folder/run" "$folder/data" "$folder/desktop" "$folder/home"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$folder"
}
trap cleanup EXIT

. "$here/gui_lib.sh"
shot() { shoot_window "$1" "$artifacts/$2"; }
# The working payload has been unpacked from its compressed stage.
unpacked() { [ -e "$folder/tmp/data.cab.dat" ] && [ ! -e "$folder/tmp/data.cab.datt" ]; }
export PAKSET_PREFIX="$folder/prefix" TMPDIR="$folder/tmp" HOME="$folder/home"
export XDG_DATA_HOME="$folder/data" XDG_DESKTOP_DIR="$folder/desktop"

(cd "$folder/run" && exec "$setup_tivra") >"$folder/output.txt" 2>&1 &
pids+=($!)
wizard=$("$here/find_window.sh" Form1) || { cat "$folder/output.txt"; exit 1; }
click_at "$wizard" 227 215   # "English", the list's first line
click_and_wait_change "$wizard" 283 331 || fail "Ok did not lead on"   # Ok
click_at "$wizard" 329 289   # Yes
# Yes unpacks the payload (pumping messages meanwhile), then shows the licence.
wait_until -t 120 unpacked || fail "the payload was not unpacked after Yes"
click_and_wait_change "$wizard" 342 414 || fail "I agree did not lead on"   # I agree (licence)
shot "$wizard" setup-tivra-1-folder.png
click_at "$wizard" 167 298   # I agree with the location
message=$("$here/find_window.sh" TMessageForm 120) || { fail "no message after the installation"; cat "$folder/output.txt"; exit 1; }
shot "$message" setup-tivra-2-done.png
xdotool key --window "$message" Return
wait_process_gone "${pids[0]}" || fail "the setup still runs after its message"

target="$folder/prefix/drive_c/TIVRA 1.0"
cmp -s "$tivra" "$target/tivra.exe" || fail "installed tivra.exe differs from the built tivra"
cmp -s "$manual" "$target/manual/manual.html" || fail "installed manual differs from its source"
[ -x "$target/tivra.exe" ] || fail "tivra.exe is not executable"
[ -x "$target/manual/manual.html" ] && fail "the manual is executable"
log=$(tr -d '\r' <"$target/uninstall.log" 2>/dev/null)
for line in '[FROM]' 'ProgramName=TIVRA 1.0' 'Path0=C:\TIVRA 1.0\manual\manual.html' \
            'Path1=C:\TIVRA 1.0\tivra.exe' 'Path1=C:\TIVRA 1.0\manual\' '0=\Tivra 1.0.lnk' \
            'Path2=C:\TIVRA 1.0\uninstaller.exe' 'Count=1' 'All=3' '0=lang.ini'; do
  grep -qxF "$line" <<<"$log" || fail "log lacks the line $line"
done
grep -q '^ProgramDate=<CREATED .* [0-9:]*  width Pakset v 1.3>$' <<<"$log" || fail "log header"
profile=$(ls -d "$folder/prefix/drive_c/Users/"*)
for link in "$profile/Start Menu/Programs/TIVRA 1.0/Tivra 1.0.lnk" "$profile/Desktop/Tivra 1.0.lnk"; do
  [ -f "$link" ] || { fail "no shortcut $link"; continue; }
  if command -v lnkinfo >/dev/null; then
    lnkinfo "$link" | grep -q 'TIVRA 1.0\\tivra.exe' || fail "lnkinfo does not read the target of $link"
  fi
done
[ -f "$folder/data/applications/Tivra 1.0.desktop" ] || fail "no menu launcher"
[ -f "$folder/desktop/Tivra 1.0.desktop" ] || fail "no desktop launcher"
[ -z "$(ls -A "$folder/tmp")" ] || fail "left in the temporary folder: $(ls -A "$folder/tmp" | tr '\n' ' ')"

# The installed tivra starts: its language form, then its main window.
(cd "$target" && exec ./tivra.exe) >"$folder/tivra.txt" 2>&1 &
pids+=($!)
lang_form=$("$here/find_window.sh" Form3) || { fail "the installed tivra shows no window"; cat "$folder/tivra.txt"; }
if [ -n "${lang_form:-}" ]; then
  shot "$lang_form" setup-tivra-3-tivra-language.png
  click_and_wait_change "$lang_form" 40 48 || fail "Slovensky did not show as chosen"
  click_at "$lang_form" 69 140    # Ok
  main_form=$("$here/find_window.sh" Form1) || fail "the installed tivra shows no main window"
  [ -n "${main_form:-}" ] && shot "$main_form" setup-tivra-4-tivra-main.png
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$folder/output.txt"
  exit 1
fi
echo "setup_tivra: installed and started"
