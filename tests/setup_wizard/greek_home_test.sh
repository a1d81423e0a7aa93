#!/bin/bash
# The real setup program installing for a user whose home folder is named in
# Greek, with the default prefix ($HOME/.local/share/pakset) and a temporary
# folder whose name the program cannot hold either, so that staging falls
# back to C:\Temp\ inside the prefix. The setup file itself lies in the
# user's Greek download folder and is started from there, as a file manager
# starts it. The installation must succeed, put its files and log into the
# prefix and leave no staging file behind; the installed uninstaller then
# removes it.
#
#   greek_home_test.sh <setup file with a package> <bare setup> <makesetup>
set -u
setup_program=$(realpath "$1")
bare_setup=$(realpath "$2")
makesetup=$(realpath "$3")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
home="$folder/Ελληνικά"
mkdir -p "$home/tmp"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

downloads="$home/Λήψεις"
mkdir -p "$downloads"
cp "$setup_program" "$downloads/setup_tivra"
(cd "$downloads" && env -u DISPLAY -u PAKSET_PREFIX -u XDG_DATA_HOME HOME="$home" \
  TMPDIR="$home/tmp" timeout 120 ./setup_tivra --silent) >"$folder/output.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the setup ended with status $status"
drive_c="$home/.local/share/pakset/drive_c"
[ -n "$(ls -A "$drive_c/TIVRA 1.0" 2>/dev/null)" ] || fail "nothing was installed"
[ -s "$drive_c/TIVRA 1.0/uninstall.log" ] || fail "no log: $(ls "$drive_c/TIVRA 1.0" 2>&1)"
[ -z "$(ls -A "$drive_c/Temp" 2>/dev/null)" ] || fail "staging left: $(ls -A "$drive_c/Temp")"
[ -z "$(ls -A "$home/tmp")" ] || fail "files left in TMPDIR: $(ls -A "$home/tmp")"

# The installed uninstaller finds its log in that prefix and removes it all.
env -u DISPLAY -u PAKSET_PREFIX -u XDG_DATA_HOME HOME="$home" timeout 60 \
  "$drive_c/TIVRA 1.0/uninstaller.exe" --silent >"$folder/uninstall.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the uninstaller ended with status $status: $(cat "$folder/uninstall.txt")"
[ ! -e "$drive_c/TIVRA 1.0" ] || fail "the uninstaller left: $(ls -A "$drive_c/TIVRA 1.0")"

# A package that installs into the current folder (no DefDir), started
# from a folder that has no Windows path: refused with the platform's
# message and status 1, its staging removed, not a crash.
printf 'program' >"$folder/program.bin"
"$makesetup" --image "$bare_setup" --out "$downloads/setup_here" --defdir "" \
  --file "program.bin=$folder/program.bin" >/dev/null || fail "makesetup failed"
chmod +x "$downloads/setup_here"
(cd "$downloads" && env -u DISPLAY -u PAKSET_PREFIX -u XDG_DATA_HOME HOME="$home" \
  TMPDIR="$home/tmp" timeout 120 ./setup_here --silent) >"$folder/cwd.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "installing into the current folder: status $status: $(cat "$folder/cwd.txt")"
grep -q "cannot be written as a Windows path" "$folder/cwd.txt" ||
  fail "installing into the current folder: no message: $(cat "$folder/cwd.txt")"
[ -z "$(ls -A "$drive_c/Temp" 2>/dev/null)" ] || fail "staging left: $(ls -A "$drive_c/Temp")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$folder/output.txt"
  exit 1
fi
echo "greek home: installed and removed"
