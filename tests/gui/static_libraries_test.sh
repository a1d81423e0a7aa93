#!/bin/bash
# The programs carry FLTK and libbz2 in themselves: ldd lists neither.
#   static_libraries_test.sh <program>...
set -u
failures=0
for program in "$@"; do
  linked=$(ldd "$program" | grep -Ei 'libfltk|libbz2')
  [ -z "$linked" ] || { echo "FAIL: $program links $linked"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "no shared FLTK or libbz2"
exit "$failures"
