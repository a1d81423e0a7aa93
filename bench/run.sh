#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them one after another; each
# prints its own figures next to the reference it is measured against. The
# generation run in real windows follows where Xvfb and xdotool are found.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTIVRA_BENCH=ON -DTIVRA_TESTS=OFF -DTIVRA_GUI=ON >/dev/null
cmake --build build-bench -j "$(nproc)"
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
if [ -x build-bench/bench/generator_window_fltk ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  echo "== generator_window_fltk"
  bench/generator_window_fltk.sh build-bench/bench/generator_window_fltk
fi
