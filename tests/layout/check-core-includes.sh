#!/usr/bin/env bash
# check-core-includes.sh [--qt-only] DIR...: fails when a source file under DIR
# includes a Qt, OpenGL or window-system header. The core must build and run
# without any of them. With --qt-only only Qt is refused: the scene library
# draws through plain OpenGL but must stay usable without any window toolkit.
set -u
families='Q[A-Za-z]*|Qt[A-Za-z]*/[^>"]*|GL/[^>"]*|EGL/[^>"]*|GLES[0-9]*/[^>"]*|X11/[^>"]*|xcb/[^>"]*|wayland-[^>"]*|gtk/[^>"]*'
if [ "${1:-}" = --qt-only ]; then
  families='Q[A-Za-z]*|Qt[A-Za-z]*/[^>"]*'
  shift
fi
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]('"$families"')[>"]'
status=0
for dir in "$@"; do
  hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$pattern" "$dir")
  if [ -n "$hits" ]; then
    echo "headers not allowed in $dir:"
    echo "$hits"
    status=1
  fi
done
exit $status
