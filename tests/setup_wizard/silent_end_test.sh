#!/bin/bash
# The setup program refusing its package at start: a setup file whose trailer
# marks are shifted by one place, and a side "install.dat" of 399 bytes, each
# without a window (no display is given); then silent installs refused at
# start: a container that fails its integrity key, and folders --dir may not
# name. Each must end at once and create nothing: no prefix folder (drive C,
# the registry file) and no staging file.
#
#   silent_end_test.sh <setup> <makesetup>
set -u
setup_program=$1
makesetup=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs a setup program file (with its arguments) with a prefix and a
# temporary folder that do not exist yet, then checks that neither was made.
run_refused() {  # <name> <program file> [argument ...]
  local name=$1 program=$2
  shift 2
  rm -rf "$folder/prefix" "$folder/tmp"
  mkdir "$folder/tmp"
  (cd "$(dirname "$program")" && env -u DISPLAY PAKSET_PREFIX="$folder/prefix" \
    TMPDIR="$folder/tmp" timeout 20 "$program" "$@") >"$folder/output.txt" 2>&1
  local status=$?
  [ "$status" -ne 124 ] || fail "$name: the setup did not end"
  [ "$#" -eq 0 ] || [ "$status" -eq 2 ] ||
    fail "$name: status $status, not 2: $(cat "$folder/output.txt")"
  [ ! -e "$folder/prefix" ] || fail "$name: made the prefix: $(find "$folder/prefix" | head -5)"
  [ -z "$(ls -A "$folder/tmp")" ] || fail "$name: staged $(ls -A "$folder/tmp")"
}

printf 'licence' >"$folder/licence.txt"
printf 'program' >"$folder/program.bin"
mkdir -p "$folder/embedded" "$folder/side"
"$makesetup" --image "$setup_program" --out "$folder/embedded/setup_shifted" \
  --licence "$folder/licence.txt" --file "program.bin=$folder/program.bin" --method 0 \
  >/dev/null || { echo "makesetup failed"; exit 1; }
# The "L" mark at S-51 moved one place back, to S-52.
size=$(stat -c %s "$folder/embedded/setup_shifted")
printf 'L0' | dd of="$folder/embedded/setup_shifted" bs=1 seek=$((size - 52)) conv=notrunc \
  status=none
chmod +x "$folder/embedded/setup_shifted"
run_refused "shifted marks" "$folder/embedded/setup_shifted"

"$makesetup" --image "$setup_program" --out "$folder/embedded/setup_good" \
  --licence "$folder/licence.txt" --file "program.bin=$folder/program.bin" --method 0 \
  >/dev/null || { echo "makesetup failed"; exit 1; }
chmod +x "$folder/embedded/setup_good"
for dir in 'Hry' 'C:\Hry\Tivra' '/' 'Z:\usr\tivra' 'C:\Windows\Tivra'; do
  run_refused "--dir $dir" "$folder/embedded/setup_good" --silent --dir "$dir"
done
# One byte in the middle of the container changes.
cp "$folder/embedded/setup_good" "$folder/embedded/setup_damaged"
read -r x y < <("$makesetup" --list "$folder/embedded/setup_good" |
  sed -n 's/^form: embedded (container at \([0-9]*\)\.\.\([0-9]*\) .*/\1 \2/p')
[ -n "${x:-}" ] || { echo "no container range in the listing"; exit 1; }
printf '\x5A' | dd of="$folder/embedded/setup_damaged" bs=1 seek=$(((x + y) / 2)) conv=notrunc \
  status=none
run_refused "damaged container" "$folder/embedded/setup_damaged" --silent --lang en
grep -q "damaged" "$folder/output.txt" || fail "damaged container: $(cat "$folder/output.txt")"

cp "$setup_program" "$folder/side/setup"
head -c 399 /dev/zero | tr '\0' ';' >"$folder/side/install.dat"
run_refused "short side configuration" "$folder/side/setup"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  cat "$folder/output.txt"
  exit 1
fi
echo "silent end: nothing created"
