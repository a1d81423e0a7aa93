#!/bin/bash
# The uninstaller program without a window: its arguments, its exit
# statuses, the log beside itself, and its own file removed last.
#
#   silent_program_test.sh <uninstaller>
set -u
uninstaller=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export PAKSET_PREFIX="$folder/prefix" XDG_DATA_HOME="$folder/data" XDG_DESKTOP_DIR="$folder/desktop"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
header='[FROM]\r\nProgramDate=<CREATED 1.2.2026 10:11:12  width Pakset v 1.3>\r\n\r\n'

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
printf "$header"'[CreateDir]\r\nNewDir=C:\\T\r\n\r\n[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\nPath1=C:\\T\\uninstaller.exe\r\n\r\n' \
  >"$target/uninstall.log"
"$target/uninstaller.exe" --silent 2>"$folder/err.txt"
status=$?
[ "$status" -eq 0 ] || fail "the installed uninstaller ended with $status: $(cat "$folder/err.txt")"
[ -s "$folder/err.txt" ] && fail "problems printed: $(cat "$folder/err.txt")"
[ -e "$target" ] && fail "left behind: $(ls -A "$target")"

# Something left: status 1, one line, and the log stays.
mkdir -p "$target/tivra.exe"
echo mine >"$target/tivra.exe/mine.txt"
printf "$header"'[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n' >"$target/uninstall.log"
"$uninstaller" --silent "$target/uninstall.log" 2>"$folder/err.txt"
[ $? -eq 1 ] || fail "something left does not end with 1"
[ "$(grep -c 'could not remove' "$folder/err.txt")" -eq 1 ] || fail "not one line per problem: $(cat "$folder/err.txt")"
[ -f "$target/uninstall.log" ] || fail "the log went although something is left"

[ "$failures" -eq 0 ] || exit 1
echo "uninstaller --silent: statuses, the log beside itself, its own file"
