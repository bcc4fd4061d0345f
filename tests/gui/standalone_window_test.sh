#!/usr/bin/env bash
# The standalone app on a virtual X display: its window comes up 932 pixels wide with the
# 430-pixel editor under JUCE's title bar, the interface is drawn (a screenshot holds more
# than a few colours), and the app ends when it is told to.
# Usage: standalone_window_test.sh STANDALONE_APP
set -euo pipefail

app="$1"

if [ "${2:-}" != "--on-display" ]; then
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    # A home of its own: the app keeps its project and window settings there.
    HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" SCRATCH="$scratch" \
        xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$app" --on-display
    exit
fi

"$app" > "$SCRATCH/app.log" 2>&1 &
pid=$!
stop_app() { kill -TERM "$pid" 2>/dev/null || true; }
trap stop_app EXIT

# The app's top-level window, named after the product: "0x... "morvane-ff": (...) WxH+X+Y ...".
window=""
for _ in $(seq 1 150); do
    window="$(xwininfo -root -tree 2>/dev/null | grep -m1 '"morvane-ff": (' || true)"
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the app ended early"; cat "$SCRATCH/app.log"; exit 1; }
    sleep 0.2
done
[ -n "$window" ] || { echo "FAIL: no window named morvane-ff"; cat "$SCRATCH/app.log"; exit 1; }
echo "window: $window"

id="$(awk '{ print $1 }' <<< "$window")"
read -r width height < <(grep -oE '[0-9]+x[0-9]+\+' <<< "$window" | head -1 | tr 'x+' '  ')
# JUCE's standalone window puts its own title bar (under 40 pixels) above the editor.
[ "$width" -eq 932 ] && [ "$height" -ge 430 ] && [ "$height" -le 470 ] ||
    { echo "FAIL: window is ${width}x${height}, expected 932 x 430 under a title bar"; exit 1; }

sleep 1  # the first paint
xwd -id "$id" -silent > "$SCRATCH/window.xwd"
python3 - "$SCRATCH/window.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height = fields[0], fields[4], fields[5]
bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
assert bits_per_pixel == 32, bits_per_pixel
pixels = data[header_size + 12 * ncolors:]
# The editor: the bottom 430 rows of the window.
colours = set()
for y in range(height - 430, height):
    row = pixels[y * bytes_per_line : y * bytes_per_line + 4 * width]
    colours.update(row[i : i + 3] for i in range(0, len(row), 4))
print(f"screenshot {width}x{height}: {len(colours)} colours in the editor")
sys.exit(0 if len(colours) > 16 else 1)
PY

stop_app
trap - EXIT
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || { echo "ok"; exit 0; }
    sleep 0.2
done
echo "FAIL: the app did not end"
kill -KILL "$pid"
exit 1
