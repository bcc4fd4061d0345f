#!/usr/bin/env bash
# Runs morvane-gallery into a scratch folder: gallery_test.sh GALLERY
set -u
gallery="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

"$gallery" "$scratch/pictures" || { echo "morvane-gallery failed"; exit 1; }

count=$(find "$scratch/pictures" -name '*.png' | wc -l)
[ "$count" -ge 50 ] || { echo "only $count pictures"; exit 1; }

for picture in "$scratch"/pictures/*.png; do
    head -c 8 "$picture" | cmp -s - <(printf '\211PNG\r\n\032\n') || { echo "not a PNG: $picture"; exit 1; }
done
