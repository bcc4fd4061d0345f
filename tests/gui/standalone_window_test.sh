#!/usr/bin/env bash
# The standalone app on a virtual X display: its window comes up holding the 932 x 430 editor
# (inside JUCE's 4-pixel resizable border, under its 26-pixel title bar), the interface is
# drawn (a screenshot of the editor's area holds more than a few colours), Tab brings the
# focus ring to its controls, and the app ends when it is told to.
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
id="$(awk '{ print $1 }' <<< "$window")"

# The window is made small and then given its size; wait until it is shown at its size.
border=4 title=26
expected="$((932 + 2 * border))x$((430 + title + 2 * border))"
size=""
for _ in $(seq 1 50); do
    info="$(xwininfo -id "$id")"
    size="$(awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }' <<< "$info")"
    [ "$size" = "$expected" ] && grep -q "IsViewable" <<< "$info" && break
    sleep 0.2
done
echo "window $id: $size"
[ "$size" = "$expected" ] || { echo "FAIL: window is $size, not $expected: the editor is not 932 x 430"; exit 1; }

# editor_pixels WHAT: a screenshot of the editor's area; WHAT "colours" passes when the
# interface is drawn (more than a few colours), "ring" when the keyboard focus ring shows.
editor_pixels() {
    xwd -id "$id" -silent > "$SCRATCH/window.xwd"
    python3 - "$SCRATCH/window.xwd" "$border" "$((border + title))" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height = fields[0], fields[4], fields[5]
bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
assert bits_per_pixel == 32, bits_per_pixel
pixels = data[header_size + 12 * ncolors:]
left, top, what = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
colours, ring = set(), 0
for y in range(top, top + 430):
    row = pixels[y * bytes_per_line + 4 * left : y * bytes_per_line + 4 * (left + 932)]
    for i in range(0, len(row), 4):
        colours.add(row[i : i + 3])
        ring += row[i : i + 3] == bytes((0x57, 0xC8, 0xFF))
print(f"screenshot {width}x{height}: {len(colours)} colours, {ring} pixels of the focus ring")
sys.exit(0 if (len(colours) > 16 if what == "colours" else ring > 100) else 1)
PY
}

sleep 1  # the first paint
editor_pixels colours

# The keys reach the page: Tab takes the focus from the window to the editor's controls,
# and the control's ring shows.
xdotool windowfocus "$id" 2>/dev/null || true
ring=""
for _ in 1 2 3; do
    xdotool key Tab
    sleep 0.5
    if editor_pixels ring; then ring=yes; break; fi
done
[ -n "$ring" ] || { echo "FAIL: Tab shows no focus ring in the editor"; exit 1; }

stop_app
trap - EXIT
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || { echo "ok"; exit 0; }
    sleep 0.2
done
echo "FAIL: the app did not end"
kill -KILL "$pid"
exit 1
