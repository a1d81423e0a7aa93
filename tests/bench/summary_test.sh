#!/usr/bin/env bash
# bench/run.sh --summary over RESULT lines made up for the purpose: each
# figure of the goal table is judged by the table's goal, a figure that a
# benchmark which ran did not give is "missing" (never "met"), figures of
# benchmarks left out of the run are left out of the summary, and the exit
# status says whether every goal was met.
#
#   summary_test.sh <bench/run.sh>
set -u
run_sh=$1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failures=0

# Runs the summary over the logs; its lines, spaces squeezed, in $out.
summarise() {
  BENCH_LOGS=$logs bash "$run_sh" --summary >"$logs/summary.txt"
  status=$?
  out=$(tr -s ' ' <"$logs/summary.txt")
}
expect_line() {
  grep -qxF -- "$1" <<<"$out" || { echo "missing line: $1"; failures=$((failures + 1)); }
}
expect_no_line() {
  ! grep -qF -- "$1" <<<"$out" || { echo "unexpected: $1"; failures=$((failures + 1)); }
}
expect_status() {
  [ "$status" = "$1" ] || { echo "exit status $status, expected $1"; failures=$((failures + 1)); }
}

# A run with every kind of outcome.
cat >"$logs/ran.txt" <<'END'
bench_install 0
bench_ticket_list 0
bench_bzip2_decode 1
END
cat >"$logs/results.txt" <<'END'
bench_install RESULT install_vs_bzip2_cp 0.7 <= 0.7
bench_install RESULT install_peak_rss_mb_at_100mb 70.5 < 64
bench_install RESULT install_extra_ms 5 < 10
bench_install RESULT install_bad_ms nan < 10
bench_ticket_list RESULT open_vs_getline_cpu 2.5 <= 2
bench_ticket_list RESULT open_vs_getline_cpu 1.9 <= 3
END
summarise
expect_line "installation 100 MB mixed / (bzip2 -dc + cp) (time) 0.7 <= 0.7 met"
expect_line "setup peak RSS, 100 MB payload (MB) 70.5 < 64 NOT met"
expect_line "setup peak RSS, 1 GB payload (MB) - < 64 missing"
expect_line "opening 30000 lines / plain getline (CPU time) 1.9 <= 2 met (the benchmark says <= 3)"
expect_line "decode 100 MB mixed: bzip2 -dc time / ours (x faster) - >= 1.8 missing (bench_bzip2_decode failed or did not run)"
expect_line "decode 100 MB mixed: ours / lbzip2 -d -n 2 (time) - <= 1.25 missing (bench_bzip2_decode failed or did not run)"
expect_line " install_extra_ms 5 < 10 met (bench_install)"
expect_line "unreadable RESULT line from bench_install RESULT install_bad_ms nan < 10"
expect_line "bench_bzip2_decode ended with status 1"
expect_line "(4 figures of benchmarks not run are left out)"
expect_no_line "generation"
expect_status 1

# A run whose every figure meets its goal.
echo "bench_generator_run 0" >"$logs/ran.txt"
cat >"$logs/results.txt" <<'END'
bench_generator_run RESULT generation_headless_median_ms 9.99 < 10
bench_generator_run RESULT generation_scan_ratio 500 >= 500
END
summarise
expect_line "generation run 30000 tickets, headless median (ms) 9.99 < 10 met"
expect_line "generation: naive scan / index run (x) 500 >= 500 met"
expect_status 0

# The same run with one figure short of its goal.
echo "bench_generator_run RESULT generation_headless_median_ms 10 < 10" >>"$logs/results.txt"
summarise
expect_line "generation run 30000 tickets, headless median (ms) 10 < 10 NOT met"
expect_status 1

if [ "$failures" -ne 0 ]; then
  printf '%s\n' "--- last summary:" "$out"
  exit 1
fi
echo "summary checks passed"
