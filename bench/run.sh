#!/usr/bin/env bash
# Builds the benchmarks in release mode (build-bench), runs them one after
# another, each printing its own figures next to the reference it is measured
# against, and ends with a summary of every goal: the figure, the goal and
# "met", "NOT met" or "missing".
#
#   bench/run.sh [NAME...]
#   bench/run.sh --summary     (the summary of the last run again, from its
#                               logs in build-bench/bench-logs, or BENCH_LOGS)
#
# Without names every benchmark runs: the bench_* programs, then the
# generation run in real windows (generator_window_fltk) where Xvfb and
# xdotool are found. Names pick some of them, with or without the "bench_"
# prefix (bench/run.sh install ticket_list generator_window_fltk). The exit
# status is 0 when every goal of the benchmarks that ran was met, 1 when one
# was not or a figure is missing, 2 for an unknown name.
#
# RESULT lines: a benchmark states each figure that has a goal on a line of
# its standard output of its own,
#
#   RESULT <name> <value> <op> <goal>
#
# name: letters, digits and "_", saying what is measured and in which unit
# (install_peak_rss_mb_at_100mb); value: a decimal number; op: <, <=, > or
# >=, so that "value op goal" is true when the goal is met; goal: a decimal
# number; anything after the goal is ignored. Example:
#
#   RESULT install_vs_bzip2_cp 0.642 <= 0.7
#
# The table in goals() below lists the figures a run expects: which
# benchmark gives each, its name and its goal. Those figures are judged by
# the table's goal (where the benchmark states another, the summary says
# so); any other RESULT line is listed after them, judged by its own goal. A
# figure of the table whose benchmark ran (or was due to run) but gave no
# valid line for it shows "missing".
set -uo pipefail
cd "$(dirname "$0")/.."

# benchmark | figure | op | goal | what the figure is
goals() {
  cat <<'EOF'
bench_bzip2_decode|decode_speedup_vs_bzip2|>=|1.8|decode 100 MB mixed: bzip2 -dc time / ours (x faster)
bench_bzip2_decode|decode_time_vs_lbzip2|<=|1.25|decode 100 MB mixed: ours / lbzip2 -d -n 2 (time)
bench_install|install_vs_bzip2_cp|<=|0.7|installation 100 MB mixed / (bzip2 -dc + cp) (time)
bench_install|install_peak_rss_mb_at_100mb|<|64|setup peak RSS, 100 MB payload (MB)
bench_install|install_peak_rss_mb_at_1024mb|<|64|setup peak RSS, 1 GB payload (MB)
bench_generator_run|generation_headless_median_ms|<|10|generation run 30000 tickets, headless median (ms)
bench_generator_run|generation_scan_ratio|>=|500|generation: naive scan / index run (x)
generator_window_fltk|generation_window_ms|<|300|generation 30000 tickets, real window (ms)
generator_window_fltk|generation_window_gauge_values|>=|2|generation in the real window: gauge values seen per run
bench_ticket_list|open_vs_getline_cpu|<=|2|opening 30000 lines / plain getline (CPU time)
EOF
}

# Every benchmark there is: the programs built, the ones the table expects
# (a program not built yet still shows its figures as missing), and the
# real-window run last.
all_benchmarks() {
  {
    for b in build-bench/bench/bench_*; do [ -x "$b" ] && basename "$b"; done
    goals | cut -d'|' -f1 | grep '^bench_'
  } | sort -u
  echo generator_window_fltk
}

# Each benchmark's output, its exit status and its RESULT lines.
logs=${BENCH_LOGS:-build-bench/bench-logs}

