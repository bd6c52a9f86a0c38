#!/usr/bin/env bash
# The elasto-plastic verification problems on refined meshes: Prandtl's
# strip load (collapse under load control, factor of safety at q = 4c) and
# the 2:1 slope against Bishop's simplified method, level 1 (the meshes of
# the tests) to FINEST, each level halving the cells. Prints a Markdown
# table with the error and the wall time of every run.
#
#   bench/plastic-convergence.sh [FINEST]      (default 3)
#
# Environment: BUILD_DIR (default build).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$source_dir/build"}
finest=${1:-3}
cmake --build "$build_dir" --target solver_tests -j2 >/dev/null
ORVANE_PLASTIC_TABLE=$finest "$build_dir/tests/solver/solver_tests" \
  --gtest_filter=PlasticVerification.ConvergenceTable | grep '^|'
