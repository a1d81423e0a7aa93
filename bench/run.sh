#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them one after another; each
# prints its own figures next to the reference it is measured against:
# bench_install (a 100 MB PowerArc package installed through the headless
# setup against bzip2 -dc and cp, and the setup's peak memory), bench_staging
# (the container staging against cp), and the others. The generation run in
# real windows follows where Xvfb and xdotool are found.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTIVRA_BENCH=ON -DTIVRA_TESTS=OFF -DTIVRA_GUI=ON >/dev/null
cmake --build build-bench -j "$(nproc)"
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  if [ "$(basename "$b")" = bench_ticket_list ]; then
    # Opening a ticket file next to plain std::getline reading of the same file.
    "$b" | tee /dev/stderr | awk '
      $1 ~ /^BM_OpenList30000/ { open = $4 }
      $1 ~ /^BM_ReadLinesPlainStd30000/ { plain = $4 }
      END { if (open && plain) printf "open / plain std reading, CPU time: %.2f (goal: at most 3)\n", open / plain }'
  elif [ "$(basename "$b")" = bench_bzip2_decode ]; then
    # One bzip2 stream decoded on every core next to bzip2 -dc and lbzip2 -d -n 2.
    "$b" --rounds 5
  elif [ "$(basename "$b")" = bench_staging ]; then
    # Many short rounds: the medians need them on a shared machine.
    "$b" --runs 15
  else
    "$b"
  fi
done
if [ -x build-bench/bench/generator_window_fltk ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  echo "== generator_window_fltk"
  bench/generator_window_fltk.sh build-bench/bench/generator_window_fltk
fi