# The summary of the run whose logs are in $logs: ran.txt ("<benchmark>
# <exit status>" per benchmark run) and results.txt ("<benchmark> RESULT ..."
# per line).
summary() {
  echo "load at start:$(cat "$logs/load_start.txt" 2>/dev/null)"
  echo "load at end:  $(cat "$logs/load_end.txt" 2>/dev/null)"
  goals | awk -F'|' -v results="$logs/results.txt" -v ran="$logs/ran.txt" '
    function number(s) { return s ~ /^-?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$/ }
    function holds(v, op, g) {
      if (op == "<") return v + 0 < g + 0
      if (op == "<=") return v + 0 <= g + 0
      if (op == ">") return v + 0 > g + 0
      if (op == ">=") return v + 0 >= g + 0
      return 0
    }
    BEGIN {
      while ((getline line < ran) > 0) { split(line, r, " "); status[r[1]] = r[2] }
      # "<benchmark> RESULT <name> <value> <op> <goal>"; the last line of a name counts.
      while ((getline line < results) > 0) {
        n = split(line, f, " ")
        if (n < 6 || !number(f[4]) || !number(f[6]) || f[5] !~ /^(<|<=|>|>=)$/) {
          unreadable[++unreadable_count] = line
          continue
        }
        value[f[3]] = f[4]; own_op[f[3]] = f[5]; own_goal[f[3]] = f[6]; from[f[3]] = f[1]
      }
      failed = 0
    }
    {
      bench = $1; name = $2; op = $3; goal = $4; what = $5
      expected[name] = 1
      if (!(bench in status)) { left_out++; next }
      if (name in value) {
        verdict = holds(value[name], op, goal) ? "met" : "NOT met"
        shown = sprintf("%.4g", value[name])
      } else {
        verdict = "missing"; shown = "-"
      }
      if (verdict != "met") failed = 1
      note = ""
      if (name in value && (own_op[name] != op || own_goal[name] + 0 != goal + 0))
        note = "  (the benchmark says " own_op[name] " " own_goal[name] ")"
      if (verdict == "missing" && status[bench] != 0) note = "  (" bench " failed or did not run)"
      printf "%-62s %9s  %-2s %-5s  %s%s\n", what, shown, op, goal, verdict, note
    }
    END {
      others = 0
      for (name in value) {
        if (name in expected) continue
        if (!others++) print "other figures:"
        verdict = holds(value[name], own_op[name], own_goal[name]) ? "met" : "NOT met"
        if (verdict != "met") failed = 1
        printf "  %-60s %9.4g  %-2s %-5s  %s  (%s)\n", name, value[name], own_op[name], own_goal[name], verdict, from[name]
      }
      for (i = 1; i <= unreadable_count; i++) {
        printf "unreadable RESULT line from %s\n", unreadable[i]
        failed = 1
      }
      if (left_out) printf "(%d figures of benchmarks not run are left out)\n", left_out
      for (b in status) if (status[b] != 0) { printf "%s ended with status %s\n", b, status[b]; failed = 1 }
      exit failed
    }'
}

if [ "${1:-}" = --summary ]; then
  [ -f "$logs/ran.txt" ] || { echo "no run in $logs" >&2; exit 1; }
  summary
  exit
fi

scripts/install-deps.sh bench || exit 1
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTIVRA_BENCH=ON -DTIVRA_TESTS=OFF -DTIVRA_GUI=ON >/dev/null || exit 1
cmake --build build-bench -j "$(nproc)" || exit 1

known=$(all_benchmarks)
selected=()
for arg in "$@"; do
  name=$arg
  grep -qx "$name" <<<"$known" || name=bench_$arg
  if ! grep -qx "$name" <<<"$known"; then
    echo "unknown benchmark: $arg; known: $(echo $known)" >&2
    exit 2
  fi
  selected+=("$name")
done
[ ${#selected[@]} -eq 0 ] && mapfile -t selected <<<"$known"

rm -rf "$logs"
mkdir -p "$logs"
: >"$logs/results.txt"
: >"$logs/ran.txt"

# Runs one benchmark, its output on the terminal; the caller keeps a copy.
run_benchmark() {
  local name=$1 program=build-bench/bench/$1
  if [ "$name" = generator_window_fltk ]; then
    if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
      echo "no Xvfb or xdotool: not run"
      return 1
    fi
  fi
  if [ ! -x "$program" ]; then
    echo "no program $program"
    return 1
  fi
  case "$name" in
    bench_ticket_list)
      # Opening a ticket file next to plain std::getline reading of the same
      # file, by CPU time: medians of repetitions run in turns, so the load of
      # a shared machine falls on both sides alike.
      "$program" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true | awk '
        { print; fflush() }
        $1 == "BM_OpenList30000_median" { open = $4 }
        $1 == "BM_ReadLinesPlainStd30000_median" { plain = $4 }
        END { if (open && plain) printf "RESULT open_vs_getline_cpu %.2f <= 2\n", open / plain }'
      ;;
    bench_bzip2_decode)
      # One bzip2 stream decoded on every core next to bzip2 -dc and
      # lbzip2 -d -n 2, in rounds that take turns.
      "$program" --rounds 5
      ;;
    bench_staging)
      # Many short rounds: the medians need them on a shared machine.
      "$program" --runs 15
      ;;
    generator_window_fltk)
      bench/generator_window_fltk.sh "$program"
      ;;
    *)
      "$program"
      ;;
  esac
}

uptime | sed 's/.*load average:/ /' >"$logs/load_start.txt"
echo "load at start:$(cat "$logs/load_start.txt")"
for name in "${selected[@]}"; do
  echo "== $name"
  run_benchmark "$name" 2>&1 | tee "$logs/$name.log"
  status=${PIPESTATUS[0]}
  echo "$name $status" >>"$logs/ran.txt"
  grep '^RESULT ' "$logs/$name.log" | sed "s/^/$name /" >>"$logs/results.txt"
done

uptime | sed 's/.*load average:/ /' >"$logs/load_end.txt"
echo
echo "== summary"
summary
