#!/usr/bin/env bash
# Which rank gets which triangle and row, by recursive coordinate bisection
# (solver/Partition), by PT-Scotch on the dual graph (through PETSc) and by
# the first-corner rule (contiguous node ranges),
# on 2, 3 and 4 ranks (4 oversubscribed on two cores) and three kinds of
# mesh: the 1 x 1 square with SubDivision S (bench/SolverBenchJob.cpp), a
# project of 8 x 3 blocks of unequal sizes and subdivisions as Orvane numbers
# it (written by orvane-batch analyze), and a long strip numbered along its
# length. Per line: the wall time of the step (slowest rank) and of its
# parts (choosing the ranks, moving the triangles, the rows), the peak
# memory it adds on a rank (largest), triangles and owned rows per rank
# (fewest, most) and the halo: nodes a rank names but another owns (most on
# a rank, summed over the ranks).
#
#   bench/run-partition-bench.sh [S ...]          (default: 300 1000)
#
# Environment: BUILD_DIR (default build), WORK (default
# /tmp/orvane-partition-bench), RANKS (default "2 3 4"), BLOCK_SCALE (the
# blocks' subdivisions times this, default 2), STRIP ("NX NY", default
# "4000 25").
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$source_dir/build"}
work=${WORK:-/tmp/orvane-partition-bench}
ranks=${RANKS:-"2 3 4"}
scale=${BLOCK_SCALE:-2}
strip=${STRIP:-"4000 25"}
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(300 1000)

cmake --build "$build_dir" --target orvane_partition_bench orvane_solver_bench_job orvane-batch \
  -j2 >/dev/null
bench=$build_dir/bench/orvane_partition_bench
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 OMPI_MCA_rmaps_base_oversubscribe=1

jobs=()
for s in "${sizes[@]}"; do
  mkdir -p "$work/square$s"
  "$build_dir/bench/orvane_solver_bench_job" "$s" "$work/square$s"
  jobs+=("square$s:$work/square$s")
done

blocks=$work/blocks
mkdir -p "$blocks/project" "$blocks/work/in" "$blocks/work/out" "$blocks/work/Analyze"
printf '8 3\r\n' >"$blocks/project/blocks.poj"
python3 - "$blocks/project/blocks.div" "$scale" <<'PY'
import sys
k = int(sys.argv[2])
columns = [(80, 1.0), (40, 5.0), (80, 2.0), (20, 1.0), (80, 3.0), (60, 1.0), (80, 2.0), (40, 4.0)]
rows = [(80, 1.0), (60, 3.0), (80, 1.0)]
line = lambda l: ' '.join('%d  %.14E' % (k * s, w) for s, w in l).replace('E+0', 'E+000') + ' '
open(sys.argv[1], 'w', newline='').write(line(columns) + '\r\n' + line(rows) + '\r\n')
PY
"$build_dir/batch/orvane-batch" analyze "$blocks/project/blocks.poj" "$blocks/work"
jobs+=("blocks8x3:$blocks/work/Analyze")
jobs+=("strip:strip $strip")

printf '%-12s %-12s %5s %8s %8s %8s %8s %9s %9s %9s %9s %9s %9s %9s %s\n' job rule ranks wall_s \
  choose_s move_s rows_s peak_MB \
  tri_min tri_max rows_min rows_max halo_max halo_sum print
for job in "${jobs[@]}"; do
  name=${job%%:*}
  where=${job#*:}
  triangles=$(mpirun -n 1 "$bench" first-corner $where | awk '{print $9}')
  for n in $ranks; do
    for rule in bisection ptscotch first-corner; do
      printf '%-12s ' "$name"
      mpirun -n "$n" "$bench" "$rule" $where
    done
  done
  echo "($name: $triangles triangles)"
done
