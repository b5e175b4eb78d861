#!/bin/sh
# Runs the README's test command as a newcomer would: on a freshly bootstrapped, minimal
# Debian 12 and Debian 13 with nothing installed but what ./build.sh installs itself. A green
# CI run on a machine that happens to have an extra package proves little; this proves the
# scripts and package lists are complete, on both releases a user has. Run it whenever a
# change touches build.sh, tools/, a test's environment or a package list (about 20 minutes a
# release on two cores; needs root and Debian's registry).
#
#   sudo tools/fresh-check.sh [--release bookworm|trixie] [--mirror URL] [--cache DIR] [--keep]
#     --release R   only this release: bookworm (Debian 12) or trixie (Debian 13); without
#                   it, both, one after the other
#     --mirror URL  the Debian archive to bootstrap from; without it, the one this machine's
#                   apt takes bookworm's or trixie's main packages from (the archive that
#                   has one has the other)
#     --cache DIR   keep the downloaded .deb files in DIR (with both releases: in
#                   DIR/bookworm and DIR/trixie) and take them from there next time; the
#                   root is still bootstrapped anew
#     --keep        leave the root in place afterwards (its path is printed), to look into
#                   a failure
#
# It bootstraps `debootstrap --variant=minbase <release>` from that mirror (it knows none of
# its own: with none in apt's configuration and no --mirror, it stops and says so), puts a
# clean checkout of HEAD (git archive: committed files only) into /root/kavex there, and
# runs `./build.sh test` inside as root, with /proc, /sys and /dev of its own. All of it runs
# in a private mount and process namespace, so every mount and process ends with the script,
# however it ends. Prints both CTest summaries; the exit status is non-zero if anything
# failed.
set -eu

usage() {
    echo "usage: $0 [--release bookworm|trixie] [--mirror URL] [--cache DIR] [--keep]" >&2
    exit 2
}

if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root: debootstrap, mount and chroot need it." >&2
    exit 1
fi

release=""
mirror=""
cache=""
keep=false
while [ $# -gt 0 ]; do
    case "$1" in
    --release)
        if [ $# -lt 2 ]; then
            echo "--release needs bookworm or trixie" >&2
            exit 2
        fi
        case "$2" in
        bookworm | trixie) release=$2 ;;
        *) usage ;;
        esac
        shift 2
        ;;
    --cache)
        if [ $# -lt 2 ]; then
            echo "--cache needs a directory" >&2
            exit 2
        fi
        cache=$(realpath -m "$2")
        shift 2
        ;;
    --mirror)
        if [ $# -lt 2 ]; then
            echo "--mirror needs a URL" >&2
            exit 2
        fi
        mirror=$2
        shift 2
        ;;
    --keep)
        keep=true
        shift
        ;;
    *)
        usage
        ;;
    esac
done

# Runs a command (this script, or what runs it) with this script's options, for one release
# and its cache directory: again RELEASE CACHE COMMAND...
again() {
    again_release=$1
    again_cache=$2
    shift 2
    set -- "$@" --release "$again_release"
    [ -z "$again_cache" ] || set -- "$@" --cache "$again_cache"
    [ -z "$mirror" ] || set -- "$@" --mirror "$mirror"
    ! $keep || set -- "$@" --keep
    "$@"
}

if [ -z "$release" ]; then
    # Both releases, each in a run of its own; one that fails does not stop the other.
    failed=""
    for release in bookworm trixie; do
        again "$release" "${cache:+$cache/$release}" "$0" || failed="$failed $release"
    done
    if [ -n "$failed" ]; then
        echo "== Failed on:$failed"
        exit 1
    fi
    echo "== Passed on both: Debian 12 (bookworm) and Debian 13 (trixie)"
    exit 0
fi
case "$release" in
bookworm) name="Debian 12" ;;
trixie) name="Debian 13" ;;
esac

# Everything from here on runs in a mount and process namespace of its own: every mount
# made and every process left running (by the build or its tests) ends with the script,
# however it ends.
if [ -z "${KAVEX_FRESH_NAMESPACE:-}" ]; then
    export KAVEX_FRESH_NAMESPACE=1
    again "$release" "$cache" exec unshare --mount --propagation private --pid --fork \
        --kill-child "$0"
