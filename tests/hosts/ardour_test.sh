#!/usr/bin/env bash
# The VST3 bundle on a MIDI track in Ardour's headless Lua session (Dummy backend): a note from
# x-virtual-keyboard must pass through the plug-in and setting "value X" to 0.5 must bring the
# Control Change b0 15 3f, both counted by a Lua DSP processor after the plug-in.
# Usage: ardour_test.sh VST3_BUNDLE
set -euo pipefail

bundle="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Ardour writes its configuration, caches and the session into the temporary HOME only.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME/.vst3" "$XDG_CONFIG_HOME/ardour7/scripts"
cp -r "$bundle" "$HOME/.vst3/"
# Ardour takes the scanner's cache only when it is newer than the module, to the second.
find "$HOME/.vst3" -exec touch -d '1 minute ago' {} +
cp "$here/ardour_counter.lua" "$XDG_CONFIG_HOME/ardour7/scripts/morvane_counter.lua"

# The Lua session never scans VST3 itself: the scanner writes the cache that it reads.
LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 /usr/lib/ardour7/ardour-vst3-scanner -f -q \
    "$HOME/.vst3/$(basename "$bundle")"

status=0
MORVANE_SESSION_DIR="$work/session" timeout -k 5 120 ardour7-lua "$here/ardour_session.lua" > "$work/out.txt" 2>&1 ||
    status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || { echo "FAIL: ardour7-lua ended with status $status"; exit 1; }

grep -qx 'parameters: value X, value Y, value Hit, hold mode, toggle, trigger, reverse, ping, scene, Bypass' "$work/out.txt" ||
    { echo "FAIL: not the nine parameters in order (then JUCE's Bypass)"; exit 1; }

counted="$(grep '^counted:' "$work/out.txt" || true)"
[[ "$counted" =~ value-x-cc\ ([0-9]+),\ note-ons\ ([0-9]+) ]] || { echo "FAIL: the counter reported nothing"; exit 1; }
[ "${BASH_REMATCH[1]}" -ge 1 ] || { echo "FAIL: no b0 15 3f after the plug-in"; exit 1; }
[ "${BASH_REMATCH[2]}" -eq 1 ] || { echo "FAIL: the note did not pass through once"; exit 1; }
echo "ok: $counted"
