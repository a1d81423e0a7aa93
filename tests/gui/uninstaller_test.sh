#!/bin/bash
# The uninstaller in a real window (run it inside xvfb_session.sh), once per
# language: setup_tivra installs tivra with the defaults in that language,
# the uninstaller is started as its menu launcher's Exec and Path lines say,
# Enter presses "Odinštalovať", Enter closes the result; then nothing of
# tivra is left in the prefix, the menu or on the desktop. Every step waits
# for what it expects (a window, a changed pixel, a file), never for a fixed
# time. Screenshots go to <artifacts>.
#
#   uninstaller_test.sh <setup_tivra> <uninstaller> <artifacts folder>
set -u
setup_tivra=$1
uninstaller=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
outer_tmp=${TMPDIR:-/tmp}
. "$here/gui_lib.sh"
pids=()
folders=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for f in "${folders[@]}"; do rm -rf "$f"; done
}
trap cleanup EXIT

# Clicks at a place once what lies there has changed from `was`.
click_when_changed() {
  local wid=$1 x=$2 y=$3 was=$4 what=$5
  wait_for_pixel_change "$wid" "$x" "$y" "$was" || fail "$what never appeared"
  click_at "$wid" "$x" "$y"
}
wait_for_exit() { wait_process_gone "$1"; }

# Setup list line (English, Slovensky, Česky), locale, launcher name.
run_language() {
  local line=$1 locale=$2 launcher_name=$3 tag=$4
  local folder
  folder=$(mktemp -d -p "$outer_tmp")
  folders+=("$folder")
  mkdir -p "$folder/tmp" "$folder/prefix" "$folder/run" "$folder/data/applications" \
           "$folder/desktop" "$folder/home"
  export PAKSET_PREFIX="$folder/prefix" TMPDIR="$folder/tmp" HOME="$folder/home"
  export XDG_DATA_HOME="$folder/data" XDG_DESKTOP_DIR="$folder/desktop" LANG=$locale LC_ALL=

  (cd "$folder/run" && exec "$setup_tivra") >"$folder/setup.txt" 2>&1 &
  local setup_pid=$!
  pids+=("$setup_pid")
  local wizard
  wizard=$("$here/find_window.sh" Form1) || { fail "$tag: no setup window"; cat "$folder/setup.txt"; return; }
  # The language list, English first; the pointer over the window takes the keys.
  local yes_was agree_was place_was
  yes_was=$(pixel_at "$wizard" 329 289)
  agree_was=$(pixel_at "$wizard" 342 414)
  click_at "$wizard" 227 215
  for _ in $(seq "$line"); do xdotool key --clearmodifiers Down; done
  xdotool key --clearmodifiers Return
  click_when_changed "$wizard" 329 289 "$yes_was" "$tag: the confirmation"
  wait_for_pixel_change "$wizard" 342 414 "$agree_was" || fail "$tag: the licence never appeared"
  place_was=$(pixel_at "$wizard" 167 298)
  click_at "$wizard" 342 414
  click_when_changed "$wizard" 167 298 "$place_was" "$tag: the folder panel"
  local message
  message=$("$here/find_window.sh" TMessageForm 60) || { fail "$tag: no message after the installation"; cat "$folder/setup.txt"; return; }
  xdotool key --window "$message" Return
  wait_for_exit "$setup_pid" || fail "$tag: the setup still runs after its message"

  local target="$folder/prefix/drive_c/TIVRA 1.0"
  [ -x "$target/uninstaller.exe" ] || fail "$tag: no executable uninstaller.exe"
  grep -q 'uninstaller.lnk' "$target/uninstall.log" || fail "$tag: the log has no uninstaller shortcut"
  local profile
  profile=$(ls -d "$folder/prefix/drive_c/Users/"*)
  [ -f "$profile/Start Menu/Programs/TIVRA 1.0/uninstaller.lnk" ] || fail "$tag: no uninstaller shortcut"
  local launcher="$folder/data/applications/$launcher_name.desktop"
  [ -f "$launcher" ] || { fail "$tag: no launcher $launcher_name"; ls "$folder/data/applications"; return; }
  # tivra makes its [TMP] names when it first runs and saves.
  printf '[Lang]\r\nType=1\r\n' >"$target/lang.ini"
  mkdir "$target/archiv"

  # The uninstaller as the launcher starts it.
  local exec_line path_line
  exec_line=$(sed -n 's/^Exec=//p' "$launcher")
  path_line=$(sed -n 's/^Path=//p' "$launcher")
  (cd "$path_line" && eval "exec $exec_line") >"$folder/uninstaller.txt" 2>&1 &
  local uninstaller_pid=$!
  pids+=("$uninstaller_pid")
  local form
  form=$("$here/find_window.sh" UninstallForm) || { fail "$tag: no uninstaller window"; cat "$folder/uninstaller.txt"; return; }
  xdotool windowraise "$form"
  import -window "$form" "$artifacts/uninstaller-$tag-1-window.png"
  eval "$(xdotool getwindowgeometry --shell "$form")"
  xdotool mousemove "$((X + 20))" "$((Y + 20))"
  xdotool key --window "$form" Return
  message=$("$here/find_window.sh" TMessageForm 30) || { fail "$tag: no result message"; cat "$folder/uninstaller.txt"; return; }
  import -window "$message" "$artifacts/uninstaller-$tag-2-done.png"
  xdotool key --window "$message" Return
  wait_for_exit "$uninstaller_pid" || fail "$tag: the uninstaller still runs after its message"
  wait "$uninstaller_pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "$tag: the uninstaller ended with $status"

  local left
  left=$(find "$folder/prefix" "$folder/data" "$folder/desktop" -iname '*tivra*' -o -iname 'uninst*' -o -iname '*.desktop' -o -iname '*.lnk')
  [ -z "$left" ] && return
  fail "$tag: left behind: $left"
}

run_language 0 en_US.UTF-8 "Uninstall TIVRA 1.0" en
run_language 1 sk_SK.UTF-8 "Odinštalovať TIVRA 1.0" sk
run_language 2 cs_CZ.UTF-8 "Odinstalovat TIVRA 1.0" cs

# A damaged log: one message, nothing removed, status 2.
refused=$(mktemp -d -p "$outer_tmp")
folders+=("$refused")
export LANG=en_US.UTF-8
printf 'not a log\r\n' >"$refused/uninstall.log"
: >"$refused/tivra.exe"
"$uninstaller" "$refused/uninstall.log" >"$refused/out.txt" 2>&1 &
refused_pid=$!
pids+=("$refused_pid")
if message=$("$here/find_window.sh" TMessageForm 30); then
  import -window "$message" "$artifacts/uninstaller-refused.png"
  xdotool key --window "$message" Return
  wait_for_exit "$refused_pid" || fail "refused: the uninstaller still runs after its message"
  wait "$refused_pid"
  status=$?
  [ "$status" -eq 2 ] || fail "refused: the uninstaller ended with $status"
else
  fail "refused: no message"
  cat "$refused/out.txt"
fi
[ -e "$refused/tivra.exe" ] && [ -e "$refused/uninstall.log" ] || fail "refused: something was removed"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "uninstaller: tivra installed and removed in three languages"
