#!/bin/sh
# Makes tivra's Windows icon (tivra.ico: 16, 24, 32, 48, 64, 128 and 256
# pixels) from the desktop icon's pictures with ImageMagick: each size is
# scaled from the 128-pixel picture, the small ones from the 48-pixel one,
# which is drawn for small sizes.
#
#   make_icon.sh <packaging/icons folder> <out.ico>
set -eu
icons=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 24 32 48; do
  convert "$icons/tivra-48.png" -resize "${size}x${size}" "PNG32:$work/$size.png"
done
for size in 64 128 256; do
  convert "$icons/tivra-128.png" -resize "${size}x${size}" "PNG32:$work/$size.png"
done
convert "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" "$work/64.png" \
  "$work/128.png" "$work/256.png" "$out.tmp.ico"
mv "$out.tmp.ico" "$out"
