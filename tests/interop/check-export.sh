#!/usr/bin/env bash
# check-export.sh BATCH STUBSOLVER EXAMPLES: exports every example at every
# level to .vtu and .msh and reads each file back with independent readers:
# meshio (both forms) and gmsh (the .msh files), where they are installed.
set -euo pipefail
batch=$1 stubsolver=$2 examples=$3
python=/usr/bin/python3
work=$(mktemp -d /tmp/orvane-export.XXXXXX)
trap 'rm -rf "$work"' EXIT

have_meshio=0
"$python" -c 'import meshio' 2>/dev/null && have_meshio=1
have_gmsh=0
command -v gmsh >/dev/null && have_gmsh=1
echo "meshio: $have_meshio  gmsh: $have_gmsh"

# name level nodes cells
expected="default1x1 master 4 1
default1x1 element 4 1
default1x1 subelement 9 2
numbering2x1 master 6 2
numbering2x1 element 6 2
numbering2x1 subelement 15 4
shaped4x3 master 19 10
shaped4x3 element 52 35
shaped4x3 subelement 174 70"

read_back() { # file nodes cells [point data names...]
  local file=$1 nodes=$2 cells=$3
  shift 3
  if ((have_meshio)); then
    "$python" - "$file" "$nodes" "$cells" "$@" <<'PY'
import sys, meshio
path, nodes, cells, names = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
m = meshio.read(path)
got_cells = sum(len(c.data) for c in m.cells)
assert len(m.points) == nodes, f"{path}: {len(m.points)} points, expected {nodes}"
assert got_cells == cells, f"{path}: {got_cells} cells, expected {cells}"
for c in m.cells:
    assert c.type in ("quad", "triangle6"), f"{path}: cell type {c.type}"
assert "Material" in m.cell_data and "Block" in m.cell_data, f"{path}: {list(m.cell_data)}"
for name in names:
    assert name in m.point_data, f"{path}: no point data {name}: {list(m.point_data)}"
    assert len(m.point_data[name]) == nodes
PY
  fi
  if ((have_gmsh)) && [[ $file == *.msh ]]; then
    log=$(gmsh -check "$file" 2>&1)
    grep -q "Info    : $nodes nodes" <<<"$log" || { echo "$file: gmsh read: $log"; exit 1; }
    grep -q "Info    : $cells elements" <<<"$log" || { echo "$file: gmsh read: $log"; exit 1; }
    if grep -q -E '^Error' <<<"$log"; then echo "$file: $log"; exit 1; fi
  fi
  echo "ok $file ($nodes nodes, $cells cells)"
}

while read -r name level nodes cells; do
  for ext in vtu msh; do
    out="$work/${name}_$level.$ext"
    "$batch" export "$examples/$name/$name.poj" "$out" --level "$level" >/dev/null
    extra=()
    [ "$level" = subelement ] && extra=(iu iv)
    read_back "$out" "$nodes" "$cells" "${extra[@]}"
  done
done <<<"$expected"

# Results of a solver run ride along as point data.
mkdir -p "$work/run/in" "$work/run/out" "$work/run/Analyze"
cp "$stubsolver" "$work/run/Analyze/stubsolver"
"$batch" analyze "$examples/shaped4x3/shaped4x3.poj" "$work/run" --solve
for ext in vtu msh; do
  out="$work/results.$ext"
  "$batch" export "$examples/shaped4x3/shaped4x3.poj" "$out" --results "$work/run" >/dev/null
  read_back "$out" 174 70 iu iv Pressure Energy
done

# The real solver's eight columns: the displacement rides as one vector, and
# the von Mises stress is there as the result viewer computes it.
awk 'BEGIN { for (i = 1; i <= 174; i++) printf "%d %d 0.5 -0.25 1 2 3 4\r\n", -i, i }' \
  >"$work/run/out/data.plr"
for ext in vtu msh; do
  out="$work/results8.$ext"
  "$batch" export "$examples/shaped4x3/shaped4x3.poj" "$out" --results "$work/run" >/dev/null
  read_back "$out" 174 70 iu iv Pressure Energy Displacement sx sy txy sz "von Mises Stress" \
    "Major Principal Stress" "Minor Principal Stress" "Maximum Shear Stress" "Principal Angle"
  if ((have_meshio)); then
    "$python" - "$out" <<'PY'
import sys, meshio
m = meshio.read(sys.argv[1])
d = m.point_data["Displacement"]
assert d.shape == (174, 3), f"{sys.argv[1]}: Displacement shape {d.shape}"
assert (d[:, 0] == 0.5).all() and (d[:, 1] == -0.25).all() and (d[:, 2] == 0).all()
assert (m.point_data["txy"] == 3).all()
# ((1 - 2)^2 + (2 - 4)^2 + (4 - 1)^2) / 2 + 3 * 3^2 = 34
s = m.point_data["von Mises Stress"]
assert (abs(s - 34 ** 0.5) < 1e-12).all(), f"{sys.argv[1]}: von Mises {s[:3]}"
# Mohr's circle of sx 1, sy 2, txy 3: centre 1.5, radius sqrt(0.25 + 9).
import math
r = math.sqrt(9.25)
assert (abs(m.point_data["Major Principal Stress"] - (1.5 + r)) < 1e-12).all()
assert (abs(m.point_data["Minor Principal Stress"] - (1.5 - r)) < 1e-12).all()
assert (abs(m.point_data["Maximum Shear Stress"] - r) < 1e-12).all()
a = math.degrees(math.atan2(6, -1) / 2)
assert (abs(m.point_data["Principal Angle"] - a) < 1e-9).all(), m.point_data["Principal Angle"][:3]
PY
  fi
done

# The export must match the mesh that was solved: another level is refused.
if "$batch" export "$examples/shaped4x3/shaped4x3.poj" "$work/wrong.vtu" --level element \
    --results "$work/run" 2>"$work/err"; then
  echo "a results export at the element level was not refused"; exit 1
fi
grep -q "has 174 nodes, but the export has 52" "$work/err" || { cat "$work/err"; exit 1; }
[ ! -e "$work/wrong.vtu" ] || { echo "a refused export left a file"; exit 1; }
echo "export read back by the independent readers"
