#!/bin/sh
# Runs the real program on an X server of its own and ends it both ways a user can: a key
# on the splash, and the menu's exit button reached by keyboard. Each time the program must
# end by itself with status 0. In the sanitizer build that is where LeakSanitizer checks the
# whole run, from main() to exit: a leak or a sanitizer finding makes the status non-zero.
#   xvfb-run -a tools/run-to-exit.sh path/to/kavex
set -u
program=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Starts the program; waits until it shows a window that xdotool search finds by "$@".
start() {
    "$program" >"$log" 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$pid" "$@" | head -n 1)
    if [ -z "$window" ]; then
        echo "no window ($*) came up"
        cat "$log"
        exit 1
    fi
    xdotool windowfocus --sync "$window"
    sleep 0.5 # until the program has taken the focus in
}

# Waits for the program to end by itself, and checks how.
finish() {
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$1: the program did not end"
        kill -9 "$pid"
        exit 1
    fi
    wait "$pid"
    status=$?
    cat "$log"
    if [ "$status" -ne 0 ]; then
        echo "$1: the program ended with status $status"
        exit 1
    fi
    echo "$1: ended cleanly"
}

# The splash has no caption; while it shows, it is the program's only window.
start --class kavex
xdotool key k
finish "a key on the splash"

# The menu opens after two seconds; its tab order runs test 1, test 2, test 3, exit.
start --name "^Kavex : "
xdotool key --delay 50 Tab Tab Tab space
finish "the exit button"
