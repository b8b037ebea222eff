#!/usr/bin/env bash
# The C and C++ sources are as clang-format (with the tree's .clang-format) writes them; prints
# the files that are not. Usage: check-format.sh SOURCE_DIR [CLANG_FORMAT]
set -euo pipefail
top=$1
tool=${2:-clang-format}
command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps.sh test)"; exit 1; }
cd "$top"
mapfile -d '' files < <(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
bad=()
for f in "${files[@]}"; do
  "$tool" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted (run: clang-format -i FILE):\n'
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "${#files[@]} files formatted"
