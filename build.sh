#!/bin/sh
# Sets up, builds and runs Kavex, or its test suite, on Debian 12 or 13.
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run the whole test suite, then run it
#                     again under the sanitizers, with the fuzzer
set -eu
cd "$(dirname "$0")"

# Debian packages: RUN_PACKAGES (tools/packages.sh) to build and run, then what only the
# test suite needs.
. tools/packages.sh
TEST_PACKAGES="xdotool x11-apps imagemagick clang libclang-rt-dev
  xfwm4 xfconf openbox weston mutter xwayland kwin-x11 kwin-wayland breeze qt6-gtk-platformtheme
  x11-utils dbus-daemon at-spi2-core python3-pyatspi orca
  build-essential dpkg-dev debhelper lintian man-db desktop-file-utils appstream"

# The builds are the presets of CMakePresets.json: default (build/) and sanitize (build-asan/).
build() {
    cmake --preset default
    cmake --build --preset default -j "$(nproc)"
}

# The same suite again, built with AddressSanitizer (leak checks on) and
# UndefinedBehaviorSanitizer, plus a minute of fuzzing the jokes file reader: any finding
# fails its test. Only leaks inside system libraries may be suppressed (tools/lsan.supp), by
# their names: the build keeps every library loaded until exit (tools/keeploaded.cpp).
# Optimised as the sanitizers' makers advise (-O1) with line tables only (-g1): it builds in
# two thirds of the time and the tests run as fast.
# The sanitizer options, tools/lsan.supp included, are in the preset's test settings. They
# keep ASan off __tls_get_addr: with Debian 12's glibc its bookkeeping of dynamic TLS can
# hold a bogus block, and LeakSanitizer's tracer then dies on it at exit ("Tracer caught
# signal 11") after every test has passed. Static TLS is still scanned for pointers.
sanitized_test() {
    cmake --preset sanitize
    cmake --build --preset sanitize -j "$(nproc)"
    ctest --preset sanitize -j "$(nproc)"
}

case "${1:-}" in
run)
    # shellcheck disable=SC2086
    install_missing $RUN_PACKAGES
    build
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: starting on a virtual one (xvfb-run)."
        exec xvfb-run -a build/kavex
    fi
    exec build/kavex
    ;;
test)
    # shellcheck disable=SC2086
    install_missing $RUN_PACKAGES $TEST_PACKAGES
    build
    ctest --preset default -j "$(nproc)"
    sanitized_test
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
