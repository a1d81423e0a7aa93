#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need;
# packages already present are left alone, so a second run costs nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbz2-dev bzip2
  libfltk1.3-dev
  xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core fonts-dejavu-extra
  liblnk-utils desktop-file-utils
  appstream man-db dpkg-dev libxml2-utils
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
