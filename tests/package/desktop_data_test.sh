#!/bin/bash
# The menu entry, the icon and the AppStream data in the Debian package pass
# the validators and agree with each other: the entry starts a program the
# package holds, its icon exists at 48, 128 and scalable sizes, and the
# AppStream data launches the entry and names a release and a screenshot.
#
#   desktop_data_test.sh <deb folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/deb_lib.sh"
deb=$(find_deb "$1") || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unpack_deb "$deb" "$work/root"
share=$work/root/usr/share

entries=("$share"/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || { fail "not one menu entry: ${entries[*]}"; finish x; }
entry=${entries[0]}
id=$(basename "$entry" .desktop)
desktop-file-validate "$entry" || fail "desktop-file-validate refused $id.desktop"

key() { sed -n "s/^$1=//p" "$entry"; }
for k in Name GenericName Comment 'GenericName\[en\]' 'GenericName\[cs\]' 'Comment\[en\]' 'Comment\[cs\]' Categories; do
  [ -n "$(key "$k")" ] || fail "$id.desktop has no $k"
done
[ "$(key GenericName)" = "Generátor lotériových tiketov" ] || fail "GenericName is not the Slovak one: $(key GenericName)"
exec_name=$(key Exec | cut -d' ' -f1)
[ -x "$work/root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is no program of the package"
icon=$(key Icon)
for size in 48 128; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon $icon.png"
  else
    dims=$(identify -format '%wx%h' "$png" 2>/dev/null)
    [ "$dims" = "${size}x${size}" ] || fail "$icon.png of size $size is $dims"
  fi
done
svg=$share/icons/hicolor/scalable/apps/$icon.svg
if [ ! -f "$svg" ]; then
  fail "no scalable icon $icon.svg"
else
  xmllint --noout "$svg" || fail "$icon.svg is no well-formed XML"
  grep -q '<svg' "$svg" || fail "$icon.svg holds no svg element"
fi

metainfo=$share/metainfo/$id.metainfo.xml
if [ ! -f "$metainfo" ]; then
  fail "no AppStream data $id.metainfo.xml"
else
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $id.metainfo.xml"
  xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
  [ "$(xpath 'string(/component/id)')" = "$id" ] || fail "AppStream id is not $id"
  [ "$(xpath 'string(/component/launchable[@type="desktop-id"])')" = "$id.desktop" ] ||
    fail "AppStream data does not launch $id.desktop"
  [ "$(xpath 'string(/component/releases/release/@version)')" = 1.0 ] || fail "no release 1.0"
  [ -n "$(xpath 'string(/component/screenshots/screenshot/image)')" ] || fail "no screenshot"
  [ -n "$(xpath 'string(/component/description/p)')" ] || fail "no description"
fi

finish "menu entry, icon and AppStream data"
