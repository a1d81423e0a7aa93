#!/usr/bin/env bash
# Configures and builds everything into build/ (or the folder given); further
# arguments go to the configure step. The configure step's notes (what is
# skipped and why) are shown. In CI (CI set) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
# The compiler cache (where installed) keys sources by their path below the
# checkout, so another checkout of the same tree (CI's fresh clone) hits it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
build_dir="${1:-build}"
shift || true
ci_flags=()
if [ -n "${CI:-}" ] && [ "${CI}" != 0 ] && [ "${CI}" != false ]; then
  ci_flags=(-DTIVRA_WERROR=ON)
fi
out=$(cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ci_flags[@]}" "$@" 2>&1) ||
  { printf '%s\n' "$out"; exit 1; }
# The compiler and library probes are left out; notes and warnings stay.
printf '%s\n' "$out" |
  grep -v -e '^-- Detecting' -e '^-- Check for working' -e '^-- Looking for' -e '^-- Performing Test' \
          -e '^-- The [A-Z]* compiler identification' -e '^-- Found ' || true
cmake --build "$build_dir" -j "$(nproc)"
