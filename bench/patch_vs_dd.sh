#!/usr/bin/env bash
# Times `tessara-cli patch` on a 4 MiB and a 64 MiB firmware file against dd writing the same
# 500 bytes in place (with and without fsync), and against `tessara-cli --version`, the tool's
# start-up alone, and reports the patch command's peak memory for each size. The patch reads
# and writes only the block and its 1 KiB rollback record, so no figure may grow with the
# file. bench/FileBench.cpp times the file layer's part alone.
#
# Usage: bench/patch_vs_dd.sh [path/to/tessara-cli]
# Without a path it builds tessara-cli with the bench preset first. Uses hyperfine when it is
# installed (apt-get install hyperfine), else a timed loop.
set -euo pipefail
cd "$(dirname "$0")/.."
samples="$PWD/tests/data"  # sample inputs shared by the tests and scripts

cli="${1:-}"
if [[ -z "$cli" ]]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target tessara-cli >/dev/null
  cli=build/bench/src/cli/tessara-cli
fi
cli="$(realpath "$cli")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

build=0                 # C100XEWG1: the block lies at file offset 0x3C64DC
offset=$((0x3C64DC))
runs=50

# A full layout with Caps Lock everywhere: 120 bytes of English strings, 96 of Russian.
cp "$samples/full-layout.json" "$work/layout.json"
"$cli" import --json "$work/layout.json" --out "$work/layout.rbn" >/dev/null
# The very 500 bytes that the patch writes, for dd.
"$cli" make-patch --layout "$work/layout.rbn" --build "$build" --out "$work/block.bin" >/dev/null
# Another key table block, put back before every timed run so that each run really writes:
# a patch whose block already holds the new bytes writes nothing.
sed 's/"ABC2","capsOff":"abc2"/"CBA2","capsOff":"cba2"/' "$work/layout.json" >"$work/other.json"
"$cli" import --json "$work/other.json" --out "$work/other.rbn" >/dev/null
"$cli" make-patch --layout "$work/other.rbn" --build "$build" --out "$work/other.bin" >/dev/null

for mib in 4 64; do
  fw="$work/firmware-$mib.bin"
  head -c "$((mib * 1024 * 1024))" /dev/urandom >"$fw"
  # The first patch puts a key table block into the noise; every timed one then passes the
  # check of the target block.
  "$cli" patch --layout "$work/layout.rbn" --build "$build" --firmware "$fw" --force >/dev/null
  sync

  patch_cmd="$cli patch --layout $work/layout.rbn --build $build --firmware $fw"
  dd_cmd="dd if=$work/block.bin of=$fw bs=500 count=1 seek=$offset oflag=seek_bytes conv=notrunc status=none"
  dd_sync_cmd="$dd_cmd conv=notrunc,fsync"
  prepare_cmd="dd if=$work/other.bin of=$fw bs=500 count=1 seek=$offset oflag=seek_bytes conv=notrunc status=none"

  echo "== $mib MiB firmware file"
  if command -v hyperfine >/dev/null; then
    hyperfine --style basic --warmup 3 --runs "$runs" -N --prepare "$prepare_cmd" \
      -n "tessara-cli patch" "$patch_cmd" \
      -n "dd conv=notrunc" "$dd_cmd" \
      -n "dd conv=notrunc,fsync" "$dd_sync_cmd" \
      -n "tessara-cli --version" "$cli --version"
  else
    for name in patch_cmd dd_cmd dd_sync_cmd; do
      start=$(date +%s%N)
      for ((i = 0; i < runs; i++)); do
        $prepare_cmd
        ${!name} >/dev/null
      done
      end=$(date +%s%N)
      printf '%-12s %8.2f ms per run (%d runs)\n' "$name" \
        "$(echo "($end - $start) / $runs / 1000000" | bc -l)" "$runs"
    done
  fi
  if [[ -x /usr/bin/time ]]; then
    $prepare_cmd
    /usr/bin/time -f "tessara-cli patch peak memory: %M KiB" $patch_cmd >/dev/null
  fi
done
