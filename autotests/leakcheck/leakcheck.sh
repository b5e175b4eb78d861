#!/bin/sh
# The sanitizer build keeps every library loaded until the process ends
# (tools/keeploaded.cpp), so that LeakSanitizer names a library that leaked and
# tools/lsan.supp can judge it by name, whatever the machine's graphics stack loaded and
# unloaded on the way, while a leak in our own code still fails the run.
#   leakcheck.sh PROBE UNLOADING_PROBE LIBRARY SUPPRESSIONS
# PROBE and UNLOADING_PROBE are leakprobe built with and without the keeping; LIBRARY is the
# leaking fixture library; SUPPRESSIONS is the project's tools/lsan.supp, used as is and
# with one more line that names the fixture, as it would name a system library.
set -u
keeping=$1
unloading=$2
library=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$4" "$dir/project.supp"
{
    cat "$4"
    echo "leak:libleakyplugin.so"
} >"$dir/fixture-named.supp"
failed=0

# check PROBE SUPPRESSIONS "ACTIONS" VERDICT [TEXT | !TEXT]...
# Runs the probe with the sanitizer options of the run (ASAN_OPTIONS, UBSAN_OPTIONS) and the
# suppressions given. VERDICT: leak (LeakSanitizer fails the run) or clean (status 0, no
# finding). Each TEXT must be in the probe's output, each !TEXT must not.
check() {
    probe=$1
    suppressions=$2
    actions=$3
    verdict=$4
    shift 4
    what="$(basename "$probe") $actions, $suppressions"
    # shellcheck disable=SC2086 # the actions are words
    LSAN_OPTIONS="suppressions=$dir/$suppressions" "$probe" "$library" $actions \
        >"$dir/output" 2>&1
    status=$?
    problems=""
    reported=false
    grep -qF "ERROR: LeakSanitizer: detected memory leaks" "$dir/output" && reported=true
    case $verdict in
    leak) { [ "$status" -ne 0 ] && $reported; } || problems="no leak reported (status $status)" ;;
    clean) { [ "$status" -eq 0 ] && ! $reported; } || problems="not clean (status $status)" ;;
    esac
    for text in "$@"; do
        case $text in
        !*) grep -qF -- "${text#!}" "$dir/output" && problems="$problems; shows ${text#!}" ;;
        *) grep -qF -- "$text" "$dir/output" || problems="$problems; does not show $text" ;;
        esac
    done
    if [ -n "$problems" ]; then
        failed=1
        echo "FAIL $what: ${problems#; }"
        sed 's/^/    /' "$dir/output"
    else
        echo "ok   $what: $verdict"
    fi
}

# Unloaded at exit, as the graphics stack's libraries are: what the library still held and
# what it leaked are both lost in "<unknown module>", where its suppression cannot match.
check "$unloading" fixture-named.supp keep leak "<unknown module>" "!libleakyplugin"
check "$unloading" fixture-named.supp leak leak "<unknown module>" "!libleakyplugin"
# Kept loaded: what the library holds is still referenced, with no suppression at all ...
check "$keeping" project.supp keep clean
# ... its leak is reported by its name, so it fails the run unless a suppression names it ...
check "$keeping" project.supp leak leak "libleakyplugin.so" "!<unknown module>"
check "$keeping" fixture-named.supp "keep leak" clean "libleakyplugin.so"
# ... and a leak in our own code fails the run beside a suppressed one.
check "$keeping" fixture-named.supp "keep leak own-leak" leak "leakInOwnCode" \
    "64 byte(s) leaked in 1 allocation(s)" "!<unknown module>"
exit $failed
