#!/usr/bin/env bash
# make-seeds.sh [ORVANE_BATCH]: rebuilds the seed inputs of the fuzz targets
# from the example projects. With the path of an orvane-batch program, also
# the node, element and run description seeds, which it writes. The fuzzers add to these corpora as they run; only the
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

# result_file: the stub solver's shape (two columns, nine characters a
# line) and the shapes the reader must take in its stride.
out=$here/corpus/result_file
mkdir -p "$out"
printf '0.25 0.50\r\n1.00 0.00\r\n0.33 0.67\r\n' >"$out/two-columns"
printf '0.25 0.50 0.75\r\n1.00 0.00\r\n0.33 0.67\r\n' >"$out/three-on-first-line"
printf '0.25 0.50\r\n\r\n1.00 0.00\r\n' >"$out/blank-line-in-middle"
printf '0.25\t0.50\r\n1.00\t0.00\r\n' >"$out/tab-separated"
printf '1.5E-3 -2e+2\r\n.5 5.\r\n' >"$out/real-forms"

# strength_file: one count byte (the materials), then the file; as the
# writer writes it, and in the other forms the reader takes.
out=$here/corpus/strength_file
mkdir -p "$out"
z=' 0.00000000000000E+0000'
printf '\x02%s\r\n%s\r\n' "0 $z $z $z" \
  "1  1.25000000000000E+0001  3.20000000000000E+0001  4.00000000000000E+0000" >"$out/as-written"
printf '\x02%s\n\n%s\n' '0 0 0 0' '1 10 30 5' >"$out/line-feeds-and-a-blank-line"
printf '\x03%s\r0\t%s\r%s\x1atail' '1 0 25.5 0' '1e1 2E1 0' '1 5. .5 0.25' >"$out/carriage-returns-and-ctrl-z"
printf '\x01%s\r\n' '1 -5 95 100' >"$out/out-of-range-but-readable"
printf '\x02%s\r\n' '0 0 0 0' >"$out/one-line-short"

# run_description: result paths that stay in the working folder, so that
# the whole solver runs.
out=$here/corpus/run_description
mkdir -p "$out"
printf '15 4 2 6 0 1\r\n..\\in\\data.nnd\r\n..\\in\\data.iel\r\n..\\in\\data.mt0\r\n..\\in\\data.tr0\r\n..\\out\\data.plr\r\n' >"$out/windows-paths"
printf '3 1 2 6 0 1\r\nn\r\ne\r\nm\r\nt\r\nresult.plr\r\n' >"$out/plain-names"
printf '0 0 0 0 0 0\r\n' >"$out/no-paths"
printf '$10 0x2 -1 +4 0 1 extra\r\na\rb\r\nc\nd\r\n\r\nr\x1aignored' >"$out/token-forms"

# node_file, element_file, run_description: what entering analysis mode
# writes for each example.
batch=${1:-}
if [ -z "$batch" ]; then
  echo "no orvane-batch given: node, element and run description seeds left as they are" >&2
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$here/corpus/node_file" "$here/corpus/element_file" "$here/corpus/run_description"
for dir in "$examples"/*/; do
  name=$(basename "$dir")
  [ -f "$dir$name.poj" ] || continue
  rm -rf "${work:?}"/*
  mkdir -p "$work/in" "$work/out" "$work/Analyze"
  "$batch" analyze "$dir$name.poj" "$work" >/dev/null
  cp "$work/in/data.nnd" "$here/corpus/node_file/$name"
  cp "$work/in/data.iel" "$here/corpus/element_file/$name"
  # Paths as Orvane writes them under its start-up directory, not this
  # machine's scratch folder.
  sed "s|$work|C:\\\\Orvane|" "$work/Analyze/in.txt" >"$here/corpus/run_description/$name"
done

# text_reader: a block-size byte, a script-length byte, the script (0
# integer, 1 real, 2 skip line, 3 seek end, 4 at end, 5 line, 6 line view,
# 7 count, 8 rewind), then the text.
out=$here/corpus/text_reader
mkdir -p "$out"
printf '\x00\x0c\x00\x01\x01\x00\x02\x07\x06\x08\x00\x05\x03\x041 2.5e1 3 0\r\n2 -1.25E+0000 0 1\r\n' \
  >"$out/node-lines-block-1"
printf '\x02\x08\x01\x01\x01\x01\x02\x01\x07\x010.%070d\r\n%035d\r\n' 5 7 >"$out/long-tokens-block-3"
printf '\x05\x06\x06\x06\x07\x04\x06\x06a\rb\r\r\nc\nd\x1ae\r\n' >"$out/line-ends-and-ctrl-z-block-7"
printf '\x08\x06\x00\x00\x00\x01\x01\x011 x 2 1e 3 -' >"$out/bad-and-cut-off-numbers"
