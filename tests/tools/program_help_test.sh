#!/bin/bash
# The command lines of the four programs agree: --help and -h go to standard
# output, exit 0 and list the exit statuses, as the manual pages do; an
# unknown option is refused in the same words whether or not a value follows
# it; without a display the window programs say so in one line and exit
# with status 4, documented in their help and manual pages.
#
#   program_help_test.sh <man folder> tivra=PATH setup=PATH uninstaller=PATH makesetup=PATH
set -u
man_dir=$1
shift
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for pair in "$@"; do
  name=${pair%%=*}
  program=${pair#*=}
  for flag in --help -h; do
    "$program" "$flag" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    [ "$status" -eq 0 ] || fail "$name $flag exits $status"
    [ -s "$work/err" ] && fail "$name $flag writes to standard error: $(cat "$work/err")"
    head -1 "$work/out" | grep -q "^Usage: $name" || fail "$name $flag does not begin with 'Usage: $name'"
    grep -q '^Exit status:' "$work/out" || fail "$name $flag lists no exit statuses"
  done
  page=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$man_dir/$name.1")
  grep -q -- '-help' "$man_dir/$name.1" || fail "$name(1) does not name --help"
  [ -n "$page" ] || fail "$name(1) has no EXIT STATUS"

  # The program's own words for an unknown option, with a value or without.
  if [ "$name" != setup ]; then  # the setup ignores arguments it does not know
    "$program" --bogus >"$work/out1" 2>"$work/err1" </dev/null
    s1=$?
    "$program" --bogus x >"$work/out2" 2>"$work/err2" </dev/null
    s2=$?
    [ "$s1" -eq 2 ] && [ "$s2" -eq 2 ] || fail "$name --bogus exits $s1, with a value $s2 (want 2)"
    grep -q "unknown option --bogus" "$work/err1" || fail "$name --bogus says: $(cat "$work/err1")"
    cmp -s "$work/err1" "$work/err2" || fail "$name --bogus and --bogus x get different words"
  fi

  if [ "$name" != makesetup ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    [ "$status" -eq 4 ] || fail "$name without a display exits $status (want 4)"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^$name: no display" "$work/err" ||
      fail "$name without a display says: $(cat "$work/err")"
    "$program" --help | grep -q '^  4 ' || fail "$name --help does not document status 4"
    grep -q '^\.B 4$' "$man_dir/$name.1" || fail "$name(1) does not document status 4"
  fi
done
[ "$failures" -eq 0 ] && echo "help, statuses and display checks passed"
exit "$failures"
