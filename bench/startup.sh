#!/usr/bin/env bash
# Start-up of tessara against the smallest Qt Widgets window: wall time and peak memory from
# the start of the process to its first painted window. Both programs end right after that
# paint (tessara through TESSARA_QUIT_AFTER_FIRST_PAINT), so a run is start-up plus exit.
# Measured on the offscreen platform and, when xvfb-run is installed, on a virtual X server;
# when valgrind is installed, also as instructions executed, which other work on a shared
# machine does not change (tessara in its Russian and its English interface).
#
#   bench/startup.sh              # builds both with the bench preset first
#   bench/startup.sh BUILD_DIR    # or measures the programs of a build you have
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target tessara minimal_qt_window
  build=build/bench
else
  build=$1
fi
tessara=$build/src/app/qt/tessara
minimal=$build/bench/minimal_qt_window
runs=${RUNS:-20}
export TESSARA_QUIT_AFTER_FIRST_PAINT=1

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Median wall time in ms (hyperfine when installed, else /usr/bin/time) and median peak
# resident memory in MiB (/usr/bin/time -v) of one program.
measure() {
  local program=$1 time_ms rss
  if command -v hyperfine >/dev/null; then
    time_ms=$(hyperfine --runs "$runs" --warmup 3 --export-json /dev/stdout --style none "$program" 2>/dev/null |
      python3 -c 'import json,sys; print(round(json.load(sys.stdin)["results"][0]["median"] * 1000, 1))')
  else
    time_ms=$(for _ in $(seq "$runs"); do
      /usr/bin/time -f '%e' "$program" 2>&1 >/dev/null | tail -1
    done | median | awk '{ print $1 * 1000 }')
  fi
  rss=$(for _ in $(seq "$runs"); do
    /usr/bin/time -v "$program" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
  done | median | awk '{ printf "%.1f", $1 / 1024 }')
  printf '| %s | %s | %s ms | %s MiB |\n' "$QT_QPA_PLATFORM" "$(basename "$program")" "$time_ms" "$rss"
}

printf '| platform | program | median time | median peak memory |\n|---|---|---|---|\n'
QT_QPA_PLATFORM=offscreen measure "$minimal"
QT_QPA_PLATFORM=offscreen measure "$tessara"
if command -v xvfb-run >/dev/null; then
  # One X server for all runs of both programs.
  xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb \
    bash -c "runs=$runs; $(declare -f median measure); measure '$minimal'; measure '$tessara'"
fi
if command -v valgrind >/dev/null; then
  # Instructions executed from the start to the first paint, offscreen.
  instructions() {
    env QT_QPA_PLATFORM=offscreen LANGUAGE="$2" valgrind --tool=callgrind \
      --callgrind-out-file=/dev/null "$1" 2>&1 | awk '/Collected/ { printf "%.1f", $4 / 1e6 }'
  }
  printf '\n| program | interface | instructions to the first paint |\n|---|---|---|\n'
  printf '| %s | - | %s M |\n' "$(basename "$minimal")" "$(instructions "$minimal" en)"
  for language in ru en; do
    printf '| %s | %s | %s M |\n' "$(basename "$tessara")" "$language" \
      "$(instructions "$tessara" "$language")"
  done
fi
