#!/usr/bin/env bash
# The LV2 bundle in jalv on a private JACK dummy server. jack_midiseq plays a note into the
# plug-in and jack_midi_dump listens to its output. jalv's console restores a preset holding a
# project whose X goes out on controller 40 from 63 up, saved with X at 0.5: the plug-in must
# send X's value through the restored mapping (b0 28 3f), and the note must pass through.
# (JUCE's LV2 parameters are properties, not control ports, and jalv's console sets only ports.)
# Usage: jalv_test.sh LV2_BUNDLE PROJECT_JSON
set -euo pipefail

bundle="$1"
project="$2"
uri="https://morvane.org/plugins/morvane-ff"
preset="urn:morvane:hosts-test:x-on-40"
work="$(mktemp -d)"
pids=()

cleanup()
{
    exec 3>&- || true  # jalv quits at the end of its input
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        # jack_midiseq ignores SIGTERM; the clients go before jackd, which otherwise waits on them.
        kill -INT "${pids[i]}" 2>/dev/null || true
        timeout 10 tail --pid="${pids[i]}" -f /dev/null || kill -KILL "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

start() { "$@" & pids+=("$!"); }

# JUCE's MemoryBlock::toBase64Encoding, the form in which its LV2 wrapper keeps the state:
# "<size>." then one character for each 6 bits, least significant bits first.
juce_base64()
{
    od -An -v -tu1 | awk -v table=".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+" '
        { for (i = 1; i <= NF; i++) bytes[n++] = $i }
        END {
            printf "%d.", n
            for (bit = 0; bit < n * 8; bit += 6) {
                v = 0
                for (k = 5; k >= 0; k--) {
                    b = bit + k
                    v = v * 2 + (int (b / 8) < n ? int (bytes[int (b / 8)] / 2 ^ (b % 8)) % 2 : 0)
                }
                printf "%s", substr (table, v + 1, 1)
            }
        }'
}

# Waits up to ten seconds for a command to succeed.
await()
{
    local deadline=$((SECONDS + 10))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

export HOME="$work/home"
mkdir -p "$HOME" "$work/lv2/morvane-hosts-test.lv2"
export JACK_DEFAULT_SERVER="morvane-hosts-$$"
export JACK_NO_START_SERVER=1
export JACK_NO_AUDIO_RESERVATION=1

state="$(sed -e 's/"outputX": 0.0/"outputX": 0.5/' \
             -e '/"x": {/,/}/ { s/"cc": 21,/"cc": 40,/; s/"min": 0,/"min": 63,/ }' "$project" | juce_base64)"
cat > "$work/lv2/morvane-hosts-test.lv2/manifest.ttl" <<TTL
@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .
@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .
@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .

<$preset>
    a pset:Preset ;
    lv2:appliesTo <$uri> ;
    rdfs:label "X on controller 40" ;
    state:state [ <$uri:StateString> "$state" ] .
TTL

start jackd --no-realtime -d dummy -r 48000 -p 256 > "$work/jackd.txt" 2>&1
jack_wait -w -t 10 > /dev/null 2>&1 || { cat "$work/jackd.txt"; echo "FAIL: jackd did not start"; exit 1; }

start stdbuf -oL jack_midi_dump mon > "$work/monitor.txt" 2>&1
start jack_midiseq seq 24000 0 60 8000 > /dev/null 2>&1

mkfifo "$work/console"
exec 3<> "$work/console"
LV2_PATH="$(dirname "$bundle"):$work/lv2" stdbuf -oL jalv -x -n plug "$uri" < "$work/console" > "$work/jalv.txt" 2>&1 &
pids+=("$!")

has_port() { jack_lsp 2>/dev/null | grep -qxF "$1"; }
await has_port plug:in || { cat "$work/jalv.txt"; echo "FAIL: jalv did not come up"; exit 1; }
await has_port mon:input
await has_port seq:out
jack_connect seq:out plug:in
jack_connect plug:out mon:input

echo "preset $preset" >&3

status=0
await grep -q ': b0 28 3f ' "$work/monitor.txt" || { echo "FAIL: no b0 28 3f from the restored project"; status=1; }
await grep -q ': 90 3c ' "$work/monitor.txt" || { echo "FAIL: the note did not pass through"; status=1; }

if [ "$status" -ne 0 ]; then
    cat "$work/jalv.txt"
    head -40 "$work/monitor.txt"
    exit 1
fi
echo "ok: $(grep -m1 ': b0 28 3f ' "$work/monitor.txt"), $(grep -m1 ': 90 3c ' "$work/monitor.txt")"
