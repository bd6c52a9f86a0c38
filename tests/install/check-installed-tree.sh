#!/usr/bin/env bash
# check-installed-tree.sh PREFIX FORBIDDEN...: checks an installed Orvane in
# PREFIX (a DESTDIR install or an unpacked package) as a new user meets it:
# the files are where a desktop looks for them, no program reaches into a
# FORBIDDEN folder (the build and source trees), and the launcher and the
# headless road work with nothing but PREFIX/bin and the system on the path.
set -euo pipefail
prefix=$(cd "$1" && pwd); shift
forbidden=()
for folder in "$@"; do
  forbidden+=("$(cd "$folder" && pwd)")
done
scratch=$(mktemp -d /tmp/orvane-installed.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# `expect_status N COMMAND...` runs COMMAND with its output in $scratch/out
# and $scratch/err.
expect_status() {
  local want=$1; shift
  local got=0
  "$@" >"$scratch/out" 2>"$scratch/err" || got=$?
  [ "$got" = "$want" ] || fail "$* exited with $got, not $want: $(cat "$scratch/err")"
}

echo "== layout of $prefix"
# lib, or lib/<multiarch> when the build was configured for the prefix /usr.
libdir=lib
for candidate in "$prefix"/lib/*/libGridVet.so.1; do
  [ -e "$candidate" ] && libdir=$(dirname "${candidate#"$prefix"/}")
done
for file in bin/orvane bin/orvane-batch bin/stubsolver \
    "$libdir/libGridVet.so.1" share/orvane/OrvaneMenu1p0beta.doc \
    share/orvane/OrvaneMenu1p0beta.html share/orvane/images/first-model-von-mises.png \
    share/orvane/examples/shaped4x3/shaped4x3.poj share/applications/orvane.desktop \
    share/icons/hicolor/scalable/apps/orvane.svg share/icons/hicolor/48x48/apps/orvane.png \
    share/man/man1/orvane.1 share/man/man1/orvane-batch.1 share/man/man1/stubsolver.1; do
  [ -e "$prefix/$file" ] || fail "missing $file"
done
[ -L "$prefix/$libdir/libGridVet.so.1" ] || fail "libGridVet.so.1 is not the soname link"
[ ! -e "$prefix/$libdir/libGridVet.so" ] || fail "the development link libGridVet.so is installed"
[ ! -e "$prefix/bin/orvanesolve" ] || [ -e "$prefix/share/man/man1/orvanesolve.1" ] ||
  fail "orvanesolve has no man page"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/orvane.desktop" || fail "desktop entry"
fi
head -c 8 "$prefix/share/icons/hicolor/48x48/apps/orvane.png" | od -An -tx1 | grep -q "89 50 4e 47" ||
  fail "the 48 px icon is no PNG"
if command -v man >/dev/null; then
  for page in "$prefix"/share/man/man1/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
      fail "man cannot show $page"
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
fi

echo "== libraries"
for program in "$prefix"/bin/{Orvane,orvane-batch,stubsolver,orvanesolve} \
    "$prefix/$libdir"/libGridVet.so.*; do
  [ -e "$program" ] && [ ! -L "$program" ] || continue
  runpath=$(readelf -d "$program" | grep -E 'RPATH|RUNPATH' || true)
  resolved=$(env -u LD_LIBRARY_PATH ldd "$program")
  if grep -q "not found" <<<"$resolved"; then
    fail "$program: $(grep "not found" <<<"$resolved" | tr -s ' \t' ' ')"
  fi
  for folder in "${forbidden[@]}"; do
    if grep -qF "$folder" <<<"$runpath$resolved"; then
      fail "$program reaches into $folder: $runpath"
    fi
  done
  if [ "$(basename "$program")" = Orvane ]; then
    gridvet=$(sed -n 's/^\s*libGridVet.so.1 => \(\S*\) .*/\1/p' <<<"$resolved")
    [ -n "$gridvet" ] && [ "$(readlink -f "$gridvet")" = "$(readlink -f "$prefix/$libdir/libGridVet.so.1")" ] ||
      fail "Orvane does not find the installed GridVet: ${gridvet:-nothing}"
  fi
done

# From here on the path holds the installed programs and the system only.
export PATH="$prefix/bin:/usr/bin:/bin"
unset LD_LIBRARY_PATH
export HOME=$scratch/home
mkdir "$HOME"
cd "$scratch"

echo "== versions"
programs=(orvane orvane-batch stubsolver)
[ ! -e "$prefix/bin/orvanesolve" ] || programs+=(orvanesolve)
for program in "${programs[@]}"; do
  expect_status 0 "$program" --version
  grep -qx "$program (Orvane Build 3) Version [0-9.]*" "$scratch/out" ||
    fail "$program --version: $(cat "$scratch/out")"
  expect_status 0 "$program" --help
  grep -q "usage: $program" "$scratch/out" || fail "$program --help: $(cat "$scratch/out")"
  expect_status 2 "$program" --no-such-option
done

echo "== the launcher"
expect_status 0 orvane --prepare-only
ws=$HOME/Orvane
[ "$(cat "$scratch/out")" = "$ws" ] || fail "default workspace: $(cat "$scratch/out")"
for folder in in out Analyze Orvanehelp examples/shaped4x3; do
  [ -d "$ws/$folder" ] || fail "workspace lacks $folder"
done
[ "$(readlink -f "$ws/Analyze/stubsolver")" = "$prefix/bin/stubsolver" ] ||
  fail "Analyze/stubsolver does not lead to the installed one"
if [ -e "$prefix/bin/orvanesolve" ]; then
  [ "$(readlink -f "$ws/Analyze/orvanesolve")" = "$prefix/bin/orvanesolve" ] ||
    fail "Analyze/orvanesolve does not lead to the installed one"
fi
cmp -s "$ws/Orvanehelp/OrvaneMenu1p0beta.doc" "$prefix/share/orvane/OrvaneMenu1p0beta.doc" ||
  fail "Orvanehelp lacks the help document"
cmp -s "$ws/Orvanehelp/OrvaneMenu1p0beta.html" "$prefix/share/orvane/OrvaneMenu1p0beta.html" ||
  fail "Orvanehelp lacks the help document that the help window shows"
# Every picture of the help window's document, found as the window finds it:
# beside the document in the workspace.
pictures=$(sed -n 's/.*<img src="\([^"]*\)".*/\1/p' "$ws/Orvanehelp/OrvaneMenu1p0beta.html")
[ -n "$pictures" ] || fail "the help document shows no picture"
for picture in $pictures; do
  head -c 8 "$ws/Orvanehelp/$picture" 2>/dev/null | od -An -tx1 | grep -q "89 50 4e 47" ||
    fail "the help document's picture $picture is not in the workspace"
done
cmp -s "$ws/examples/shaped4x3/shaped4x3.unm" "$prefix/share/orvane/examples/shaped4x3/shaped4x3.unm" ||
  fail "the examples are not copied byte for byte"
[ -w "$ws/examples/shaped4x3/shaped4x3.poj" ] || fail "the copied examples are not writable"
# A second start repairs the links and leaves the user's changes alone.
rm -r "$ws/examples/default1x1" "$ws/Analyze/stubsolver"
# Replace the link itself: writing through it would overwrite the installed solver.
rm -f "$ws/Analyze/orvanesolve"
echo "mine" >"$ws/Analyze/orvanesolve"
expect_status 0 orvane --prepare-only "$ws"
[ ! -e "$ws/examples/default1x1" ] || fail "the examples came back into a used workspace"
[ -L "$ws/Analyze/stubsolver" ] || fail "a second start does not restore Analyze/stubsolver"
[ "$(cat "$ws/Analyze/orvanesolve")" = "mine" ] || fail "the user's own solver was replaced"
rm "$ws/Analyze/orvanesolve"
expect_status 0 orvane --prepare-only "$ws"
# A workspace that cannot be made.
touch "$scratch/a-file"
expect_status 1 orvane --prepare-only "$scratch/a-file/ws"
grep -q "^orvane: cannot make the workspace $scratch/a-file/ws: " "$scratch/err" ||
  fail "unclear message: $(cat "$scratch/err")"
expect_status 1 orvane --prepare-only "$scratch/a-file"
expect_status 2 orvane one two
# Any name is a workspace name: blanks, a leading dash, a relative path.
expect_status 0 orvane --prepare-only -- "-my work" # relative to $scratch
[ "$(cat "$scratch/out")" = "$scratch/-my work" ] && [ -L "$scratch/-my work/Analyze/stubsolver" ] ||
  fail "workspace -my work: $(cat "$scratch/out" "$scratch/err")"
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; expect_status 1 orvane "$ws")
grep -q "^orvane: no display" "$scratch/err" || fail "no display: $(cat "$scratch/err")"
# With a display the launcher becomes Orvane, which must still be running
# when it is stopped: its libraries and plugins are found.
if [ -n "${DISPLAY:-}" ]; then
  expect_status 124 timeout 3 orvane "$ws"
fi

echo "== the headless road in the workspace"
project=$ws/examples/shaped4x3/shaped4x3.poj
expect_status 0 orvane-batch info "$project"
grep -q . "$scratch/out" || fail "info printed nothing"
expect_status 0 orvane-batch analyze "$project" "$ws" --solve
[ -s "$ws/out/data.plr" ] || fail "the solver wrote no result"
[ -s "$ws/in/data.nnd" ] && [ -s "$ws/Analyze/in.txt" ] || fail "analyze wrote no input"
expect_status 0 orvane-batch results "$ws"
grep -q . "$scratch/out" || fail "results printed nothing"
expect_status 0 orvane-batch render "$project" "$scratch/model.png" --indexing piece
expect_status 0 orvane-batch render-results "$ws" "$scratch/result.png"
for picture in model result; do
  head -c 8 "$scratch/$picture.png" | od -An -tx1 | grep -q "89 50 4e 47" ||
    fail "$picture.png is no PNG"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "installed tree in $prefix works on its own"
