#!/usr/bin/env bash
# Installs what is missing, builds, and runs Orvane's main job. With a display
# it lays out a start-up directory and starts Orvane there; without one it
# does the job headless: the example projects are opened and described, the
# structure is drawn to PNG pictures, and the shaped one is analysed and
# solved, its results read back, exported and drawn, ending with its largest
# displacement; then the slope's factor of safety is found and its plastic
# strain, which shows the slip surface, drawn with the legend.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
bash tools/install-packages.sh
bash tools/build.sh build -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF
batch=$repo/build/batch/orvane-batch

# The start-up directory: the folders Orvane expects, both solvers, the help
# document and the examples. Orvane starts orvanesolve when the folder holds
# it and the stand-in otherwise, so a build without the real solver still
# runs end to end.
run=$(mktemp -d /tmp/orvane-run.XXXXXX)
mkdir -p "$run/in" "$run/out" "$run/Analyze" "$run/Orvanehelp"
cp build/stubsolver/stubsolver "$run/Analyze/stubsolver"
if [ -x build/solver/orvanesolve ]; then
  cp build/solver/orvanesolve "$run/Analyze/orvanesolve"
fi
cp -r build/Orvanehelp/. "$run/Orvanehelp/"
cp -r examples "$run/examples"
echo "start-up directory: $run"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cd "$run"
  exec "$repo/build/shell/Orvane"
fi

for project in "$run"/examples/*/*.poj; do
  echo "== $project"
  "$batch" info "$project"
done
"$batch" save "$run/examples/shaped4x3/shaped4x3.poj" "$run/shaped4x3-saved.poj"
echo "saved: $run/shaped4x3-saved.{poj,div,unm,ubm,mtl,trc,kin}"
"$batch" render "$run/examples/shaped4x3/shaped4x3.poj" "$run/shaped4x3.png" --indexing piece
echo "picture: $run/shaped4x3.png"
"$batch" render "$run/examples/shaped4x3/shaped4x3.poj" "$run/shaped4x3-master.png" --level master --coordinate
echo "picture: $run/shaped4x3-master.png"
"$batch" analyze "$run/examples/shaped4x3/shaped4x3.poj" "$run" --solve
echo "solver input: $run/in/data.iel $run/in/data.nnd $run/in/data.mt0 $run/in/data.tr0 $run/Analyze/in.txt"
echo "solver result: $run/out/data.plr"
summary=$("$batch" results "$run")
echo "$summary"
"$batch" export "$run/examples/shaped4x3/shaped4x3.poj" "$run/shaped4x3.vtu" --results "$run"
echo "exported for ParaView: $run/shaped4x3.vtu"
"$batch" render-results "$run" "$run/shaped4x3-result.png"
echo "result picture: $run/shaped4x3-result.png"
if [ -x "$run/Analyze/orvanesolve" ]; then
  "$batch" render-results "$run" "$run/shaped4x3-von-mises.png" --legend --deformed \
    --quantity von-mises --indexing none
  echo "von Mises stress on the deformed shape, with its legend: $run/shaped4x3-von-mises.png"
  echo "solved by orvanesolve; largest displacement of the shaped example:" \
    "$(printf '%s\n' "$summary" | sed -n 's/^max_displacement //p')"
  # The slope: strength reduction until it no longer stands, in a work
  # folder of its own so that the shaped example's results stay.
  echo "== factor of safety of $run/examples/slope/slope.poj"
  "$batch" safety "$run/examples/slope/slope.poj" "$run/slope"
  echo "trials: $run/slope/out/safety.txt"
  "$batch" render-results "$run/slope" "$run/slope-plastic-strain.png" --legend \
    --quantity plastic-strain --indexing none
  echo "plastic strain of the slope at its factor of safety, with its legend:" \
    "$run/slope-plastic-strain.png"
else
  echo "orvanesolve was not built: the result holds the stand-in solver's random numbers"
fi
