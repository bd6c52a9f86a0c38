#!/usr/bin/env bash
# make-help-pictures.sh [BUILD]: draws the pictures of the help document's
# Getting started chapter with orvane-batch and orvanesolve from BUILD
# (default build/), into Orvanehelp/images, and the von Mises picture also
# into docs/images. The first model is made as the chapter makes it: the
# wizard's two files of a 3 x 2 grid with every default kept, opened and
# saved, its one material as a new project has it, the base held and the
# top pressed.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
batch=$build/batch/orvane-batch
solver=$build/solver/orvanesolve
[ -x "$batch" ] || { echo "make-help-pictures.sh: no $batch" >&2; exit 1; }
[ -x "$solver" ] || { echo "make-help-pictures.sh: no $solver" >&2; exit 1; }

work=$(mktemp -d /tmp/orvane-help-pictures.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/out" "$work/Analyze" "$work/wizard"
cp "$solver" "$work/Analyze/orvanesolve"

# What Finish writes for ncol 3, nrow 2 and the grids as they come.
printf '3 2\r\n' >"$work/wizard/first.poj"
printf '1 1 1 1 1 1 \r\n1 1 1 1 ' >"$work/wizard/first.div"
"$batch" save "$work/wizard/first.poj" "$work/first.poj"
base=$work/first
printf ' 1.00000000000000E+0000  3.00000000000000E-0001  1.00000000000000E+0000\r\n' >"$base.mtl"
"$batch" render "$base.poj" "$work/master.png" --level master --indexing node --height 360

# The base, nodes 1 to 10, held in x and y; the top, nodes 3 to 12, pressed.
printf '1 10 0 0  0.00000000000000E+0000  0.00000000000000E+0000\r\n' >"$base.kin"
printf '3 12  1.00000000000000E+0000  0.00000000000000E+0000\r\n' >"$base.trc"
"$batch" render "$base.poj" "$work/boundaries.png" --level master --indexing node --height 360

"$batch" analyze "$base.poj" "$work" --solve
"$batch" render-results "$work" "$work/von-mises.png" --quantity von-mises --legend \
  --indexing none --height 360

# The pictures come stored without compression; deflated at the highest
# level they take a few kilobytes, and the RTF holds them twice as large.
deflate() {
  python3 - "$1" "$2" <<'PYTHON'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
chunks, pos = [], 8
while pos < len(data):
    (length,) = struct.unpack(">I", data[pos : pos + 4])
    chunks.append((data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]))
    pos += 12 + length
pixels = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
with open(sys.argv[2], "wb") as out:
    out.write(data[:8])
    written = False
    for kind, body in chunks:
        if kind == b"IDAT":
            if written:
                continue
            kind, body, written = b"IDAT", zlib.compress(pixels, 9), True
        out.write(struct.pack(">I", len(body)) + kind + body)
        out.write(struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
PYTHON
}

images=$repo/Orvanehelp/images
mkdir -p "$images" "$repo/docs/images"
deflate "$work/master.png" "$images/first-model-master.png"
deflate "$work/boundaries.png" "$images/first-model-boundaries.png"
deflate "$work/von-mises.png" "$images/first-model-von-mises.png"
cp "$images/first-model-von-mises.png" "$repo/docs/images/first-model-von-mises.png"
"$batch" results "$work"
