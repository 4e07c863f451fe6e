#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing, running and packaging Tessara need,
# and the packages named as arguments, when any of them is missing. Runs apt-get as root,
# through sudo when not root already.
set -euo pipefail

packages=(
  cmake g++ clang clang-format libclang-rt-14-dev make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  fonts-dejavu-core fonts-liberation2
  nlohmann-json3-dev libcli11-dev
  groff-base dpkg-dev file
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
