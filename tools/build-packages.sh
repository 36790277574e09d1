#!/bin/sh
# Builds the Debian packages from debian/ with dpkg-buildpackage, in a copy of
# the source tree (dpkg-buildpackage writes its results beside the tree it
# builds, and its build files into it), and leaves the packages in OUT, with
# the debug symbols of their programs and libraries (the -dbgsym packages) in
# OUT/debug: `apt-get install ./OUT/*.deb` installs the packages alone.
# Usage: tools/build-packages.sh OUT
set -eu
out=$(realpath -m "$1")
source=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
work=$out/work
tree=$work/checkgrid-$version

rm -rf "$work" "$out"/*.deb "$out/debug"
mkdir -p "$tree"
# The files git knows and the new ones it does not ignore: no build folders.
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$tree"
(cd "$tree" && dpkg-buildpackage -us -uc -b) > "$work/build.log" 2>&1 || {
    tail -n 60 "$work/build.log"
    echo "dpkg-buildpackage failed: the whole log is $work/build.log"
    exit 1
}
mkdir -p "$out/debug"
mv "$work"/*-dbgsym_*.deb "$out/debug"/
mv "$work"/*.deb "$out"/
ls -l "$out"/*.deb "$out"/debug/*.deb
