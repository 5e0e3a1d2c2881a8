# Sourced by run.sh and test.sh (which set -euo pipefail themselves): installs the Debian
# packages the build needs when any is missing, and configures and builds into a folder.

VORLANE_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-private-dev libqt6sql6-sqlite libgl-dev
    libpcre3-dev libicu-dev icu-devtools perl libboost-context-dev
    libx11-dev libxtst-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox x11-utils xclip trayer dbus xauth openssl
    fonts-dejavu-core fonts-lohit-deva fonts-wqy-microhei fonts-noto-color-emoji
    poppler-utils desktop-file-utils python3
)

vorlane_install_packages() {
    local missing=()
    for package in "${VORLANE_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

vorlane_build() {
    local folder="$1"
    shift
    cmake -S "$VORLANE_ROOT" -B "$VORLANE_ROOT/$folder" -G Ninja "$@"
    cmake --build "$VORLANE_ROOT/$folder" -j "$(nproc)"
}
