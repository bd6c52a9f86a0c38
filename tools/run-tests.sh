#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build, then
# the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh

# Window tests need a display: a virtual one unless a real one is there.
run_ctest() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$1" --output-on-failure --no-tests=error -j2
  else
    ctest --test-dir "$1" --output-on-failure --no-tests=error -j2
  fi
}

# Every option the suite relies on is set here: a cache left by the run
# command (tests off) must not decide what this command builds.
bash tools/build.sh build -DORVANE_TESTS=ON -DORVANE_GUI=ON -DORVANE_BENCH=ON -DORVANE_SANITIZE=OFF
run_ctest build
# The Debian package, unpacked into a scratch root and checked as installed.
bash tools/check-deb.sh build

bash tools/build.sh build-asan -DORVANE_TESTS=ON -DORVANE_GUI=ON -DORVANE_BENCH=OFF -DORVANE_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# use_tls=0: the leak checker's scan of thread-local storage crashes now and
# then in the window tests; without it the check only reports more, never less.
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan-suppressions.txt:use_tls=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_ctest build-asan

if [ -x tests/fuzz/run-fuzz.sh ]; then
  bash tests/fuzz/run-fuzz.sh "${ORVANE_FUZZ_SECONDS:-30}"
fi
