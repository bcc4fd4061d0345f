#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the benchmarks and the hosts
# that the plug-in is tried in (jalv on a JACK dummy server, Ardour, lv2_validate) need.
# Idempotent: safe to run again on a machine that already has everything.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git ccache
    clang libclang-rt-14-dev
    juce-modules-source nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libgl-dev libcurl4-openssl-dev libjack-jackd2-dev
    fonts-dejavu-core cmark
    xvfb xauth x11-utils x11-apps xdotool
    jalv lilv-utils lv2-dev sordi jackd2 ardour
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
