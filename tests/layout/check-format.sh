#!/usr/bin/env bash
# check-format.sh ROOT: fails when a C++ source of ours under ROOT differs
# from what clang-format makes of it with the project's .clang-format, and
# names the files. The layout fixtures are deliberately bad sources.
set -u
root=$1
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 2; }
status=0
while IFS= read -r file; do
  case "$file" in tests/layout/fixture-*) continue ;; esac
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file"
    status=1
  fi
done < <(git ls-files '*.cpp' '*.h')
exit $status
