#!/usr/bin/env bash
# Cross-compiles the Windows build into build-win/ (or the folder given) with
# MinGW-w64; further arguments go to the configure step. The Windows build
# holds the platform layer, the form model with its headless and Win32
# back-ends, tivra's logic, tivra.exe and their tests; scripts/test-windows.sh
# runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-win}"
shift || true
exec scripts/build.sh "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "$@"
