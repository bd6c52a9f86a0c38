#!/usr/bin/env bash
# make-seeds.sh: rebuilds the seed inputs of the fuzz targets from the
# example projects. The fuzzers add to these corpora as they run; only the
# seeds made here and the regression inputs are kept in the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
examples=$here/../../examples

# open_project: one selector byte, then the seven files joined by '|'.
out=$here/corpus/open_project
mkdir -p "$out"
project_input() { # selector base
  printf "\\x$1"
  local first=1
  for ext in poj div unm ubm mtl trc kin; do
    [ $first = 1 ] || printf '|'
    first=0
    [ -f "$2.$ext" ] && cat "$2.$ext"
  done
  return 0
}
for dir in "$examples"/*/; do
  name=$(basename "$dir")
  base=$dir$name
  [ -f "$base.poj" ] || continue
  project_input 7f "$base" >"$out/$name-level3"  # all seven
  project_input 32 "$base" >"$out/$name-level2"  # .poj, .div, .mtl, .trc only
  project_input 7d "$base" >"$out/$name-level1"  # no .div, the rest there
  project_input fc "$base" >"$out/$name-level0"  # no .poj, the rest there
done
