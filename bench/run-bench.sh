#!/bin/sh
# Builds Release and runs the benchmarks: the main viewer's redraw of about
# 200,000 sub-elements against a bare glDrawArrays of the same line loops,
# RebuildMesh of a 1 x 1 grid with SubDivision 1000 both ways, and Orvane's
# whole road from project files to the solver input against gmsh meshing the
# same 1000 x 1000 square; and what one undo step keeps and costs.
#
#   bench/run-bench.sh [--benchmark_... flags]
#
# BUILD_DIR overrides the build folder (default: build-bench in the source
# tree). gmsh comes from the Debian package gmsh; without it the gmsh run is
# skipped and no ratio is printed.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$source_dir/build-bench"}

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCH=ON >/dev/null
cmake --build "$build_dir" --target orvane_redraw_bench orvane_history_bench orvane_bench -j "$(nproc)"
"$build_dir/bench/orvane_redraw_bench"
"$build_dir/bench/orvane_history_bench"
if ! command -v gmsh >/dev/null 2>&1; then
  echo "gmsh not found: apt-get install -y gmsh for the comparison" >&2
fi
exec "$build_dir/bench/orvane_bench" "$@"
