#!/usr/bin/env bash
# run-under-openbox.sh PROGRAM [ARGS...]: runs a window test program on a
# screen of its own with a real window manager, which gives windows their
# title bars and close boxes. A screen of its own, because a window manager
# on the shared test screen would move the windows of every other test.
# The screen is 1600 x 1200, the size of the screens the windows are placed
# for in the desktop walks. Exits 77 (skipped) where Xvfb or openbox is missing.
set -u
command -v Xvfb >/dev/null && command -v openbox >/dev/null || {
  echo "Xvfb or openbox is missing: skipped"
  exit 77
}
n=150
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 80); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=":$n"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
cleanup() {
  kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$wm" "$xvfb" 2>/dev/null
}
trap cleanup EXIT
# The program waits itself until the window manager has taken the screen.
"$@"
