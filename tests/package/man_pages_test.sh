#!/bin/bash
# Every program in the Debian package has a manual page there, and man
# renders each page without a warning, under its own name.
#
#   man_pages_test.sh <deb folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/deb_lib.sh"
deb=$(find_deb "$1") || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unpack_deb "$deb" "$work/root"
man1=$work/root/usr/share/man/man1

for program in "$work"/root/usr/bin/* "$work"/root/usr/lib/tivra/*; do
  name=$(basename "$program")
  page=$man1/$name.1.gz
  if [ ! -f "$page" ]; then
    fail "$name has no manual page"
    continue
  fi
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/$name.txt" 2>"$work/$name.err" ||
    fail "man -l $name.1.gz failed"
  [ -s "$work/$name.err" ] && fail "man -l $name.1.gz warns: $(cat "$work/$name.err")"
  grep -q "^$(echo "$name" | tr a-z A-Z)(1)" "$work/$name.txt" || fail "$name.1 has no $name(1) header"
  grep -Eq "^ +$name +- " "$work/$name.txt" || fail "$name.1 has no NAME line for $name"
  for section in SYNOPSIS DESCRIPTION 'SEE ALSO'; do
    grep -q "^$section" "$work/$name.txt" || fail "$name.1 has no $section"
  done
done
grep -q 'XDG_CONFIG_HOME/tivra/lang.ini' "$work/tivra.txt" 2>/dev/null ||
  fail "tivra.1 does not say where lang.ini is kept"
for status in 0 1 2 3 128+N; do
  grep -Eq "^ +${status//+/\\+}( |\$)" "$work/setup.txt" 2>/dev/null || fail "setup.1 does not list exit status $status"
done

finish "manual pages"
