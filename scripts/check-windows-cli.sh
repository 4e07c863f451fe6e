#!/usr/bin/env bash
# Cross-builds tessara-cli.exe (preset "windows") and runs it under Wine beside the Linux
# tessara-cli (build/default) on the same inputs, each in a temporary folder of its own. For
# every command both must end with the same exit code and print the same bytes on stdout and
# stderr, the folder names aside; at the end both folders must hold the same files, byte for
# byte. The one allowed difference is the last line of a patch's instructions, which names
# the patch file by its full path: the Windows name there is checked on its own.
# Installs what it needs; apt-get runs through sudo when not root. KEEP=1 keeps the temporary
# folders, inputs and outputs.
set -euo pipefail
cd "$(dirname "$0")/.."
samples="$PWD/tests/data"  # sample inputs shared by the tests and scripts

started=$(date +%s)
step() {
  echo "== $* ($(($(date +%s) - started)) s)"
}
fail() {
  echo "check-windows-cli: $*" >&2
  exit 1
}

step "tools"
./scripts/install-deps.sh g++-mingw-w64-x86-64 wine64
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64 # Debian keeps wine64's launcher off PATH
[ -x "$wine" ] || fail "no wine64 launcher"

step "tessara-cli.exe (preset windows)"
cmake --preset windows >/dev/null
cmake --build --preset windows
exe=$PWD/build/windows/src/cli/tessara-cli.exe
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print $3 }' | LC_ALL=C sort -u)
echo "imports: ${dlls//$'\n'/ }"
for dll in $dlls; do
  case "${dll^^}" in
    KERNEL32.DLL | MSVCRT.DLL | UCRTBASE.DLL | API-MS-WIN-CRT-*.DLL | SHELL32.DLL | USER32.DLL |\
      ADVAPI32.DLL) ;;
    *) fail "tessara-cli.exe needs $dll, which Windows does not bring" ;;
  esac
done

