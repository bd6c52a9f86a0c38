#!/usr/bin/env bash
# check-deb.sh [BUILD] [--apt]: builds the Debian package in BUILD (default
# build), checks its dependencies, unpacks it into a scratch root and checks
# the unpacked tree as an installed one. With --apt it then installs the
# package into this machine with apt and checks /usr: that changes the
# machine, so it is for a throw-away one (remove with apt-get remove orvane).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build
apt=false
for arg in "$@"; do
  case $arg in
    --apt) apt=true ;;
    *) build=$(cd "$arg" && pwd) ;;
  esac
done

cd "$build"
cmake --build . -j"$(nproc)" --target orvane_installed
rm -f orvane_*.deb
cpack -G DEB >/dev/null
deb=$(ls "$build"/orvane_*.deb)
echo "== $deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
missing=0
for package in libqt6widgets6 libqt6openglwidgets6 libglu1-mesa libosmesa6 libgl1-mesa-dri qt6-qpa-plugins libopenblas0-serial; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || { echo "FAIL: no dependency on $package" >&2; missing=1; }
done
if dpkg-deb -c "$deb" | grep "/usr/bin/orvanesolve$" >/dev/null; then
  grep -qE "(^|, )libpetsc-real3[.0-9]*( |,|$)" <<<"$depends" ||
    { echo "FAIL: orvanesolve without PETSc in the dependencies" >&2; missing=1; }
fi
[ "$missing" = 0 ]

root=$(mktemp -d /tmp/orvane-deb.XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bash "$repo/tests/install/check-installed-tree.sh" "$root/usr" "$build" "$repo"

if $apt; then
  echo "== apt-get install $deb"
  apt-get install -y --no-install-recommends "$deb"
  bash "$repo/tests/install/check-installed-tree.sh" /usr "$build" "$repo"
fi
