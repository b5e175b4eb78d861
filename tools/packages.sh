# Sourced by build.sh and bench/run.sh: the Debian packages Kavex needs to build and run, and
# the one way those scripts install what is missing.

# Debian 12 and 13 both, by names the two share; the one that differs is chosen by the release.
# Liberation 2 (the metric twin of Arial, with Cyrillic) is fonts-liberation2 on Debian 12,
# where fonts-liberation is still the old 1.x fonts; from Debian 13 on it is fonts-liberation,
# and fonts-liberation2 is an empty transitional package.
LIBERATION=fonts-liberation
if grep -qx 'VERSION_ID="12"' /etc/os-release 2>/dev/null; then
    LIBERATION=fonts-liberation2
fi
RUN_PACKAGES="cmake make g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  libxcb1-dev qt6-wayland
  $LIBERATION fonts-ebgaramond fonts-leckerli-one xvfb xauth"

install_missing() {
    missing=""
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Run as root (or with sudo) to install the packages above." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
}
