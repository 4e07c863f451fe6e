#!/usr/bin/env bash
# Installs what is missing, builds Tessara and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tessara
exec ./build/default/src/app/qt/tessara "$@"
