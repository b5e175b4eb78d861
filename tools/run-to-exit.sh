#!/bin/sh
# Runs the real program and ends it both ways a user can: a key on the splash, and the
# menu's exit button reached by keyboard. Each time the program must end by itself with
# status 0. In the sanitizer build that is where LeakSanitizer checks the whole run, from
# main() to exit: a leak or a sanitizer finding makes the status non-zero.
#
# The program gets everything from here, nothing from the machine's session: an X server
# (Xvfb) of its own, an empty home and a private 0700 runtime directory, and either a
# session bus of its own or, with --no-bus, no session bus at all (the program must not
# need one).
#   tools/run-to-exit.sh [--no-bus] path/to/kavex
# Exits 77 (skipped) with --no-bus where dbus-launch is installed (dbus-x11): there libdbus
# would start a session bus by itself, so the run would not be without one.
set -u
bus=private
if [ "${1:-}" = "--no-bus" ]; then
    bus=none
    shift
fi
program=$(realpath "$1")

dir=$(mktemp -d)
xvfb=""
daemon=""
cleanup() {
    for process in $pid $daemon $xvfb; do
        kill "$process" 2>/dev/null
    done
    rm -rf "$dir"
}
pid=""
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Waits until a started process has written a whole line to a file, and prints it.
first_line() {
    for _ in $(seq 1 300); do
        if [ "$(wc -l <"$1")" -gt 0 ]; then
            head -n 1 "$1"
            return
        fi
        kill -0 "$2" 2>/dev/null || break
        sleep 0.1
    done
    echo "$3 did not start" >&2
    exit 1
}

mkdir -m 700 "$dir/runtime" "$dir/home"
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
DISPLAY=:$(first_line "$dir/display" "$xvfb" Xvfb)
export DISPLAY

if [ "$bus" = private ]; then
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/runtime/bus" \
        --print-address=1 >"$dir/bus" 2>&1 &
    daemon=$!
    address=$(first_line "$dir/bus" "$daemon" "The session bus")
elif [ -x /usr/bin/dbus-launch ] || command -v dbus-launch >/dev/null; then
    echo "dbus-launch is installed: libdbus would start a session bus; not run"
    exit 77
else
    address=""
    # libdbus's failed attempt to start a bus leaves a leak that only shows with whole
    # stacks (tools/lsan.supp names the function); it has no effect without a sanitizer.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
fi

log=$dir/program.log
# Starts the program; waits until it shows a window that xdotool search finds by "$@".
start() {
    # Only the sanitizers' settings pass through from the caller's environment.
    env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
        XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/runtime" \
        ${address:+"DBUS_SESSION_BUS_ADDRESS=$address"} \
        ${ASAN_OPTIONS:+"ASAN_OPTIONS=$ASAN_OPTIONS"} \
        ${LSAN_OPTIONS:+"LSAN_OPTIONS=$LSAN_OPTIONS"} \
        ${UBSAN_OPTIONS:+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} \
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
    pid=""
    cat "$log"
    if [ "$status" -ne 0 ]; then
        echo "$1: the program ended with status $status"
        exit 1
    fi
    echo "$1: ended cleanly (session bus: $bus)"
}

# The splash has no caption; while it shows, it is the program's only window.
start --class kavex
xdotool key k
finish "a key on the splash"

# The menu opens after two seconds; its tab order runs test 1, test 2, test 3, exit.
start --name "^Kavex : "
xdotool key --delay 50 Tab Tab Tab space
finish "the exit button"
