#!/bin/sh
# The Debian packages as a user gets them: builds them (tools/build-packages.sh),
# runs lintian on them (no error and no warning may be reported), installs
# them with dpkg into a throwaway root, checks where each file lies and in
# which package, starts both programs from there, and builds the task-list
# example against the kit installed there.
# Usage: package_test.sh SOURCE_FOLDER WORK_FOLDER
set -eu
source=$1
work=$(realpath -m "$2")
packages=$work/packages
root=$work/root
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=usr/lib/$multiarch
fail() { echo "FAILED: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
echo "== building the packages"
"$source/tools/build-packages.sh" "$packages"

echo "== lintian"
# --fail-on: an error or a warning fails the test; overrides are in debian/.
lintian --fail-on error,warning --info "$packages"/*.deb "$packages"/debug/*.deb ||
    fail "lintian reports the tags above"

echo "== installing into $root"
# A root of its own with an empty package database. The Qt and C libraries
# the packages depend on are the machine's, not the root's: dependencies are
# not looked for there. The packages run no maintainer scripts.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-script-chrootless -i "$packages"/*.deb \
    > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not install the packages"; }

# Each file in its place, and in the package that should hold it.
owner() { dpkg --root="$root" -S "/$1" 2>/dev/null | cut -d: -f1; }
while read -r package file; do
    [ -e "$root/$file" ] || fail "not installed: /$file"
    [ "$(owner "$file")" = "$package" ] || fail "/$file is in $(owner "$file"), not in $package"
done <<LIST
checkgrid usr/bin/checkgrid
checkgrid usr/share/applications/org.checkgrid.CheckGrid.desktop
checkgrid usr/share/metainfo/org.checkgrid.CheckGrid.metainfo.xml
checkgrid usr/share/icons/hicolor/32x32/apps/checkgrid.png
checkgrid usr/share/icons/hicolor/scalable/apps/checkgrid.svg
checkgrid usr/share/man/man1/checkgrid.1.gz
checkgrid usr/share/doc/checkgrid/copyright
libcheckgrid0 $libdir/libcheckgrid-component.so.0
libcheckgrid0 $libdir/libcheckgrid-data.so.0
libcheckgrid0 $libdir/libcheckgrid-cells.so.0
libcheckgrid0 $libdir/libcheckgrid-controls.so.0
libcheckgrid0 $libdir/libcheckgrid-itemviews.so.0
libcheckgrid0 $libdir/checkgrid/libdsengine.so
libcheckgrid0 usr/share/doc/libcheckgrid0/copyright
libcheckgrid-dev $libdir/libcheckgrid-data.so
libcheckgrid-dev $libdir/libcheckgrid-controls.so
libcheckgrid-dev $libdir/libcheckgrid-itemviews.so
libcheckgrid-dev $libdir/cmake/checkgrid/checkgridConfig.cmake
libcheckgrid-dev usr/include/checkgrid/controls.h
libcheckgrid-dev usr/include/checkgrid/engine/EngineApi.h
checkgrid-examples usr/share/doc/checkgrid-examples/copyright
checkgrid-doc usr/share/doc/checkgrid-doc/html/index.html
checkgrid-doc usr/share/doc/checkgrid-doc/html/classcheckgrid_1_1TDBGrid.html
checkgrid-doc usr/share/doc/checkgrid-doc/copyright
LIST
# The reference is the one of this source: it has the grid's newest calls.
grep -q rowOfRecord "$root/usr/share/doc/checkgrid-doc/html/classcheckgrid_1_1TDBGrid.html" ||
    fail "the reference in checkgrid-doc does not document TDBGrid::rowOfRecord"
# Its pages use Debian's script library (a relative link), not a copy of their own.
case $(readlink "$root/usr/share/doc/checkgrid-doc/html/jquery.js") in
    */javascript/jquery/jquery.js) ;;
    *) fail "checkgrid-doc's html/jquery.js is not a link to libjs-jquery's" ;;
esac
# The example's program and manual page, whatever the example's name.
for folder in usr/bin usr/share/man/man1; do
    dpkg --root="$root" -L checkgrid-examples | grep -q "^/$folder/." ||
        fail "checkgrid-examples has nothing in /$folder"
done
# Nothing unversioned, and nothing but the kit's libraries, in the library folder.
for file in "$root/$libdir"/*; do
    case ${file##*/} in
        libcheckgrid-*.so | libcheckgrid-*.so.* | checkgrid | cmake) ;;
        *) fail "not the kit's: /$libdir/${file##*/}" ;;
    esac
done

echo "== starting the programs"
# They take the root's kit libraries through their run path, the root's
# Qt libraries being the machine's.
export LD_LIBRARY_PATH="$root/$libdir"
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/checkgrid" --version) ||
    fail "checkgrid --version ended with exit code $?"
[ "$out" = "checkgrid $version" ] || fail "checkgrid --version printed: $out"
# The example answers --version, or --help where it knows no --version; it
# makes its application object first, and so needs a platform.
example=$(dpkg --root="$root" -L checkgrid-examples | grep '^/usr/bin/.' | head -n 1)
if ! QT_QPA_PLATFORM=offscreen "$root$example" --version > "$work/example.txt" 2>&1; then
    QT_QPA_PLATFORM=offscreen "$root$example" --help > "$work/example.txt" 2>&1 ||
        fail "$example --help ended with exit code $?: $(cat "$work/example.txt")"
fi
grep -q "${example##*/}" "$work/example.txt" || fail "$example printed: $(cat "$work/example.txt")"
unset LD_LIBRARY_PATH

echo "== the task-list example against the installed kit"
# The kit's CMake package finds its libraries relative to its own folder, and
# the record set the engine in the kit's folder beside it.
cmake -S "$source/examples/tasklist" -B "$work/tasklist" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$root/usr" > "$work/tasklist.configure.log" 2>&1 ||
    { cat "$work/tasklist.configure.log"; fail "the example does not configure"; }
cmake --build "$work/tasklist" -j2 > "$work/tasklist.build.log" 2>&1 ||
    { cat "$work/tasklist.build.log"; fail "the example does not build"; }
(cd "$work/tasklist" && LD_LIBRARY_PATH="$root/$libdir" QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure) || fail "the example's smoke test"
echo "packages built, clean under lintian, installed and started"
