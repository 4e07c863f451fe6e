#!/usr/bin/env bash
# Builds Tessara (preset "default", reusing what is built already) and its Debian package in
# build/package/, and prints the package's path on stdout (all else goes to stderr).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh >&2
cmake --preset default >/dev/null
cmake --build --preset default >&2
rm -rf build/package
if ! cpack --config build/default/CPackConfig.cmake -B build/package >build/cpack.log 2>&1; then
  cat build/cpack.log >&2
  exit 1
fi
rm -rf build/package/_CPack_Packages
ls build/package/tessara_*.deb
