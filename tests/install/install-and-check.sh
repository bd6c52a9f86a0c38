#!/usr/bin/env bash
# install-and-check.sh BUILD SOURCE: `cmake --install` of BUILD into a scratch
# DESTDIR under /usr, then the checks of an installed tree on it.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
root=$(mktemp -d /tmp/orvane-destdir.XXXXXX)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
bash "$source/tests/install/check-installed-tree.sh" "$root/usr" "$build" "$source"
