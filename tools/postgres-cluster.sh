#!/bin/sh
# A private PostgreSQL server for the tests: a throwaway cluster made with
# Debian's initdb in a temporary folder, reachable only through a Unix socket
# in that folder (no TCP), and stopped by its process id.
#
#   postgres-cluster.sh start POINTER   makes and starts it; writes the
#                                       folder (socket folder) to POINTER
#   postgres-cluster.sh stop POINTER    stops it and removes the folder
#
# initdb and the server refuse to run as root, and CI runs as root: there they
# run as the unprivileged user nobody, who then owns the folder. The database
# superuser is named after the user who starts the tests, so that a client of
# theirs connects without naming a user (postgresql:///DATABASE?host=FOLDER),
# with trust authentication, which the socket's private folder makes safe.
set -u
action=${1:-}
pointer=${2:-}
[ -n "$action" ] && [ -n "$pointer" ] || { echo "usage: $0 start|stop POINTER" >&2; exit 2; }

bin=${CHECKGRID_POSTGRES_BIN:-/usr/lib/postgresql/15/bin}

as_owner() {
    if [ "$(id -u)" = 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

start() {
    rm -f "$pointer"
    [ -x "$bin/initdb" ] ||
        { echo "PostgreSQL cannot start: no $bin/initdb (make deps installs postgresql)"; exit 1; }
    # Short, so that the socket's path stays within the 107 bytes a Unix socket allows.
    folder=$(mktemp -d /tmp/checkgrid-pg.XXXXXX) || exit 1
    [ "$(id -u)" = 0 ] && chown nobody "$folder"
    if ! as_owner "$bin/initdb" -D "$folder/data" -U "$(id -un)" --auth=trust --no-sync \
        -E UTF8 --locale=C >"$folder/initdb.log" 2>&1; then
        echo "PostgreSQL cannot start: initdb failed:"
        cat "$folder/initdb.log"
        rm -rf "$folder"
        exit 1
    fi
    # A throwaway cluster: nothing it writes needs to survive a crash.
    if ! as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
        -o "-c listen_addresses= -k $folder -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=40" \
        start >"$folder/pg_ctl.log" 2>&1; then
        echo "PostgreSQL cannot start: the server did not come up:"
        cat "$folder/pg_ctl.log" "$folder/server.log" 2>/dev/null
        stop_folder "$folder"
        exit 1
    fi
    echo "$folder" >"$pointer"
    echo "PostgreSQL $(head -1 "$folder/data/postmaster.pid") listens in $folder"
}

stop_folder() {
    folder=$1
    pid_file="$folder/data/postmaster.pid"
    if [ -f "$pid_file" ]; then
        pid=$(head -1 "$pid_file")
        # SIGINT is the server's fast shutdown: open sessions are ended.
        kill -INT "$pid" 2>/dev/null
        tries=0
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 100 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        if kill -0 "$pid" 2>/dev/null; then
            echo "PostgreSQL $pid did not stop; ending it"
            kill -KILL "$pid" 2>/dev/null
        fi
    fi
    rm -rf "$folder"
}

case $action in
    start) start ;;
    stop)
        [ -f "$pointer" ] || { echo "no PostgreSQL to stop"; exit 0; }
        stop_folder "$(cat "$pointer")"
        rm -f "$pointer"
        echo "PostgreSQL stopped"
        ;;
    *) echo "usage: $0 start|stop POINTER" >&2; exit 2 ;;
esac
