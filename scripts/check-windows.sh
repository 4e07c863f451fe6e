#!/usr/bin/env bash
# Builds the model, the key table image and the file layer for 64-bit Windows with MinGW-w64,
# warnings as errors, into static libraries: the Windows file operations
# (src/files/PlatformWindows.cpp) are compiled nowhere else.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  apt-get install -y g++-mingw-w64-x86-64
fi
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTESSARA_WERROR=ON -DTESSARA_BUILD_QT=OFF -DTESSARA_BUILD_TESTS=OFF \
  >/dev/null
cmake --build build/windows --target model image files -j2
echo "the model, image and files libraries build for Windows"
