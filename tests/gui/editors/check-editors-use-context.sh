#!/bin/sh
# check-editors-use-context.sh FILE...: fails when an editor's source names
# the program-wide coordinator or state, or the session itself. An editor that
# did could change the model around the history, or reach any window.
if grep -nE '(Coordinator|ShellState)\(\)|TProjectSession' "$@"; then
  echo "an editor reaches past its edit context" >&2
  exit 1
fi
exit 0
