#!/usr/bin/env bash
# The standalone app on a virtual X display, with no audio device and no MIDI system: a gesture
# drawn on the pad in "loop" records a take that plays on after the release (the monitor's
# lines keep changing), the app stores the take in its property file, says once that there is
# no MIDI system, ends on SIGTERM, and plays the take again when it starts next.
# Usage: standalone_monitor_test.sh STANDALONE_APP
set -euo pipefail

app="$1"

if [ "${2:-}" != "--on-display" ]; then
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" SCRATCH="$scratch" \
        xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$app" --on-display
    exit
fi

store="$XDG_CONFIG_HOME/morvane-ff/morvane-ff.morvane-ff"
# The editor inside the window: JUCE's 4-pixel border and 26-pixel title bar.
left=4 top=30
# Editor coordinates (932 x 430, "L1"): the "loop" option of the hold mode switch and the
# "console" toggle in the control row; the pad above the monitor's five rows.
loop_x=125 loop_y=407 console_x=848 console_y=407
# What the monitor's message rows take of the editor, with the monitor open.
monitor_area="5 227 922 156"

pid=""
start_app() {
    "$app" > "$SCRATCH/app$1.log" 2> "$SCRATCH/app$1.err" &
    pid=$!
    window=""
    for _ in $(seq 1 150); do
        window="$(xwininfo -root -tree 2>/dev/null | grep -m1 '"morvane-ff": (' || true)"
        [ -n "$window" ] && xwininfo -id "$(awk '{ print $1 }' <<< "$window")" | grep -q IsViewable && break
        kill -0 "$pid" 2>/dev/null || { echo "FAIL: the app ended early"; cat "$SCRATCH/app$1.err"; exit 1; }
        sleep 0.2
    done
    [ -n "$window" ] || { echo "FAIL: no window named morvane-ff"; exit 1; }
    id="$(awk '{ print $1 }' <<< "$window")"
    sleep 1.5  # the first paint
}

stop_app() {
    kill -TERM "$pid"
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.2
    done
    echo "FAIL: the app did not end on SIGTERM"
    kill -KILL "$pid"
    exit 1
}
trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT

click() { xdotool mousemove --window "$id" $((left + $1)) $((top + $2)) click 1; sleep 0.3; }

# Two pictures of the monitor's rows half a second apart differ: its lines keep changing.
monitor_changes() {
    xwd -id "$id" -silent > "$SCRATCH/a.xwd"
    sleep 0.5
    xwd -id "$id" -silent > "$SCRATCH/b.xwd"
    python3 - "$SCRATCH/a.xwd" "$SCRATCH/b.xwd" $monitor_area "$left" "$top" <<'PY'
import struct, sys
def area(path, x, y, w, h, left, top):
    data = open(path, "rb").read()
    f = struct.unpack(">25I", data[:100])
    header, bpl, ncolors = f[0], f[12], f[19]
    pixels = data[header + 12 * ncolors:]
    return [pixels[(top + y + r) * bpl + 4 * (left + x) : (top + y + r) * bpl + 4 * (left + x + w)] for r in range(h)]
x, y, w, h, left, top = map(int, sys.argv[3:9])
a, b = area(sys.argv[1], x, y, w, h, left, top), area(sys.argv[2], x, y, w, h, left, top)
changed = sum(1 for r in range(h) if a[r] != b[r])
colours = {row[i:i + 3] for row in b for i in range(0, len(row), 4)}
print(f"monitor: {changed} of {h} pixel rows changed, {len(colours)} colours")
sys.exit(0 if changed > 0 and len(colours) > 4 else 1)
PY
}

# The stored project holds a recorded motion (a non-empty automation_X somewhere).
take_stored() {
    [ -f "$store" ] || return 1
    python3 - "$store" <<'PY'
import json, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
data = next(v.get("val") for v in root.iter("VALUE") if v.get("name") == "data")
def takes(node):
    if isinstance(node, dict):
        return sum((len(v) if k == "automation_X" and isinstance(v, list) else takes(v)) for k, v in node.items())
    if isinstance(node, list):
        return sum(takes(v) for v in node)
    return 0
n = takes(json.loads(data))
print(f"stored take: {n} points")
sys.exit(0 if n > 0 else 1)
PY
}

start_app 1
click $loop_x $loop_y
click $console_x $console_y

# A circle drawn on the pad, the pointer held down; the path is computed before it is drawn.
path=()
for i in $(seq 0 60); do
    read -r x y < <(python3 -c "import math; a = $i * 2 * math.pi / 60; print(int(460 + 300 * math.cos(a)), int(115 + 80 * math.sin(a)))")
    path+=(mousemove --window "$id" $((left + x)) $((top + y)) sleep 0.03)
done
xdotool "${path[@]:0:7}" mousedown 1 "${path[@]:7}" mouseup 1
sleep 0.5

monitor_changes || { echo "FAIL: the monitor does not show the loop playing after the release"; exit 1; }

stored=1
for _ in $(seq 1 10); do
    take_stored && { stored=0; break; }
    sleep 0.3
done
[ "$stored" = 0 ] || { echo "FAIL: the take is not in the property file"; exit 1; }

stop_app
said="$(grep -c "no MIDI system" "$SCRATCH/app1.err" || true)"
[ "$said" = 1 ] || { echo "FAIL: 'no MIDI system' said $said times on standard error"; cat "$SCRATCH/app1.err"; exit 1; }

start_app 2
click $console_x $console_y
sleep 0.5
monitor_changes || { echo "FAIL: the stored take does not play after a restart"; exit 1; }
stop_app
echo "ok"
