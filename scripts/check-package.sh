#!/usr/bin/env bash
# Builds the Debian package (reusing the default build), checks it with desktop-file-validate,
# appstreamcli and lintian, installs it on this machine with apt-get and runs the installed
# programs: tessara-cli on files it makes itself, tessara offscreen to its first paint.
# Installs what it needs; apt-get runs through sudo when not root.
set -euo pipefail
cd "$(dirname "$0")/.."
samples="$PWD/tests/data"  # sample inputs shared by the tests and scripts

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

started=$(date +%s)
step() {
  echo "== $* ($(($(date +%s) - started)) s)"
}
fail() {
  echo "check-package: $*" >&2
  exit 1
}

step "tools"
./scripts/install-deps.sh lintian desktop-file-utils appstream shared-mime-info man-db

step "package"
deb=$(./scripts/package.sh)
version=$(dpkg-deb --field "$deb" Version)
echo "$deb, version $version"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step "contents"
# Every file the package holds, and nothing else: no test, no benchmark, no build file.
expected="./usr/bin/tessara
./usr/bin/tessara-cli
./usr/share/applications/io.github.tessara_editor.Tessara.desktop
./usr/share/doc/tessara/changelog.gz
./usr/share/doc/tessara/copyright"
for size in 16 24 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/tessara.png"
done
expected+="
./usr/share/icons/hicolor/scalable/apps/tessara.svg
./usr/share/man/man1/tessara-cli.1.gz
./usr/share/man/man1/tessara.1.gz
./usr/share/metainfo/io.github.tessara_editor.Tessara.metainfo.xml
./usr/share/mime/packages/tessara.xml"
actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
  diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true
  fail "the package holds other files than expected (- expected, + held)"
fi
dpkg-deb --extract "$deb" "$work/root"

step "desktop-file-validate"
desktop-file-validate "$work/root/usr/share/applications/io.github.tessara_editor.Tessara.desktop"

step "appstreamcli validate"
metainfo="$work/root/usr/share/metainfo/io.github.tessara_editor.Tessara.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no AppStream release $version"

step "man pages"
for page in "$work"/root/usr/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

step "lintian"
lintian --fail-on error,warning --info "$deb"

step "install"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --reinstall "./$deb"
[ "$(dpkg-query -W -f='${Version}' tessara)" = "$version" ] || fail "tessara $version is not installed"
grep -qx '50:application/x-tessara-layout:\*\.rbn' /usr/share/mime/globs2 ||
  fail "the shared MIME database does not know *.rbn"
grep -q '^application/x-tessara-layout=.*io\.github\.tessara_editor\.Tessara\.desktop' \
  /usr/share/applications/mimeinfo.cache || fail "the desktop database does not know the entry"

step "installed tessara-cli"
cli=$(command -v tessara-cli) || fail "tessara-cli is not on PATH"
[ "$cli" = /usr/bin/tessara-cli ] || fail "tessara-cli is $cli, not the installed one"
[ "$(tessara-cli --version)" = "tessara-cli $version" ] || fail "tessara-cli --version"
(
  cd "$work"
  # A full layout with Caps Lock everywhere, as import takes it.
  cp "$samples/full-layout.json" layout.json
  tessara-cli import --json layout.json --out layout.rbn
  [ "$(stat -c %s layout.rbn)" -eq 500 ] || fail "layout.rbn is not 500 bytes"
  tessara-cli show --layout layout.rbn --json >shown.json
  grep -q '"capsOn":"WXYZ9","capsOff":"wxyz9"' shown.json || fail "show lost key 9"
  grep -q '"capsOn":"ЬЭЮЯ9","capsOff":"ьэюя9"' shown.json || fail "show lost Russian key 9"

  # A firmware image of C100XEWG1 (build 0, block at 0x3C64DC) that holds no key table yet.
  truncate -s 4M flash.bin
  if tessara-cli patch --layout layout.rbn --build C100XEWG1 --firmware flash.bin 2>refusal.txt; then
    fail "patch wrote into a block that is no key table"
  fi
  tessara-cli patch --layout layout.rbn --build C100XEWG1 --firmware flash.bin --force
  [ "$(tessara-cli detect --firmware flash.bin --json | grep -o '"matches":\[[0-9,]*\]')" = \
    '"matches":[0]' ] || fail "detect does not name build 0 alone"
  tessara-cli make-patch --layout layout.rbn --build 0 --out patch
  [ -s 'patch.ReadMe!.txt' ] || fail "make-patch wrote no instructions"
  dd if=flash.bin of=block.bin iflag=skip_bytes,count_bytes skip=$((0x3C64DC)) count=500 \
    status=none
  cmp block.bin patch.bin || fail "the patched block differs from the patch file"
  tessara-cli extract --firmware flash.bin --build 0 --out again.rbn
  tessara-cli show --layout again.rbn --json >again.json
  tessara-cli show --firmware flash.bin --build 0 --json >read.json
  cmp again.json read.json || fail "the extracted layout differs from the firmware's"
  grep -q '"capsOn":"WXYZ9","capsOff":"wxyz9"' read.json || fail "the firmware lost key 9"
)

step "installed tessara"
[ "$(command -v tessara)" = /usr/bin/tessara ] || fail "tessara is not on PATH"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM tessara --version)" = \
  "tessara $version" ] || fail "tessara --version"
(
  cd "$work"
  export HOME="$work" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  QT_QPA_PLATFORM=offscreen TESSARA_QUIT_AFTER_FIRST_PAINT=1 timeout 30 tessara ||
    fail "tessara did not reach its first paint and end"
)

step "passed"
