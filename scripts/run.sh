#!/usr/bin/env bash
# The main job: builds everything, shows what the command-line tool does with a new project
# and renders every widget into build/gallery.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"

cli="$root/build/tools/cli/morvane-cli"
project="$(mktemp --suffix=.morvane.project.json)"
trap 'rm -f "$project"' EXIT

"$cli" new > "$project"
echo "A new project: $project ($(wc -c < "$project") bytes)"
echo -n "morvane-cli check: "
"$cli" check "$project"

"$root/build/tools/gallery/morvane-gallery" "$root/build/gallery"
