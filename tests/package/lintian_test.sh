#!/bin/bash
# lintian finds no error and no warning in the Debian package; its programs
# that decode bzip2 (setup, makesetup) link Debian's shared libbz2 instead
# of a copy of their own.
#
#   lintian_test.sh <deb folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/deb_lib.sh"
deb=$(find_deb "$1") || exit 1
command -v lintian >/dev/null || { echo "lintian is not installed (scripts/install-deps.sh test)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lintian refuses to run as root without this; the check is the same.
lintian --allow-root --tag-display-limit 0 --display-info "$deb" >"$work/tags" 2>&1
cat "$work/tags"
grep -E '^[EW]: ' "$work/tags" >"$work/bad" && fail "lintian: $(wc -l <"$work/bad") error(s) or warning(s)"

unpack_deb "$deb" "$work/root"
for program in usr/bin/makesetup usr/lib/tivra/setup; do
  ldd "$work/root/$program" | grep -q 'libbz2\.so' || fail "$program does not link the shared libbz2"
done
finish lintian
