#!/usr/bin/env bash
# Every C++ file is laid out as .clang-format says.
cd "$(dirname "$0")/.." || exit 1
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -m 20 "warning:\|error:" "$report"
  echo "not laid out as .clang-format says: clang-format -i FILE"
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
