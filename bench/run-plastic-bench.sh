#!/usr/bin/env bash
# Times the elasto-plastic solve and the factor of safety of the slope of
# bench/PlasticBenchJob.cpp against one elastic solve of the same mesh, in
# the same run, and prints each as a ratio of that elastic solve (wall and
# CPU time: user + system, the fair figure on a shared machine).
#
#   bench/run-plastic-bench.sh [NX NY [WAY ...]]   (default: 100 100, 20,000 triangles)
#
# WAY: default (GMRES preconditioned by the elastic factorization) and/or
# direct (LU of every tangent). Environment: BUILD_DIR (default build),
# WORK (default /tmp/orvane-plastic-bench), NP (MPI ranks, default 1),
# PSI (dilatancy angle, default 0).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$source_dir/build"}
work=${WORK:-/tmp/orvane-plastic-bench}
np=${NP:-1}
nx=${1:-100}
ny=${2:-100}
shift 2 || true
ways=("$@")
[ ${#ways[@]} -eq 0 ] && ways=(default direct)

cmake --build "$build_dir" --target orvanesolve orvane_plastic_bench_job -j2 >/dev/null
solver=$build_dir/solver/orvanesolve
make_job=$build_dir/bench/orvane_plastic_bench_job
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
launcher=()
[ "$np" -gt 1 ] && launcher=(mpirun -np "$np")

run() { # NAME FOLDER ARGS...: times one run; prints wall and cpu
  local name=$1 folder=$2
  shift 2
  (cd "$folder" && /usr/bin/time -f "%e %U %S %M" -o "$folder/time-$name" "${launcher[@]}" \
    "$solver" "$@" >"$folder/log-$name" 2>&1) || true
  read -r wall user sys peak <"$folder/time-$name"
  echo "$wall $(echo "$user + $sys" | bc) $((peak / 1024))"
}

mkdir -p "$work/elastic" "$work/plastic"
"$make_job" "$nx" "$ny" "$work/elastic" --elastic
"$make_job" "$nx" "$ny" "$work/plastic" --psi "${PSI:-0}"
triangles=$(head -n 1 "$work/elastic/in.txt" | cut -d' ' -f2)
read -r ewall ecpu epeak < <(run elastic "$work/elastic")
printf 'slope: %s triangles, %s ranks\n' "$triangles" "$np"
printf '%-22s %8s %8s %8s %10s %10s  %s\n' run wall_s cpu_s peak_MB wall_ratio cpu_ratio last_line
printf '%-22s %8.2f %8.2f %8d %10s %10s  %s\n' elastic "$ewall" "$ecpu" "$epeak" 1 1 \
  "$(tail -n 1 "$work/elastic/log-elastic")"
for way in "${ways[@]}"; do
  args=()
  [ "$way" = direct ] && args=(--direct)
  for kind in path safety; do
    extra=()
    [ "$kind" = safety ] && extra=(--safety)
    name=$kind-$way
    read -r wall cpu peak < <(run "$name" "$work/plastic" "${args[@]}" "${extra[@]}" -plastic_monitor)
    printf '%-22s %8.2f %8.2f %8d %10.1f %10.1f  %s\n' "$name" "$wall" "$cpu" "$peak" \
      "$(echo "$wall / $ewall" | bc -l)" "$(echo "$cpu / $ecpu" | bc -l)" \
      "$(grep -E '^(done|error):' "$work/plastic/log-$name" | tail -n 1)"
    grep -c '^newton ' "$work/plastic/log-$name" | sed 's/^/    residual evaluations: /'
    grep '^newton ' "$work/plastic/log-$name" | tail -n 1 | sed 's/^/    last: /'
  done
done
