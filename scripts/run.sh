#!/usr/bin/env bash
# The main job: builds everything, installs the plug-ins for the current user (~/.vst3,
# ~/.lv2), renders every widget into build/gallery, and starts the standalone app when a
# display is available; without one it renders a short demo with morvane-cli instead.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# Compiler cache hits across clones of the repository in other folders.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"

artefacts="$root/build/plugin/morvane_artefacts/Release"
install_bundle() {
    mkdir -p "$2"
    rm -rf "$2/$(basename "$1")"
    cp -R "$1" "$2/"
    echo "Installed $2/$(basename "$1")"
}
install_bundle "$artefacts/VST3/morvane-ff.vst3" "$HOME/.vst3"
install_bundle "$artefacts/LV2/morvane-ff.lv2" "$HOME/.lv2"

"$root/build/tools/gallery/morvane-gallery" "$root/build/gallery"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Starting the standalone app: $artefacts/Standalone/morvane-ff"
    exec "$artefacts/Standalone/morvane-ff"
fi

echo "No display: here is what the plug-in sends for a looping scene (morvane-cli render)."
"$root/build/tools/cli/morvane-cli" render --project "$root/tests/data/looping-project.json" --seconds 0.1
