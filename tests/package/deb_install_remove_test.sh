#!/bin/bash
# dpkg installs the Debian package into a scratch root with a database of its
# own (the libraries it depends on live on the real system, so dependencies
# are not checked there), puts exactly the listed files below /usr, and
# removing it leaves nothing behind. dpkg sets the files' owner, so this runs
# as the superuser only (exit 77, skipped, otherwise).
#
#   deb_install_remove_test.sh <deb folder> <expected file list>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/deb_lib.sh"
deb=$(find_deb "$1") || exit 1
expected=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "dpkg installs only as the superuser: skipped"
  exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
dpkg_root() { dpkg --root="$root" --log=/dev/null "$@"; }

dpkg_root --force-depends -i "$deb" >"$root/install.log" 2>&1 || { cat "$root/install.log"; fail "dpkg -i failed"; }
dpkg_root -s tivra 2>/dev/null | grep -q '^Status: install ok installed' || fail "tivra is not installed"
(cd "$root/usr" 2>/dev/null && find . -type f | sed 's#^\./##' | sort) >"$root/files.txt"
diff -u "$expected" "$root/files.txt" || fail "dpkg installed other files than the list above"

dpkg_root -r tivra >"$root/remove.log" 2>&1 || { cat "$root/remove.log"; fail "dpkg -r failed"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var*' -not -name '*.log' -not -name files.txt)
[ -z "$left" ] || fail "left after removal: $left"

finish "install and remove"
