#!/bin/sh
# Draws tivra's desktop icon in the style of its main menu picture (a black
# tile with a thin grey frame, the letter T and a row of lottery balls) from
# one list of shapes on a 128-unit grid: tivra.svg for the scalable size, and
# with ImageMagick (drawn four times larger, then scaled down) tivra-48.png and
# tivra-128.png. Run it from anywhere after changing a shape; the files it
# writes are kept in the repository.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# kind x y w h/r colour: "rect" with its corner and size, "ball" with its
# centre and radius (a highlight is added up and left of its centre).
shapes='
tile 4 4 120 120 #000000
rect 30 22 68 14 #E8E8E8
rect 57 22 14 54 #E8E8E8
rect 24 82 80 2 #A0A0A0
ball 31 101 11 #D03020
ball 53 101 11 #E0B020
ball 75 101 11 #30A040
ball 97 101 11 #2060D0
'

svg="$here/tivra.svg"
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
} > "$svg"
draw=""
echo "$shapes" | while read -r kind a b c d e; do
  [ -n "$kind" ] || continue
  case $kind in
    tile)
      echo "  <rect x=\"$a\" y=\"$b\" width=\"$c\" height=\"$d\" rx=\"22\" fill=\"$e\" stroke=\"#707070\" stroke-width=\"3\"/>" >> "$svg"
      echo "-fill '$e' -stroke '#707070' -strokewidth 12 -draw \"roundrectangle $((a*4)),$((b*4)) $(((a+c)*4)),$(((b+d)*4)) 88,88\"" ;;
    rect)
      echo "  <rect x=\"$a\" y=\"$b\" width=\"$c\" height=\"$d\" fill=\"$e\"/>" >> "$svg"
      echo "-stroke none -fill '$e' -draw \"rectangle $((a*4)),$((b*4)) $(((a+c)*4-1)),$(((b+d)*4-1))\"" ;;
    ball)
      echo "  <circle cx=\"$a\" cy=\"$b\" r=\"$c\" fill=\"$d\"/>" >> "$svg"
      echo "  <circle cx=\"$((a-4))\" cy=\"$((b-4))\" r=\"3\" fill=\"#FFFFFF\"/>" >> "$svg"
      echo "-stroke none -fill '$d' -draw \"circle $((a*4)),$((b*4)) $(((a+c)*4)),$((b*4))\"" \
           "-fill '#FFFFFF' -draw \"circle $(((a-4)*4)),$(((b-4)*4)) $(((a-1)*4)),$(((b-4)*4))\"" ;;
  esac
done > "$work/draw.txt"
echo '</svg>' >> "$svg"

eval "convert -size 512x512 xc:none $(tr '\n' ' ' < "$work/draw.txt") \"$work/icon.png\""
for size in 48 128; do
  convert "$work/icon.png" -filter Lanczos -resize "${size}x${size}" -depth 8 -strip \
    -define png:exclude-chunks=date,time "$here/tivra-$size.png"
done
