#!/usr/bin/env bash
# Installs what is missing, builds, and runs Orvane's main job on an example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
bash tools/build.sh build -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF
batch=build/batch/orvane-batch
out=$(mktemp -d /tmp/orvane-main.XXXXXX)
for project in examples/*/*.poj; do
  echo "== $project"
  "$batch" info "$project"
done
"$batch" save examples/shaped4x3/shaped4x3.poj "$out/shaped4x3.poj"
echo "saved: $(ls "$out")  in $out"