fi

source=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)

if [ -z "$mirror" ]; then
    # The first source of bookworm's or trixie's main packages in this machine's apt
    # configuration (a Debian archive has every release), whichever file and format it is
    # written in (sources.list, sources.list.d/*.list or deb822 *.sources): apt reads them
    # itself, even before its first update (--no-release-info). Only a source that
    # debootstrap can fetch from.
    # shellcheck disable=SC2016 # apt expands these itself
    mirror=$(apt-get indextargets --no-release-info \
        --format '$(RELEASE) $(COMPONENT) $(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
        awk '($1 == "bookworm" || $1 == "trixie") && $2 == "main" && $3 ~ /^(https?|file):/ {
                 print $3; exit }')
fi
if [ -z "$mirror" ]; then
    echo "No Debian mirror to bootstrap from: apt's configuration (/etc/apt/sources.list," >&2
    echo "/etc/apt/sources.list.d/*.list or *.sources) has no http, https or file source of" >&2
    echo "bookworm's or trixie's main packages. Name one: $0 --mirror URL" >&2
    exit 2
fi

# shellcheck source=tools/packages.sh
. "$source/tools/packages.sh"
install_missing debootstrap

work=$(mktemp -d "/var/tmp/kavex-fresh-$release.XXXXXX")
root=$work/root
# The whole output stays for reading afterwards; the root goes.
log=$(mktemp "/var/tmp/kavex-fresh-check-$release.XXXXXX.log")

unmount_all() {
    # Deepest first; a lazy unmount if something still holds one.
    findmnt -rn -o TARGET | grep -F "$root/" | sort -r | while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target"
    done
}
finish() {
    status=$?
    set +e
    unmount_all
    if findmnt -rn -o TARGET | grep -qF "$root/"; then
        echo "Still mounted under $root: not removed." >&2
    elif $keep; then
        echo "The root is kept in $root."
    else
        # --one-file-system: never reach through a mount into the machine's own files.
        rm -rf --one-file-system "$work"
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

echo "== Bootstrapping $name ($release, minbase) from $mirror into $root"
mkdir -p "$root"
if [ -n "$cache" ]; then
    mkdir -p "$cache"
    debootstrap --variant=minbase --cache-dir="$cache" "$release" "$root" "$mirror" \
        >"$work/debootstrap.log" 2>&1 || {
        tail -n 30 "$work/debootstrap.log"
        exit 1
    }
else
    debootstrap --variant=minbase "$release" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
        tail -n 30 "$work/debootstrap.log"
        exit 1
    }
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages install but start no service: the tests must start whatever they need.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

echo "== Copying HEAD ($(git -C "$source" rev-parse --short HEAD)) into /root/kavex"
if [ -n "$(git -C "$source" status --porcelain --untracked-files=no)" ]; then
    echo "   (uncommitted changes are not part of it)"
fi
mkdir -p "$root/root/kavex"
git -C "$source" archive --format=tar HEAD | tar -x -C "$root/root/kavex"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
# A shared-memory directory of its own, not the machine's.
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
if [ -n "$cache" ]; then
    mount --bind "$cache" "$root/var/cache/apt/archives"
fi

echo "== ./build.sh test (log: $log)"
# A clean environment, as a new user's root shell would have: nothing of this machine's
# session (display, buses, runtime directory) reaches the tests.
set +e
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/sh -c 'cd /root/kavex && ./build.sh test' </dev/null >"$log" 2>&1
status=$?
set -e

echo "== CTest results (the normal build's, then the sanitizer build's)"
awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / || /tests passed, .* tests failed out of/ ||
     /The following tests/ || /^[ \t]+[0-9]+ - / || /^Total Test time/' "$log"
if [ "$status" -ne 0 ]; then
    echo "== ./build.sh test failed on $name ($release) (status $status); the end of its output:"
    tail -n 60 "$log"
    exit 1
fi
echo "== ./build.sh test passed on a fresh $name ($release)"
