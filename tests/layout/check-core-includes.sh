#!/usr/bin/env bash
# check-core-includes.sh DIR...: fails when a source file under DIR includes a
# Qt, OpenGL or window-system header. The core must build and run without any
# of them.
set -u
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]*|Qt[A-Za-z]*/[^>"]*|GL/[^>"]*|EGL/[^>"]*|GLES[0-9]*/[^>"]*|X11/[^>"]*|xcb/[^>"]*|wayland-[^>"]*|gtk/[^>"]*)[>"]'
status=0
for dir in "$@"; do
  hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$pattern" "$dir")
  if [ -n "$hits" ]; then
    echo "window or OpenGL headers in $dir:"
    echo "$hits"
    status=1
  fi
done
exit $status
