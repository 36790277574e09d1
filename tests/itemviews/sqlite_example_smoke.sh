#!/bin/sh
# The SQL example as a user starts it: the sample database without
# arguments, and a clear message with a failure exit for a missing file, an
# unknown table, an unknown column and a PostgreSQL URL that does not fit.
# Usage: sqlite_example_smoke.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*"; exit 1; }

"$program" --quit-after 200 || fail "the sample database did not show"
sample="$work/data/checkgrid-sql/sample.sqlite"
[ -f "$sample" ] || fail "no sample database at $sample"
"$program" "$sample" tasks --check done='Y;y,N;n' --check urgent --quit-after 200 ||
    fail "the sample table did not show with check columns"

expect_failure() {  # expected text, then the arguments
    text=$1
    shift
    if "$program" "$@" --quit-after 200 >"$work/out" 2>&1; then
        fail "$* succeeded"
    fi
    grep -qF -e "$text" "$work/out" || { cat "$work/out"; fail "$* did not say: $text"; }
}
expect_failure "$work/none.sqlite: no such file" "$work/none.sqlite" tasks
expect_failure "has no table 'nothing'. Its tables: tasks." "$sample" nothing
expect_failure "Table 'tasks' has no column 'nope'. Its columns: id, title, done, urgent, billed." \
    "$sample" tasks --check nope=1,0
expect_failure "write it as COLUMN=CHECKED,UNCHECKED" "$sample" tasks --check done=Y
expect_failure "--check done=Y,: the list of unchecked values is empty; give at least one value" \
    "$sample" tasks --check done=Y,
expect_failure "--check done=,N: the list of checked values is empty" "$sample" tasks --check done=,N
expect_failure "names no database: write it as postgresql://USER@HOST:PORT/DATABASE" \
    postgresql://ann@localhost:5432/ tasks
expect_failure "unknown setting 'hots'" "postgresql:///office?hots=/tmp" tasks
expect_failure "is not a valid PostgreSQL URL" "postgresql://ann@localhost:port/office" tasks
# A server that is not there: the message names it, without the password.
expect_failure "postgresql://ann@localhost:1/office: cannot connect" \
    "postgresql://ann:secret@localhost:1/office" tasks
grep -q secret "$work/out" && fail "the password was shown"
[ ! -e "$work/none.sqlite" ] || fail "a missing file was created"
echo "sqlite example: all cases passed"
