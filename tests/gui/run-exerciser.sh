#!/bin/sh
# Runs the random exerciser of the windows for SECONDS seconds from ever new
# seeds and prints the number of actions and every finding with its seed.
# A crash ends only the seed it happened in: the run goes on from the next.
#   tests/gui/run-exerciser.sh SECONDS [BUILD_DIR] [FIRST_SEED]
# Without a display it runs itself under xvfb-run.
set -u
seconds=${1:?usage: run-exerciser.sh SECONDS [BUILD_DIR] [FIRST_SEED]}
build=${2:-build}
seed=${3:-1000}
binary="$build/tests/gui/exerciser/orvane_exerciser_tests"
if [ ! -x "$binary" ]; then
  echo "no $binary: build the target orvane_exerciser_tests first" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

log=$(mktemp)
trap 'rm -f "$log" "$log.known"' EXIT
end=$(( $(date +%s) + seconds ))
actions=0
seeds=0
known=0
other=0
crashes=0
while [ "$(date +%s)" -lt "$end" ]; do
  left=$(( end - $(date +%s) ))
  ORVANE_EXERCISER_SECONDS=$left ORVANE_EXERCISER_SEED=$seed \
    "$binary" --gtest_filter=Exerciser.Soak >"$log" 2>&1
  status=$?
  # Other findings with the steps that led to them; known ones by kind.
  awk '/^FINDING/ {show = ($0 !~ /\(known\)/)} /^FINDING/ || /^    / {if (show) print}' "$log"
  grep '^FINDING .* (known)' "$log" | awk '{print $2}' >>"$log.known"
  last=$(grep '^SEED .* starts' "$log" | tail -n 1 | awk '{print $2}')
  done_actions=$(awk '/^SEED .* done:/ {s += $4} END {print s + 0}' "$log")
  done_seeds=$(grep -c '^SEED .* done:' "$log")
  actions=$(( actions + done_actions ))
  seeds=$(( seeds + done_seeds ))
  known=$(( known + $(grep -c '^FINDING .* (known)' "$log") ))
  other=$(( other + $(grep '^FINDING' "$log" | grep -vc '(known)') ))
  if ! grep -q '^EXERCISER ' "$log"; then
    if [ -z "$last" ]; then
      echo "the exerciser did not start (status $status):" >&2
      tail -n 20 "$log" >&2
      exit 2
    fi
    crashes=$(( crashes + 1 ))
    other=$(( other + 1 ))
    echo "CRASH seed $last (status $status):"
    tail -n 15 "$log" | sed 's/^/    /'
    seed=$(( last + 1 ))
    continue
  fi
  break
done
if [ -s "$log.known" ]; then
  sort "$log.known" | uniq -c | awk '{print "known finding " $2 ": " $1 " times"}'
fi
echo "exerciser: $actions actions from $seeds seeds in ${seconds} s; $known known findings, $other other findings ($crashes crashes)"
[ "$other" -eq 0 ]
