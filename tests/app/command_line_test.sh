#!/bin/sh
# The real program answers --help and --version and ends with exit code 0
# without a display: with none to connect to, an application object made
# before the answer would end it with an error instead.
# Usage: command_line_test.sh CHECKGRID VERSION
set -u
exe=$1
version=$2
fail() { echo "FAILED: $*"; exit 1; }

run() {  # arguments; leaves the output in $out and the exit code in $code
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$exe" "$@" 2>&1)
    code=$?
}

run --version
[ "$code" = 0 ] || fail "--version ended with exit code $code: $out"
[ "$out" = "checkgrid $version" ] || fail "--version printed: $out"

run -platform xcb --help
[ "$code" = 0 ] || fail "--help ended with exit code $code: $out"
case $out in
    "Usage: checkgrid [options]"*--version*) ;;
    *) fail "--help printed: $out" ;;
esac
echo "--help and --version answered without a display"
