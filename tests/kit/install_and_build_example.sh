#!/bin/sh
# The kit as a user gets it: installs the build into a staging folder, checks
# what is there, builds the examples and a Qt Quick program of someone else's
# (tests/kit/quick-consumer) against that folder alone and runs them offscreen.
# Usage: install_and_build_example.sh BUILD_FOLDER SOURCE_FOLDER WORK_FOLDER LIBDIR
set -eu
build=$1
source=$2
work=$3
libdir=$4
stage=$work/stage

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$stage" > "$work/install.log"

# Versioned libraries with their links, the engine in the kit's folder beside them, the package,
# the umbrella headers, the program with its desktop files, and the API reference.
for file in \
    "$libdir/libcheckgrid-data.so" "$libdir/libcheckgrid-controls.so" \
    "$libdir/libcheckgrid-itemviews.so" "$libdir/libcheckgrid-quick.so" include/checkgrid/quick.h \
    "$libdir/checkgrid/libdsengine.so" "$libdir/cmake/checkgrid/checkgridConfig.cmake" \
    include/checkgrid/data.h include/checkgrid/controls.h include/checkgrid/itemviews.h \
    include/checkgrid/engine/EngineApi.h \
    bin/checkgrid share/applications/org.checkgrid.CheckGrid.desktop \
    share/metainfo/org.checkgrid.CheckGrid.metainfo.xml \
    share/icons/hicolor/32x32/apps/checkgrid.png \
    share/doc/checkgrid/html/index.html share/doc/checkgrid/html/classcheckgrid_1_1TDBGrid.html; do
    test -e "$stage/$file" || { echo "not installed: $file"; exit 1; }
done
# The unversioned engine stays out of the library folder, where another
# program's library of that name could meet it.
test ! -e "$stage/$libdir/libdsengine.so" || { echo "libdsengine.so in $libdir"; exit 1; }
for library in data cells controls itemviews quick component; do
    ls "$stage/$libdir/libcheckgrid-$library.so".[0-9]*.[0-9]*.[0-9]* > /dev/null
done
# Installed headers name each other under checkgrid/, as a user's include path sees them.
if grep -rn '#include "\(engine\|component\|data\|controls\|itemviews\|quick\)/' "$stage/include"; then
    echo "installed headers include by source-tree names"
    exit 1
fi

# Configures and builds a project against the staged kit alone.
build_against_kit() {  # project folder, build folder
    cmake -S "$1" -B "$2" -DCMAKE_PREFIX_PATH="$stage" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > "$2.configure.log"
    # Nothing of the kit's source or build folder is on the example's include path.
    for folder in $(grep -oE -e '-(I|isystem )[^ "]+' "$2/compile_commands.json" |
                    sed -E 's/^-(I|isystem )//' | sort -u); do
        case $folder in
            "$work"/*) ;;
            "$source"/* | "$build"/*)
                echo "$1 sees the kit's source or build folder: $folder"
                exit 1
                ;;
        esac
    done
    cmake --build "$2" -j2 > "$2.build.log" || { cat "$2.build.log"; exit 1; }
}
build_example() {  # example folder name, build folder
    build_against_kit "$source/examples/$1" "$2"
}
build_example sql-table "$work/sql-table"
"$source/tests/itemviews/sqlite_example_smoke.sh" "$work/sql-table/checkgrid-sql"
# The Qt Quick example: the same command line and messages, its QML module
# found through the library it links alone.
build_example quick-table "$work/quick-table"
"$source/tests/itemviews/sqlite_example_smoke.sh" "$work/quick-table/checkgrid-sql-quick"
# Someone else's Qt Quick program: check columns over a QStandardItemModel, a
# SQLite table and a record set of the kit, read and written by the role name.
build_against_kit "$source/tests/kit/quick-consumer" "$work/quick-consumer"
QT_QPA_PLATFORM=offscreen "$work/quick-consumer/quick-consumer"
build_example tasklist "$work/example"
# The engine is not beside the example: the loader finds it in the kit's folder.
test ! -e "$work/example/libdsengine.so"
cd "$work/example"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure
