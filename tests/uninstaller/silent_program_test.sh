#!/bin/bash
# The uninstaller program without a window: its arguments, its exit
# statuses, the log beside itself, and its own file removed last.
#
#   silent_program_test.sh <uninstaller>
set -u
uninstaller=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export PAKSET_PREFIX="$folder/prefix" XDG_DATA_HOME="$folder/data" XDG_DESKTOP_DIR="$folder/desktop" \
  XDG_STATE_HOME="$folder/state"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
header='[FROM]\r\nProgramDate=<CREATED 1.2.2026 10:11:12  width Pakset v 1.3>\r\nProgramName=T\r\n\r\n'
closing='[PathCount]\r\nCount=0\r\n\r\n[SUM]\r\nAll=2\r\n\r\n'

"$uninstaller" --silent "$folder/missing.log" 2>"$folder/err.txt"
[ $? -eq 2 ] || fail "a missing log does not end with 2"
grep -q "is refused" "$folder/err.txt" || fail "no line for the refused log"
"$uninstaller" --silent --bogus 2>/dev/null
[ $? -eq 2 ] || fail "an unknown option does not end with 2"
"$uninstaller" --help | grep -q -- "--silent" || fail "--help shows no usage"

# Started from the installed folder, it reads the log beside itself and
# removes itself last.
target="$PAKSET_PREFIX/drive_c/T"
mkdir -p "$target"
cp "$uninstaller" "$target/uninstaller.exe"
echo data >"$target/tivra.exe"
printf "$header"'[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\nPath1=C:\\T\\uninstaller.exe\r\n\r\n'"$closing" \
  >"$target/uninstall.log"
"$target/uninstaller.exe" --silent 2>"$folder/err.txt"
status=$?
[ "$status" -eq 0 ] || fail "the installed uninstaller ended with $status: $(cat "$folder/err.txt")"
[ -s "$folder/err.txt" ] && fail "problems printed: $(cat "$folder/err.txt")"
[ -e "$target" ] && fail "left behind: $(ls -A "$target")"

# Something left: status 1, one line, and the log stays.
mkdir -p "$target/tivra.exe"
echo mine >"$target/tivra.exe/mine.txt"
printf "$header"'[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n'"$closing" >"$target/uninstall.log"
"$uninstaller" --silent "$target/uninstall.log" 2>"$folder/err.txt"
[ $? -eq 1 ] || fail "something left does not end with 1"
[ "$(grep -c 'could not remove' "$folder/err.txt")" -eq 1 ] || fail "not one line per problem: $(cat "$folder/err.txt")"
[ -f "$target/uninstall.log" ] || fail "the log went although something is left"

# Installed with PAKSET_PREFIX and started without it (as its menu launcher
# starts it): it works on the prefix whose drive holds its log, never on the
# default prefix, and makes no prefix.
mine="$folder/mine/drive_c/T"
other="$XDG_DATA_HOME/pakset/drive_c/T"
mkdir -p "$mine" "$other"
cp "$uninstaller" "$mine/uninstaller.exe"
echo data >"$mine/tivra.exe"
echo theirs >"$other/tivra.exe"
printf "$header"'[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\nPath1=C:\\T\\uninstaller.exe\r\n\r\n'"$closing" \
  >"$mine/uninstall.log"
cp "$mine/uninstall.log" "$other/uninstall.log"
env -u PAKSET_PREFIX "$mine/uninstaller.exe" --silent 2>"$folder/err.txt"
status=$?
[ "$status" -eq 0 ] || fail "without PAKSET_PREFIX it ended with $status: $(cat "$folder/err.txt")"
[ -e "$mine" ] && fail "its own installation stays: $(ls -A "$mine")"
[ -f "$other/tivra.exe" ] && [ -f "$other/uninstall.log" ] || fail "another prefix's installation was touched"
rm -rf "$XDG_DATA_HOME"
mkdir -p "$mine"
echo data >"$mine/tivra.exe"
printf "$header"'[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n'"$closing" >"$mine/uninstall.log"
env -u PAKSET_PREFIX "$uninstaller" --silent "$mine/uninstall.log" 2>"$folder/err.txt"
[ $? -eq 0 ] || fail "a named log in another prefix: $(cat "$folder/err.txt")"
[ -e "$XDG_DATA_HOME" ] && fail "a prefix was made: $(find "$XDG_DATA_HOME")"

# A log on no drive of a prefix cannot tell its prefix: refused, untouched,
# unless the launcher's --prefix names it.
loose="$folder/loose"
mkdir -p "$loose" "$folder/mine/drive_c"
echo data >"$loose/tivra.exe"
zpath=$(printf '%s' "Z:$loose" | tr / '\\')
printf "$header"'[CopyPrg]\r\nPath0='"${zpath//\\/\\\\}"'\\tivra.exe\r\n\r\n'"$closing" >"$loose/uninstall.log"
env -u PAKSET_PREFIX "$uninstaller" --silent "$loose/uninstall.log" 2>"$folder/err.txt"
[ $? -eq 2 ] || fail "a log on no drive is not refused"
[ -f "$loose/tivra.exe" ] && [ -f "$loose/uninstall.log" ] || fail "a refused log's installation was touched"
env -u PAKSET_PREFIX "$uninstaller" --silent --prefix "$folder/mine" "$loose/uninstall.log" \
  2>"$folder/err.txt"
[ $? -eq 0 ] || fail "--prefix does not name the prefix: $(cat "$folder/err.txt")"
[ -e "$loose/tivra.exe" ] && fail "the file on Z: stays"
[ -e "$XDG_DATA_HOME" ] && fail "a prefix was made: $(find "$XDG_DATA_HOME")"

[ "$failures" -eq 0 ] || exit 1
echo "uninstaller --silent: statuses, the log beside itself, its own file, its prefix"
