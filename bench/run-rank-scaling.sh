#!/usr/bin/env bash
# orvanesolve on 1, 2, 3 and 4 MPI ranks (3 and 4 oversubscribed on a
# 2-core machine) on the 1 x 1 project with SubDivision S: wall time,
# iterations, the largest rank's peak memory (PETSc's -memory_view) and the
# largest difference from the one-rank result over each column kind's scale
# (displacements, stresses, energy), as the parallel test measures it. For
# the direct way it also says whether the result file is byte for byte the
# one-rank file.
#
#   bench/run-rank-scaling.sh [S ...]      (default: 100 300)
#
# Environment: BUILD_DIR (default build), WORK (default
# /tmp/orvane-rank-scaling), RANKS (default "1 2 3 4"), DIRECT_MAX_S (largest S
# factorized, default 300), EXTRA (more orvanesolve options).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$source_dir/build"}
work=${WORK:-/tmp/orvane-rank-scaling}
ranks=(${RANKS:-1 2 3 4})
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100 300)

cmake --build "$build_dir" --target orvanesolve orvane_solver_bench_job -j2 >/dev/null
solver=$build_dir/solver/orvanesolve
make_job=$build_dir/bench/orvane_solver_bench_job
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 OMPI_MCA_rmaps_base_oversubscribe=1

mismatch() {
  python3 - "$1" "$2" <<'PY'
import sys
def rows(p):
    return [[float(x) for x in l.split()] for l in open(p, newline='').read().split('\r\n') if l]
a, b = rows(sys.argv[1]), rows(sys.argv[2])
kinds = {'displacement': [2, 3], 'stress': [0, 4, 5, 6, 7], 'energy': [1]}
worst = 0.0
for cols in kinds.values():
    scale = max(abs(r[c]) for r in a for c in cols) or 1.0
    worst = max(worst, max(abs(x[c] - y[c]) for x, y in zip(a, b) for c in cols) / scale)
print("%.1e" % worst)
PY
}

printf '%-6s %-10s %5s %9s %6s %12s %9s %s\n' S way ranks wall_s its peak_MB diff identical
for s in "${sizes[@]}"; do
  job=$work/s$s
  mkdir -p "$job"
  "$make_job" "$s" "$job" >/dev/null
  for way in direct iterative; do
    if [ "$way" = direct ] && [ "$s" -gt "${DIRECT_MAX_S:-300}" ]; then
      continue
    fi
    first=""
    for np in "${ranks[@]}"; do
      log=$job/log-$way-$np
      start=$(date +%s.%N)
      (cd "$job" && mpirun -np "$np" "$solver" "--$way" -memory_view ${EXTRA:-} >"$log" 2>&1) ||
        { echo "$s $way $np failed: $(grep error "$log" | head -1)"; continue; }
      wall=$(echo "$(date +%s.%N) - $start" | bc)
      its=$(sed -n 's/.*iterative (\([0-9]*\) iterations).*/\1/p' "$log")
      peak=$(sed -n 's/^Maximum (over computational time) process memory: *total [^ ]* max \([^ ]*\) .*/\1/p' "$log")
      cp "$job/data.plr" "$job/result-$way-$np.plr"
      diff="-" same="-"
      if [ -z "$first" ]; then
        first=$job/result-$way-$np.plr
      else
        diff=$(mismatch "$first" "$job/result-$way-$np.plr")
        cmp -s "$first" "$job/result-$way-$np.plr" && same=yes || same=no
      fi
      printf '%-6s %-10s %5s %9.2f %6s %12.0f %9s %s\n' "$s" "$way" "$np" "$wall" "${its:--}" \
        "$(python3 -c "print($peak / 1048576)")" "$diff" "$same"
    done
  done
done
