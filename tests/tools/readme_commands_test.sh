#!/bin/bash
# The README's commands as a reader types them. Every indented command block
# is well-formed shell; the blocks that are cheap run as written, one block
# as one script, in a scratch folder that sees the source tree's tools/ and
# the build folder as build/ and is HOME too. A transcript block (lines
# "$ command" followed by their output) must end its commands as it shows:
# its "exit N" lines are the ones the commands print. Commands that rebuild
# the tree, install system packages or open a window are only checked for
# their form.
#
#   readme_commands_test.sh <source folder> <build folder>
set -u
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
scratch=$(mktemp -d)  # where the commands run
work=$(mktemp -d)     # the test's own files
trap 'rm -rf "$scratch" "$work"' EXIT
ln -s "$build" "$scratch/build"
ln -s "$src/tools" "$scratch/tools"
mkdir -p "$work/blocks"

# Splits the README into blocks/N.sh (the commands) and, for transcripts,
# blocks/N.exits (the "exit N" lines shown).
awk -v dir="$work/blocks" '
  /^    / && (blank || inblock) {
    if (!inblock) { n++; inblock = 1; transcript = ($0 ~ /^    \$ /); cont = 0; held = "" }
    line = substr($0, 5)
    if (transcript && !cont) {
      if (line ~ /^exit [0-9]+$/) print line > (dir "/" n ".exits")
      if (line !~ /^\$ /) { blank = 0; next }
      line = substr(line, 3)
    }
    # A command continued over lines becomes one line.
    cont = (line ~ /\\$/)
    if (cont) { held = held substr(line, 1, length(line) - 1) " "; blank = 0; next }
    print held line > (dir "/" n ".sh"); held = ""
    blank = 0; next
  }
  /^[ \t]*$/ { blank = 1; next }
  { inblock = 0; blank = 0 }
' "$src/README.md"

# Only checked for their form: builds, system packages, windows (Wine's too).
costly='^(\./run\.sh|\./test\.sh|cmake |cd build|su |sudo |apt |scripts/|bench/|CC=|build-fuzz/|wine |WINEPREFIX=)|# a window|^(PAKSET_PREFIX=[^ ]* )?[^ ]*setup_tivra *(#|$)'

blocks=$(ls "$work/blocks"/*.sh | sort -V)
[ -n "$blocks" ] || fail "no command blocks found in the README"
# An installation into the default prefix, for the uninstaller's commands.
(cd "$scratch" && HOME=$scratch build/src/setup/setup_tivra --silent >/dev/null 2>&1) ||
  fail "setup_tivra --silent into the default prefix failed"
ran=0
for block in $blocks; do
  n=$(basename "$block" .sh)
  bash -n "$block" 2>"$work/syntax" || fail "README block $n is not well-formed: $(cat "$work/syntax")"
  # A transcript runs whole or not at all; of other blocks the cheap lines run.
  if [ -f "$work/blocks/$n.exits" ] && grep -Eq "$costly" "$block"; then
    echo "block $n: form checked only"
    continue
  fi
  # Every command must succeed (a transcript's commands print the statuses
  # they show themselves).
  grep -Ev "$costly" "$block" |
    awk '{ print; print "s=$?; [ $s -eq 0 ] || { echo \"status $s: " NR "\"; exit $s; }" }' >"$work/run.sh"
  if [ ! -s "$work/run.sh" ]; then
    echo "block $n: form checked only"
    continue
  fi
  (cd "$scratch" && HOME=$scratch bash "$work/run.sh") >"$work/out" 2>&1
  status=$?
  ran=$((ran + 1))
  if [ "$status" -ne 0 ]; then
    fail "README block $n ended with status $status:"
    grep -Ev "$costly" "$block" | sed 's/^/    /' 
    sed 's/^/  | /' "$work/out"
    continue
  fi
  if [ -f "$work/blocks/$n.exits" ]; then
    grep -E '^exit [0-9]+$' "$work/out" >"$work/exits"
    cmp -s "$work/exits" "$work/blocks/$n.exits" ||
      fail "README block $n: the README shows $(tr '\n' ' ' <"$work/blocks/$n.exits"), the commands gave $(tr '\n' ' ' <"$work/exits")"
  fi
  echo "block $n: ran"
done
[ "$ran" -ge 3 ] || fail "only $ran README blocks ran"
[ "$failures" -eq 0 ] && echo "README commands: all checks passed"
exit "$failures"
