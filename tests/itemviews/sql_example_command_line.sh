#!/bin/sh
# The SQL example answers --help and --version with exit code 0 and no
# display to connect to, wherever they stand among its own and Qt's options:
# an application object made before the answer would end it with an error.
# Usage: sql_example_command_line.sh PROGRAM VERSION
set -u
program=$1
version=$2
failed=0

# Each case: the expected start of the output, then the arguments.
check() {
    expected=$1
    shift
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" 2>&1)
    code=$?
    case $out in
        "$expected"*) [ "$code" = 0 ] && return ;;
    esac
    echo "FAILED: $* ended with exit code $code and printed: $out"
    failed=1
}

help="usage: checkgrid-sql [CONNECTION TABLE"
check "$help" --help
check "$help" -h
check "$help" -platform xcb --help
check "$help" tasks.db tasks --check done=Y,N --help
check "$help" --version --help
check "checkgrid-sql $version" --version
check "checkgrid-sql $version" tasks.db tasks --quit-after 100 --version
[ "$failed" = 0 ] && echo "--help and --version answered without a display"
exit $failed
