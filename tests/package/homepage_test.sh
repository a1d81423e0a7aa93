#!/bin/bash
# One web address for everything: the Debian Homepage field, the AppStream
# homepage and the setup wizard's package note name the build's setting,
# and none of them a made-up address of somebody else's.
#
#   homepage_test.sh <deb folder> <setup program> <expected homepage>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/deb_lib.sh"
deb=$(find_deb "$1") || exit 1
setup=$2
homepage=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unpack_deb "$deb" "$work/root"

field=$(dpkg-deb -f "$deb" Homepage)
[ "$field" = "$homepage" ] || fail "Homepage field is '$field', not '$homepage'"
metainfo=("$work"/root/usr/share/metainfo/*.metainfo.xml)
url=$(sed -n 's:.*<url type="homepage">\(.*\)</url>.*:\1:p' "${metainfo[0]}")
[ "$url" = "$homepage" ] || fail "AppStream homepage is '$url', not '$homepage'"
grep -qaF "$homepage" "$setup" || fail "the setup's package note does not name $homepage"
for stale in pakset.sk tivra.sk; do
  grep -qaF "$stale" "$setup" "${metainfo[0]}" && fail "$stale is still named"
done
finish homepage
