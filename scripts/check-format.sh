#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says; lists the ones
# that are not and fails. `clang-format -i FILE` formats one.
set -euo pipefail
cd "$(dirname "$0")/.."

unformatted=()
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done < <(git ls-files '*.cpp' '*.hpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "every C++ file is formatted"
