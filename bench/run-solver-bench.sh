#!/usr/bin/env bash
# Times orvanesolve on the 1 x 1 project with SubDivision S (the square of
# bench/SolverBenchJob.cpp) both ways, factorized (MUMPS) and iterated
# (CG + GAMG), and CalculiX on the same mesh where it is feasible. Prints per
# run the wall time, the CPU time (user + system: the fair figure on a
# shared machine) and the peak resident memory, and the largest
# displacement difference against the first run of each size.
#
#   bench/run-solver-bench.sh [S ...]          (default: 100 300 1000)
#
# Environment: BUILD_DIR (default build), WORK (default /tmp/orvane-solver-bench),
# CCX_MAX_S (largest S given to ccx, default 300), DIRECT_MAX_S (largest S
# factorized, default 300), NP (MPI ranks, default 1).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$source_dir/build"}
work=${WORK:-/tmp/orvane-solver-bench}
ccx_max=${CCX_MAX_S:-300}
np=${NP:-1}
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100 300 1000)

cmake --build "$build_dir" --target orvanesolve orvane_solver_bench_job -j2 >/dev/null
solver=$build_dir/solver/orvanesolve
make_job=$build_dir/bench/orvane_solver_bench_job
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1

# max |u|, |v| difference of two result files, over the largest displacement
compare() {
  python3 - "$1" "$2" <<'PY'
import sys
def rows(p):
    return [l.split() for l in open(p, newline='').read().split('\r\n') if l]
a, b = rows(sys.argv[1]), rows(sys.argv[2])
scale = max(max(abs(float(r[2])), abs(float(r[3]))) for r in a)
err = max(max(abs(float(x[2]) - float(y[2])), abs(float(x[3]) - float(y[3]))) for x, y in zip(a, b))
print("%.2e" % (err / scale))
PY
}

compare_ccx() {
  python3 - "$1" "$2" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1], newline='').read().split('\r\n') if l]
u = {}
for l in open(sys.argv[2]):
    p = l.split()
    if len(p) == 4 and p[0].isdigit() and int(p[0]) <= len(rows):
        u[int(p[0])] = (float(p[1]), float(p[2]))
scale = max(max(abs(float(r[2])), abs(float(r[3]))) for r in rows)
err = max(max(abs(float(rows[n - 1][2]) - x), abs(float(rows[n - 1][3]) - y)) for n, (x, y) in u.items())
print("%.2e" % (err / scale))
PY
}

printf '%-6s %-10s %9s %9s %9s %10s %s\n' S way wall_s cpu_s peak_MB nodes vs_first
for s in "${sizes[@]}"; do
  job=$work/s$s
  mkdir -p "$job"
  with_ccx=""
  [ "$s" -le "$ccx_max" ] && with_ccx=--ccx
  "$make_job" "$s" "$job" $with_ccx
  nodes=$(head -n 1 "$job/in.txt" | cut -d' ' -f1)
  first=""
  for way in direct iterative; do
    # MUMPS on four million nodes needs more memory than this machine has.
    if [ "$way" = direct ] && [ "$s" -gt "${DIRECT_MAX_S:-300}" ]; then
      continue
    fi
    launcher=()
    [ "$np" -gt 1 ] && launcher=(mpirun -np "$np")
    (cd "$job" && /usr/bin/time -f "%e %U %S %M" -o "$job/time-$way" "${launcher[@]}" "$solver" "--$way" \
      >"$job/log-$way" 2>&1) || { echo "$s $way failed: $(tail -1 "$job/log-$way")"; continue; }
    cp "$job/data.plr" "$job/result-$way.plr"
    read -r wall user sys peak <"$job/time-$way"
    diff="-"
    if [ -z "$first" ]; then first=$job/result-$way.plr; else diff=$(compare "$first" "$job/result-$way.plr"); fi
    printf '%-6s %-10s %9.2f %9.2f %9.0f %10s %s\n' "$s" "$way" "$wall" "$(echo "$user + $sys" | bc)" \
      "$(echo "$peak / 1024" | bc)" "$nodes" "$diff"
  done
  if [ -n "$with_ccx" ] && command -v ccx >/dev/null; then
    (cd "$job" && /usr/bin/time -f "%e %U %S %M" -o "$job/time-ccx" ccx -i job >"$job/log-ccx" 2>&1) ||
      { echo "$s ccx failed"; continue; }
    read -r wall user sys peak <"$job/time-ccx"
    printf '%-6s %-10s %9.2f %9.2f %9.0f %10s %s\n' "$s" ccx "$wall" "$(echo "$user + $sys" | bc)" \
      "$(echo "$peak / 1024" | bc)" "$nodes" "$(compare_ccx "$first" "$job/job.dat")"
  fi
done