step "tessara-cli for Linux (build/default)"
[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build build/default --target tessara-cli -j2
cli=$PWD/build/default/src/cli/tessara-cli

work=$(mktemp -d)
export WINEPREFIX="$work/wine" WINEDEBUG=-all
cleanup() {
  # Ends the Wine server of this prefix alone, then removes everything unless KEEP is set.
  [ ! -d "$WINEPREFIX" ] || "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
  if [ -n "${KEEP:-}" ]; then
    echo "kept $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

step "Wine prefix"
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || {
  cat "$work/wineboot.log"
  fail "wineboot failed"
}

step "sample inputs"
inputs="$work/inputs"
mkdir "$inputs"
(
  cd "$inputs"
  # A full layout with Caps Lock everywhere, as import takes it, and one with other letters.
  cp "$samples/full-layout.json" layout.json
  sed -e 's/ABC2/CAB2/; s/abc2/cab2/; s/ЬЭЮЯ9/ЯЮЭЬ9/; s/ьэюя9/яюэь9/' layout.json >раскладка.json
  "$cli" import --json layout.json --out layout.rbn >/dev/null
  # The block of build 0 as the firmware holds it, put into 4 MiB of noise at the offset
  # that `builds` prints for that build.
  "$cli" make-patch --layout layout.rbn --build 0 --out block >/dev/null
  offset=$(("$("$cli" builds | awk '$1 == "0" { print $NF }')"))
  head -c $((4 * 1024 * 1024)) /dev/urandom >firmware.bin
  cp firmware.bin noise.bin
  dd if=block.bin of=firmware.bin bs=500 count=1 seek="$offset" oflag=seek_bytes conv=notrunc \
    status=none
  cp firmware.bin прошивка.bin
  rm block.bin 'block.ReadMe!.txt'
  "$cli" show --firmware firmware.bin --build 0 --json | grep -q '"capsOn":"WXYZ9"' ||
    fail "the sample firmware does not read back"
)

linux_dir="$work/linux"
windows_dir="$work/windows"
windows_name="Z:${windows_dir//\//\\}" # the folder as Windows programs under Wine name it
cp -r "$inputs" "$linux_dir"
cp -r "$inputs" "$windows_dir"
results="$work/results"
mkdir "$results"

# The text of a file with `folder` written as DIR, and a backslash after it as a slash.
normalised() {
  local text
  text=$(
    cat "$1"
    echo .
  )
  text=${text%.}
  text=${text//"$2"/DIR}
  printf '%s' "${text//DIR\\/DIR/}"
}

checks=0
failures=0
# Reports one difference; a check with any is one failure.
mismatch() {
  echo "MISMATCH $*"
  failed=1
}
# check_done <what>: counts the check that just ran, and prints it when it passed.
check_done() {
  checks=$((checks + 1))
  if [ "$failed" = 1 ]; then
    failures=$((failures + 1))
  else
    echo "ok  $*"
  fi
  failed=0
}
failed=0

# compare <name> <expected exit code> <arguments...>: runs both programs in their folders;
# @DIR@ in an argument stands for the folder's full name and the system's separator.
compare() {
  local name=$1 expected=$2
  shift 2
  local linux_args=("${@//@DIR@/$linux_dir/}") windows_args=("${@//@DIR@/$windows_name\\}")
  local l="$results/$name.linux" w="$results/$name.windows" code
  code=0
  (cd "$linux_dir" && "$cli" "${linux_args[@]}" >"$l.out" 2>"$l.err" </dev/null) || code=$?
  echo "$code" >"$l.code"
  code=0
  (cd "$windows_dir" && "$wine" "$exe" "${windows_args[@]}" >"$w.out" 2>"$w.err" </dev/null) ||
    code=$?
  echo "$code" >"$w.code"

  if [ "$(cat "$l.code")" != "$expected" ]; then
    mismatch "$name: Linux ended with $(cat "$l.code"), not $expected"
    cat "$l.err"
  fi
  if ! cmp -s "$l.code" "$w.code"; then
    mismatch "$name: exit code $(cat "$l.code") on Linux, $(cat "$w.code") on Windows"
  fi
  local stream
  for stream in out err; do
    if ! cmp -s <(normalised "$l.$stream" "$linux_dir") \
      <(normalised "$w.$stream" "$windows_name"); then
      mismatch "$name: std$stream differs (< Linux, > Windows)"
      diff <(normalised "$l.$stream" "$linux_dir" | od -c) \
        <(normalised "$w.$stream" "$windows_name" | od -c) | head -n 20 || true
    fi
  done
  check_done "$name (exit $expected)"
}

step "commands"
compare version 0 --version
compare help 0 --help
compare builds 0 builds
compare builds-json 0 builds --json
compare show-firmware 0 show --firmware firmware.bin --build 0
compare show-firmware-json 0 show --firmware firmware.bin --build C100XEWG1 --json
compare show-layout 0 show --layout layout.rbn
compare show-layout-json 0 show --layout layout.rbn --json
compare show-json-layout 0 show --layout layout.json --json
compare extract 0 extract --firmware firmware.bin --build 0 --out extracted
compare show-extracted-json 0 show --layout extracted.rbn --json
compare detect 0 detect --firmware firmware.bin
compare detect-json 0 detect --firmware firmware.bin --json
compare detect-noise 1 detect --firmware noise.bin
compare import 0 import --json layout.json --out imported
compare import-again 0 import --json layout.json --out imported.rbn
compare make-patch 0 make-patch --layout layout.rbn --build C100XEDj1 --out @DIR@patch
compare patch-refused 1 patch --layout layout.rbn --build 0 --firmware noise.bin
compare usage-error 2 show --layout layout.rbn --build 0
compare unknown-build 2 extract --firmware firmware.bin --build C200 --out x.rbn
compare missing-file 1 show --layout нет.rbn
# Cyrillic names, read and written.
compare import-cyrillic 0 import --json раскладка.json --out раскладка
compare show-cyrillic-json 0 show --layout раскладка.rbn --json
compare patch-cyrillic 0 patch --layout раскладка.rbn --build 0 --firmware прошивка.bin
compare show-patched-cyrillic 0 show --firmware прошивка.bin --build 0 --json
compare make-patch-cyrillic 0 make-patch --layout раскладка.json --build 6 --out @DIR@патч
compare extract-cyrillic 0 extract --firmware прошивка.bin --build 0 --out извлечено.rbn

step "written files"
# Every file, in both folders alike.
listing() {
  (cd "$1" && find . -type f | LC_ALL=C sort)
}
if [ "$(listing "$linux_dir")" != "$(listing "$windows_dir")" ]; then
  mismatch "the folders hold other files (< Linux, > Windows)"
  diff <(listing "$linux_dir") <(listing "$windows_dir") || true
fi
check_done "the same files in both folders"
# The patch changed the firmware, and the patch files are blocks.
cmp -s "$linux_dir/прошивка.bin" "$inputs/прошивка.bin" &&
  mismatch "patch left прошивка.bin as it was"
for patch in patch патч; do
  [ "$(stat -c %s "$linux_dir/$patch.bin")" -eq 500 ] || mismatch "$patch.bin is not 500 bytes"
done
check_done "the Linux run patched the firmware and wrote 500-byte patches"
while IFS= read -r file; do
  file=${file#./}
  case "$file" in
    *.ReadMe!.txt)
      # All lines but the last alike; the last names the patch file, in Windows-1251.
      patch=${file%.ReadMe!.txt}.bin
      patch_name=$(printf '%s' "$patch" | iconv -f UTF-8 -t WINDOWS-1251)
      expected_linux="FileName=$linux_dir/$patch_name"
      expected_windows="FileName=$windows_name\\$patch_name"
      if ! cmp -s <(head -n -1 "$linux_dir/$file") <(head -n -1 "$windows_dir/$file"); then
        mismatch "$file: the lines before the file name differ"
      elif [ "$(tail -n 1 "$linux_dir/$file")" != "$expected_linux"$'\r' ]; then
        mismatch "$file: Linux's last line is not FileName=$linux_dir/$patch and CR LF"
      elif [ "$(tail -n 1 "$windows_dir/$file")" != "$expected_windows"$'\r' ]; then
        mismatch "$file: Windows' last line is not FileName=$windows_name\\$patch and CR LF"
      fi
      check_done "$file (the last line names the patch file on each system)"
      ;;
    *)
      if ! cmp -s "$linux_dir/$file" "$windows_dir/$file"; then
        mismatch "$file differs"
        cmp -l "$linux_dir/$file" "$windows_dir/$file" | head -n 5 || true
      fi
      check_done "$file"
      ;;
  esac
done < <(listing "$linux_dir")

if [ "$failures" -ne 0 ]; then
  fail "$failures of $checks checks failed; KEEP=1 keeps the folders and outputs"
fi
step "passed: $checks checks"
