#!/usr/bin/env bash
# scripts/check-layers.sh on small trees of its own: each case below writes
# one header and a file that includes it on line 3, then expects the check
# to pass, or to fail naming the file and the line.
#   wrong_includes_test.sh CHECK_SCRIPT
set -uo pipefail
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expected | including file | included header (as the include names it; the
# header is written under src/ unless the name is relative to the file)
cases=(
  "fail|src/setup/archive/decoder.cpp|setup/session/setup_session.h"
  "fail|src/setup/package/package_integrity.cpp|setup/pipeline/payload_pipeline.h"
  "fail|src/setup/pipeline/payload_pipeline.cpp|setup/install/installer.h"
  "fail|src/uninstaller/removal.cpp|setup/install/installer.h"
  "fail|src/install_rules/entry_safety.cpp|setup/install/shortcuts.h"
  "fail|src/forms/form.cpp|forms/fltk/fltk_backend.h"
  "fail|src/tivra/generator.cpp|forms/fltk/fltk_backend.h"
  "fail|tools/packbuilder/package_builder.cpp|setup/wizard/wizard_window.h"
  "fail|src/platform/unix/files.cpp|forms/form.h"
  "pass|src/setup/wizard/wizard_window.cpp|setup/archive/power_arc_modules.h"
  "pass|src/uninstaller/removal_plan.cpp|install_rules/launcher_names.h"
  "pass|src/tivra/program/main.cpp|forms/fltk/fltk_backend.h"
  "pass|tools/makesetup.cpp|setup/package/package_config.h"
  "pass|src/setup/archive/bzlib.cpp|bzip2_markers.h"
  "pass|src/setup/archive/bzlib.cpp|bzlib_private.h"
)

failed=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r expected from header <<<"$c"
  n=$((n + 1))
  tree="$work/$n"
  mkdir -p "$tree/$(dirname "$from")"
  printf '// one case\n#include <string>\n#include "%s"\n' "$header" >"$tree/$from"
  case "$header" in
    bzlib_private.h) ;;  # named but missing: none of ours, not judged
    */*) mkdir -p "$tree/src/$(dirname "$header")"; : >"$tree/src/$header" ;;
    *) : >"$tree/$(dirname "$from")/$header" ;;
  esac
  out=$(bash "$check" "$tree" 2>&1)
  status=$?
  if [ "$expected" = pass ] && [ $status -ne 0 ]; then
    echo "FAIL: $from including $header was refused: $out"
    failed=1
  elif [ "$expected" = fail ] && { [ $status -eq 0 ] || ! grep -q "^$from:3: includes \"$header\"" <<<"$out"; }; then
    echo "FAIL: $from including $header: status $status, output: $out"
    failed=1
  fi
done

# A folder the layers do not name is refused, whatever it includes.
mkdir -p "$work/stray/src/extras"
: >"$work/stray/src/extras/extra.cpp"
out=$(bash "$check" "$work/stray" 2>&1) && { echo "FAIL: a folder outside the layers passed"; failed=1; }
grep -q '^src/extras/extra.cpp: its folder has no place in the layers' <<<"$out" ||
  { echo "FAIL: the stray folder is not named: $out"; failed=1; }

[ $failed -eq 0 ] && echo "all $n cases and the stray folder as expected"
exit $failed
