#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz"), writes their seed inputs and runs each target
# for the given number of seconds, 60 by default: ./scripts/fuzz.sh [seconds]
# Exits non-zero when a target reports a finding (a crash, a sanitizer report, a failed
# property, a leak, a timeout); the input that caused it is kept in fuzz/findings/<target>/.
# The corpus that a run grows stays in fuzz/corpus/<target>/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
case "$seconds" in
  '' | *[!0-9]*)
    echo "usage: $0 [seconds]" >&2
    exit 2
    ;;
esac

./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin=build/fuzz/fuzz
corpus=fuzz/corpus
findings=fuzz/findings

# fuzz <target> <seed kind> <longest input>
fuzz() {
  local target=$1 kind=$2 max_len=$3
  local log="build/fuzz/$target.log"
  rm -rf "${corpus:?}/seeds/$target"
  "$bin/make_seeds" "$kind" "$corpus/seeds/$target"
  mkdir -p "$corpus/$target" "$findings/$target"
  echo "== $target for $seconds s (log: $log)"
  # Value profiling guides the inputs towards the limits that the readers compare against.
  if "$bin/$target" -max_total_time="$seconds" -max_len="$max_len" -use_value_profile=1 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/$target/" \
    "$corpus/$target" "$corpus/seeds/$target" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || tail -n 3 "$log"
  else
    tail -n 60 "$log"
    echo "== $target: FINDING, see $findings/$target/" >&2
    return 1
  fi
}

status=0
fuzz fuzz_firmware_block firmware 500 || status=1
fuzz fuzz_layout_file layout 1024 || status=1
fuzz fuzz_json_import json 8192 || status=1
exit "$status"
