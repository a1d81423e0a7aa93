#!/bin/bash
# Makes the Debian package from a built tree with CPack into a folder of its
# own (emptied first), as the README tells a user to.
#
#   make_deb.sh <build folder> <output folder>
set -eu
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out"
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one .deb in $out, found: ${debs[*]}"
  exit 1
fi
echo "made ${debs[0]}"
