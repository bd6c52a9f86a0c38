#!/bin/sh
# check-static-refs.sh DIR...: fails when a function outside platform/ hands out
# a function-local static that callers can change: returned from a function
# declared to return a non-const reference, or its address returned from one
# that returns a non-const pointer. Such a
# function is process-wide state that any line can reach; the program owns
# its state and hands it on instead. The Qt application object, in
# platform/, is the one exception.
files=$(find "$@" -name platform -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
[ -n "$files" ] || exit 0
# shellcheck disable=SC2086
awk '
function reset() { inFunction = 0; pending = 0; mutable = 0; byReference = 0; split("", statics) }
FNR == 1 { reset(); depth = 0 }
{
  line = $0
  sub(/\/\/.*/, "", line)
  if (!inFunction && !pending) {
    head = line
    sub(/^[ \t]+/, "", head)
    while (head ~ /^(inline|static|virtual|constexpr|\[\[nodiscard\]\])[ \t]/)
      sub(/^[^ \t]+[ \t]+/, "", head)
    if (head !~ /^(return|if|else|while|for|switch|case|delete|new|throw|co_return)[ \t(]/ &&
        head ~ /^[A-Za-z_][A-Za-z0-9_:<>, *]*[&*][ \t]*[A-Za-z_~][A-Za-z0-9_:]*[ \t]*\(/) {
      pending = 1
      mutable = (head !~ /^const[ \t]/)
      byReference = (head ~ /^[^(]*&[ \t]*[A-Za-z_~][A-Za-z0-9_:]*[ \t]*\(/)
      headDepth = depth
    }
  }
  opens = gsub(/\{/, "{", line)
  closes = gsub(/\}/, "}", line)
  if (pending && opens > 0) {
    pending = 0
    inFunction = 1
  } else if (pending && line ~ /;/) {
    pending = 0
  }
  if (inFunction) {
    if (line ~ /^[ \t]*static[ \t]/ && line !~ /^[ \t]*static[ \t]+(const|constexpr)[ \t]/) {
      name = line
      sub(/[({=;].*/, "", name)
      sub(/[ \t]+$/, "", name)
      sub(/.*[^A-Za-z0-9_]/, "", name)
      statics[name] = 1
    }
    if (match(line, /return[ \t]+&?[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*;/)) {
      returned = substr(line, RSTART, RLENGTH)
      address = (returned ~ /return[ \t]+&/)
      sub(/^return[ \t]+&?[ \t]*/, "", returned)
      sub(/[ \t]*;$/, "", returned)
      if ((returned in statics) && mutable && (byReference || address)) {
        print FILENAME ":" FNR ": hands out the function-local static " returned
        found = 1
      }
    }
  }
  depth += opens - closes
  if (inFunction && depth <= headDepth)
    reset()
}
END { exit found ? 1 : 0 }
' $files
status=$?
[ $status -eq 0 ] || echo "a function hands out process-wide state; let its owner pass it on" >&2
exit $status
