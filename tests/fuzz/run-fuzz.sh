#!/usr/bin/env bash
# run-fuzz.sh [SECONDS_PER_TARGET]: builds the libFuzzer targets with clang
# and runs each one for the given time (default 30) on its seed corpus and
# its regression inputs. Any finding (crash, sanitizer report, broken check,
# timeout, memory blow-up) fails the run; the input that caused it is kept in
# <build>/fuzz-findings/<target>/. Inputs the fuzzer finds interesting go to
# <build>/fuzz-corpus/<target>/, never into the repository.
# Environment: ORVANE_FUZZ_BUILD (default build-fuzz).
set -euo pipefail
seconds=${1:-30}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ORVANE_FUZZ_BUILD:-$root/build-fuzz}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_FUZZ=ON -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF -DORVANE_GUI=OFF >/dev/null
mapfile -t targets < <(grep -v '^$' "$build/fuzz-targets.txt")
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# Scratch files of the targets go to memory when it can hold them (they
# write and read several files per input), in a folder of this run that a
# target stopped by a finding cannot leave behind.
scratch_parent=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch_parent=/dev/shm
fi
TMPDIR=$(mktemp -d "$scratch_parent/orvane-fuzz-run-XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work=$build/fuzz-corpus/$name
  findings=$build/fuzz-findings/$name
  mkdir -p "$work" "$findings"
  dirs=("$work")
  [ -d "$here/corpus/$name" ] && dirs+=("$here/corpus/$name")
  limits=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/")
  log=$build/fuzz-$name.log
  # Regression inputs first, each whole: fuzzing would cut those longer
  # than -max_len.
  mapfile -t regressions < <(find "$here/regression/$name" -type f 2>/dev/null | sort)
  if [ ${#regressions[@]} -gt 0 ]; then
    echo "== $target: ${#regressions[@]} regression inputs"
    if ! "$build/tests/fuzz/$target" "${limits[@]}" "${regressions[@]}" >"$log" 2>&1; then
      failed+=("$target")
      tail -n 40 "$log"
      continue
    fi
  fi
  options=("${limits[@]}" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1)
  [ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
  echo "== $target: $seconds s"
  if ! "$build/tests/fuzz/$target" "${options[@]}" "${dirs[@]}" >"$log" 2>&1; then
    failed+=("$target")
    tail -n 40 "$log"
  fi
  grep -E '^stat::number_of_executed_units' "$log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]} (inputs in $build/fuzz-findings/)" >&2
  exit 1
fi
echo "fuzz: no findings"
