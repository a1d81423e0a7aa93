#!/usr/bin/env bash
# Installs the Debian packages one purpose needs; packages already present
# are left alone, so a second run costs nothing.
#
#   scripts/install-deps.sh [run|test|fuzz|bench|windows|ci]...   (default: run)
#
#   run    building the programs and starting tivra (on a virtual display
#          with a screenshot when there is no display)
#   test   run, plus the test suite: GoogleTest, the real-window test tools,
#          the shortcut and launcher checkers, the Debian package checkers
#          (lintian among them)
#   fuzz   the clang toolchain for the libFuzzer targets
#   bench  the benchmark library and the peer decoder lbzip2
#   windows  the Windows build and its tests: the MinGW-w64 cross compiler,
#          GoogleTest's sources, zlib for Windows, Wine to run the tests,
#          ImageMagick for tivra.exe's icon, Xvfb and xdotool for its
#          real-window tests
#   ci     everything .ci/run uses: test, fuzz and windows
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config
  libbz2-dev bzip2 zlib1g-dev
  libfltk1.3-dev
  xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core fonts-dejavu-extra
)
test_packages=(
  libgtest-dev libgmock-dev
  liblnk-utils desktop-file-utils
  appstream man-db dpkg-dev libxml2-utils lintian
)
fuzz_packages=(clang-14 libclang-rt-14-dev)
bench_packages=(libbenchmark-dev lbzip2)
windows_packages=(
  cmake g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  googletest libz-mingw-w64-dev wine wine64
  imagemagick xvfb xauth xdotool
)

packages=()
[ $# -eq 0 ] && set -- run
for purpose in "$@"; do
  case "$purpose" in
    run) packages+=("${run_packages[@]}") ;;
    test) packages+=("${run_packages[@]}" "${test_packages[@]}") ;;
    fuzz) packages+=("${fuzz_packages[@]}") ;;
    bench) packages+=("${run_packages[@]}" "${bench_packages[@]}") ;;
    windows) packages+=("${windows_packages[@]}") ;;
    ci) packages+=("${run_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}" "${windows_packages[@]}") ;;
    *) echo "usage: $0 [run|test|fuzz|bench|windows|ci]..." >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
