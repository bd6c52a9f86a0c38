#!/usr/bin/env bash
# Times the assembly of K and f (from "assembling 0%" to "assembling 100%"
# on orvanesolve's progress lines) and the whole iterative run of the
# SubDivision S bench job (bench/SolverBenchJob.cpp), for this build's
# orvanesolve and another one given in OTHER, run back to back in turns so
# that both see the same machine. Also says whether the two result files
# are byte for byte the same.
#
#   OTHER=/path/to/orvanesolve bench/run-assembly-bench.sh [S ...]   (default: 400)
#
# Environment: BUILD_DIR (default build), WORK (default /tmp/orvane-assembly-bench),
# ROUNDS (turns per binary, default 2), NP (MPI ranks, default 1).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$source_dir/build"}
work=${WORK:-/tmp/orvane-assembly-bench}
rounds=${ROUNDS:-2}
np=${NP:-1}
other=${OTHER:?OTHER must name the orvanesolve to compare with}
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(400)

cmake --build "$build_dir" --target orvanesolve orvane_solver_bench_job -j2 >/dev/null
this=$build_dir/solver/orvanesolve
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1

# Prints "assembly_s total_s" of one run in $1 of solver $2.
run() {
  local launcher=()
  [ "$np" -gt 1 ] && launcher=(mpirun -np "$np")
  (cd "$1" && "${launcher[@]}" "$2" --iterative 2>&1) | python3 -c '
import sys, time
start = time.monotonic(); begin = end = None
for line in iter(sys.stdin.readline, ""):
    now = time.monotonic()
    if "assembling 0%" in line and begin is None: begin = now
    if "assembling 100%" in line: end = now
done = time.monotonic()
print("%.2f %.2f" % (end - begin, done - start) if begin is not None and end is not None else "failed")
'
}

printf '%-6s %-6s %-6s %11s %9s\n' S round which assembly_s total_s
for s in "${sizes[@]}"; do
  job=$work/s$s
  mkdir -p "$job"
  "$build_dir/bench/orvane_solver_bench_job" "$s" "$job"
  for ((r = 1; r <= rounds; ++r)); do
    for which in other this; do
      solver=$other
      [ "$which" = this ] && solver=$this
      read -r assembly total <<<"$(run "$job" "$solver")"
      cp "$job/data.plr" "$job/result-$which.plr"
      printf '%-6s %-6s %-6s %11s %9s\n' "$s" "$r" "$which" "$assembly" "$total"
    done
  done
  if cmp -s "$job/result-other.plr" "$job/result-this.plr"; then
    echo "S = $s: result files byte for byte the same"
  else
    echo "S = $s: result files differ"
  fi
done
