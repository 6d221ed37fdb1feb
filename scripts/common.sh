# Shared by the scripts: the Debian packages each task needs, and installing the missing ones.

BUILD_PACKAGES=(build-essential cmake ninja-build nlohmann-json3-dev)
UI_PACKAGES=(qt6-base-dev qt6-qpa-plugins libqt6sql6-sqlite qt6-charts-dev qt6-svg-dev qt6-l10n-tools
             qt6-translations-l10n qt6-multimedia-dev
             qt6-tools-dev qt6-tools-dev-tools fonts-wqy-zenhei fonts-liberation2)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
               desktop-file-utils appstream clang libclang-rt-14-dev
               python3-pyatspi at-spi2-core dbus-x11 dbus lintian dpkg-dev)

# Installs, through apt-get, those of the named packages that are not installed yet.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

build_jobs() {
    nproc 2>/dev/null || echo 2
}
