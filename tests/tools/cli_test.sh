#!/usr/bin/env bash
# Runs one case of morvane-cli: cli_test.sh CLI DATA_DIR CASE
set -u
cli="$1"
data="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

expect_failure() {
    local out rc
    out="$("$cli" check "$1" 2>&1)"
    rc=$?
    [ "$rc" -eq 1 ] || { echo "exit code $rc, expected 1"; return 1; }
    grep -q "^File error: .*$2" <<< "$out" || { echo "unexpected output: $out"; return 1; }
}

case "$3" in
    new)
        "$cli" new | cmp - "$data/new-project.json" ;;
    check-ok)
        [ "$("$cli" check "$data/new-project.json")" = "ok" ] ;;
    check-bad)
        echo '{}' > "$scratch/empty.json"
        expect_failure "$scratch/empty.json" "key 'main' not found" ;;
    check-missing-file)
        expect_failure "$scratch/none.json" "parse error" ;;
    normalize)
        "$cli" normalize "$data/minimal-project.json" | cmp - "$data/new-project.json" ;;
    normalize-bad)
        sed 's/"currentScene":0/"currentScene":-1/' "$data/minimal-project.json" > "$scratch/bad.json"
        out="$("$cli" normalize "$scratch/bad.json" 2> "$scratch/err")"
        [ $? -eq 1 ] && [ -z "$out" ] && grep -q "^File error: .*/main/performer/currentScene" "$scratch/err" ;;
    render-new)
        # A new project sends nothing until something moves.
        out="$("$cli" render --seconds 1)" && [ -z "$out" ] ;;
    render-events)
        printf '[{"t": 0.05, "param": "value X", "value": 0.5}, {"t": 0.3, "param": "value Hit", "value": 1}]' > "$scratch/events.json"
        expected=$'2048 b0 15 3f\n2048 b0 16 00\n2048 b0 17 00\n12800 b0 17 7f'
        [ "$("$cli" render --events "$scratch/events.json" --seconds 0.5)" = "$expected" ] ;;
    render-loop)
        # The current scene loops an eight-point motion, a point every 1/60 s at every sample
        # rate: one cycle is 8 x 735 samples at 44.1 kHz and 8 x 800 at 48 kHz.
        for c in "44100 5880" "48000 6400"; do
            set -- $c
            out="$("$cli" render --project "$data/looping-project.json" --sample-rate "$1" --block 64 --seconds 0.5)" || exit 1
            times=($(grep ' b0 15 12$' <<< "$out" | cut -d' ' -f1))
            [ "${#times[@]}" -ge 2 ] && [ $((times[1] - times[0])) -eq "$2" ] \
                || { echo "at $1 Hz the second point came at ${times[*]}"; exit 1; }
        done ;;
    render-tempo)
        # The eight-point loop was recorded at 120 BPM: with "tempo" on it runs a cycle in half
        # the samples at 240, from the session's tempo (the slider at 200 / 280) or the host's;
        # with "tempo" off, or a host tempo of 0, at its recorded length. Then the host's tempo
        # changes mid-render.
        sed 's/"timeBaseTempo": false/"timeBaseTempo": true/' "$data/looping-project.json" > "$scratch/on.json"
        printf '[{"t": 0, "widget": "tempoSlider", "position": 0.7142857142857143}]' > "$scratch/session.json"
        printf '[{"t": 0, "widget": "hostTempoButton", "hit": "click"}]' > "$scratch/host.json"
        printf '[{"t": 0, "widget": "hostTempoButton", "hit": "click"}, {"t": 0.5, "tempo": 240}]' > "$scratch/later.json"
        while IFS='|' read -r name project options cycle; do
            out="$("$cli" render --project "$project" $options --seconds 1)" || exit 1
            times=($(awk '$1 > 23000 && $3 == "15" && $4 == "00" { print $1 }' <<< "$out"))
            [ "${#times[@]}" -ge 2 ] && [ $((times[1] - times[0])) -eq "$cycle" ] \
                || { echo "$name: the loop started at ${times[*]}"; exit 1; }
        done <<CASES
session 240|$scratch/on.json|--events $scratch/session.json|2940
session 120|$scratch/on.json||5880
switch off|$data/looping-project.json|--events $scratch/session.json|5880
host 240|$scratch/on.json|--tempo 240 --events $scratch/host.json|2940
host 0|$scratch/on.json|--tempo 0 --events $scratch/host.json|5880
host changes|$scratch/on.json|--tempo 120 --events $scratch/later.json|2940
CASES
        ;;
    render-range)
        # The eight-point loop 00 12 24 36 48 5a 6c 7f: "min" 25% and "max" 75% play its middle
        # half; "speed" 2 plays every second point, in half the cycle. With "speed >" on, the
        # speed held at 0.5 and then at 2 loops after the release: slow and fast cycles take
        # turns. With ">" off the last speed stays.
        render() {
            printf '[%s]' "$1" > "$scratch/events.json"
            "$cli" render --project "$data/looping-project.json" --events "$scratch/events.json" --seconds "$2"
        }
        cycles() { # the samples between the loop's starts (X at 00) after sample $1
            awk -v from="$1" '$3 == "15" && $4 == "00" && $1 > from { if (t) print $1 - t; t = $1 }' | sort -un | tr '\n' ' '
        }
        range="$(render '{"t": 0, "widget": "minSlider", "position": 0.25}, {"t": 0, "widget": "maxSlider", "position": 0.75}' 1 \
            | awk '$3 == "15" && $1 > 2000 { print $4 }' | sort -u | tr '\n' ' ')" || exit 1
        [ "$range" = "24 36 48 5a " ] || { echo "range: $range"; exit 1; }
        # (The loaded loop is heard from the first control tick: cycles are counted after it.)
        fast="$(render '{"t": 0, "widget": "speedSlider", "position": 0.5}' 1 | cycles 1000)" || exit 1
        [ "$fast" = "2940 " ] || { echo "speed 2: $fast"; exit 1; }
        held='{"t": 0.1, "widget": "speedSlider", "hit": "press", "position": 0.125},
              {"t": 1.1, "widget": "speedSlider", "hit": "press", "position": 0.5}, {"t": 2.1, "widget": "speedSlider", "hit": "release"}'
        looped="$(render "{\"t\": 0, \"widget\": \"speedMotionButton\", \"hit\": \"click\"}, $held" 7 | cycles 97020)" || exit 1
        kept="$(render "$held" 4 | cycles 97020)" || exit 1
        grep -q '^2940 .* 11760 ' <<< "$looped" && [ "$kept" = "2940 " ] \
            || { echo "with \">\": $looped; without: $kept"; exit 1; } ;;
    render-transition)
        # "+" before the first block: scene 1 fades in from scene 0 ("off", at 0) over the common
        # time of 1 s; its motion (held at 1.0) arrives whole at the end of the transition,
        # within a control tick of one second at every rate and control frequency.
        printf '[{"t": 0, "widget": "scenePlusButton", "hit": "click"}]' > "$scratch/events.json"
        for rate in 44100 48000 96000; do
            for frequency in 100 200 400; do
                sed -e "s/\"controlFrequency\": 200/\"controlFrequency\": $frequency/" -e 's/"currentScene": 1/"currentScene": 0/' \
                    -e '0,/"holdMode": 2/s//"holdMode": 0/' "$data/transition-project.json" > "$scratch/project.json"
                out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --sample-rate "$rate" \
                       --seconds 1.5)" || exit 1
                arrived="$(grep -m1 ' b0 15 7f$' <<< "$out" | cut -d' ' -f1)"
                tick=$((rate / frequency))
                [ -n "$arrived" ] && [ "$arrived" -ge $((rate - tick)) ] && [ "$arrived" -le $((rate + tick)) ] \
                    || { echo "$rate Hz, $frequency Hz: arrived at '$arrived', expected $rate +- $tick"; exit 1; }
            done
        done ;;
    render-current-layer)
        # A project restored with its second layer current: the pad drives that layer, whose X
        # goes out on controller 30.
        printf '[{"t": 0.05, "param": "value X", "value": 0.5}]' > "$scratch/events.json"
        out="$("$cli" render --project "$data/two-layers-project.json" --events "$scratch/events.json" --seconds 0.2)" \
            || exit 1
        grep -q '^2048 b0 1e 3f$' <<< "$out" && ! grep -q ' b0 15 ' <<< "$out" ;;
    render-midi)
        "$cli" render --project "$data/looping-project.json" --seconds 0.2 --midi "$scratch/out.mid" > "$scratch/lines" || exit 1
        [ "$(head -c 4 "$scratch/out.mid")" = "MThd" ] && [ -s "$scratch/lines" ] ;;
    render-bad)
        printf '[{"t": 0, "param": "value Z", "value": 0.5}]' > "$scratch/events.json"
        "$cli" render --events "$scratch/events.json" 2> "$scratch/err"
        [ $? -eq 2 ] && grep -q "unknown parameter 'value Z'" "$scratch/err" || exit 1
        echo '{}' > "$scratch/empty.json"
        "$cli" render --project "$scratch/empty.json" 2> "$scratch/err"
        [ $? -eq 1 ] && grep -q "^File error: " "$scratch/err" ;;
    render-bad-options)
        while IFS='|' read -r option value message; do
            "$cli" render "$option" "$value" > /dev/null 2> "$scratch/err"
            rc=$?
            [ "$rc" -eq 2 ] && grep -qF "render: $option needs $message, not '$value'" "$scratch/err" \
                || { echo "$option '$value': exit $rc, $(cat "$scratch/err")"; exit 1; }
        done <<'CASES'
--block|0.5|a whole number from 1 to 65536
--block|0|a whole number from 1 to 65536
--block|70000|a whole number from 1 to 65536
--sample-rate|nan|a number from 1000 to 768000
--tempo|-1|a number from 0 to 1000
--sample-rate|inf|a number from 1000 to 768000
--sample-rate|-44100|a number from 1000 to 768000
--seconds|1e308|a number from 0.001 to 3600
--seconds|2s|a number from 0.001 to 3600
--ppq|nan|a number from -1e+06 to 1e+06
--ppq|2e6|a number from -1e+06 to 1e+06
CASES
        ;;
    render-touch)
        # "loop": a stroke, the release, then the recorded motion again and again, the same every time.
        printf '[{"t": 0, "widget": "holdModeSwitch", "index": 2}, {"t": 0.1, "touch": [0.1, 0.2]},
                 {"t": 0.4, "touch": [0.5, 0.6]}, {"t": 0.7, "touch": [0.9, 0.3]}, {"t": 1.1, "touch": null}]' \
            > "$scratch/events.json"
        "$cli" render --events "$scratch/events.json" --seconds 4 > "$scratch/a" || exit 1
        "$cli" render --events "$scratch/events.json" --seconds 4 > "$scratch/b" || exit 1
        cmp -s "$scratch/a" "$scratch/b" || { echo "two renders differ"; exit 1; }
        after="$(awk '$1 > 44100 && $3 == "15"' "$scratch/a")"
        [ "$(grep -c ' b0 15 0c$' <<< "$after")" -ge 3 ] ;;
    render-widgets)
        # A slider move and a click by name; the names are the view model's.
        "$cli" render --list-widgets > "$scratch/names" || exit 1
        grep -qx holdModeSwitch "$scratch/names" && grep -qx tempoSlider "$scratch/names" && grep -qx closeButton "$scratch/names" || exit 1
        printf '[{"t": 0, "widget": "tempoSlider", "position": 1}, {"t": 0, "widget": "s_holdModeButton", "hit": "click"},
                 {"t": 0.1, "param": "value Hit", "value": 1}, {"t": 0.2, "param": "value Hit", "value": 0}]' > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.5)" || exit 1
        # "hold" keeps the hit output up after the host lets go.
        [ "$(grep -c ' b0 17 ' <<< "$out")" -eq 1 ] && grep -q ' b0 17 7f$' <<< "$out" ;;
    render-layers)
        # A duplicated layer plays the same looping motion (here on the same channel and
        # controller, as its copy of the main layer's settings says): every X message twice.
        # Removing the original leaves the copy playing, once.
        printf '[{"t": 0, "widget": "layerDuplicateButton", "hit": "click"},
                 {"t": 1, "widget": "layerRemoveButton", "hit": "click"}]' > "$scratch/events.json"
        out="$("$cli" render --project "$data/looping-project.json" --events "$scratch/events.json" --seconds 2)" || exit 1
        both="$(awk '$3 == "15" && $1 > 2048 && $1 < 43000' <<< "$out")"
        after="$(awk '$3 == "15" && $1 > 46000' <<< "$out")"
        [ "$(wc -l <<< "$both")" -ge 20 ] && [ -z "$(uniq -c <<< "$both" | awk '$1 != 2')" ] \
            || { echo "duplicated: $(head -4 <<< "$both")"; exit 1; }
        [ "$(wc -l <<< "$after")" -ge 20 ] && [ -z "$(uniq -d <<< "$after")" ] \
            || { echo "after the removal: $(head -4 <<< "$after")"; exit 1; } ;;
    render-layer-insert)
        # A layer inserted at 0.5 s sends nothing (its scene has no take: nobody played it);
        # the looping ramp of the main layer goes on in step, as if nothing had happened,
        # instead of starting again.
        printf '[{"t": 0.5, "widget": "layerInsertButton", "hit": "click"}]' > "$scratch/events.json"
        alone="$("$cli" render --project "$data/looping-project.json" --seconds 1 | awk '$3 == "15"')" || exit 1
        inserted="$("$cli" render --project "$data/looping-project.json" --events "$scratch/events.json" --seconds 1)" || exit 1
        changes="$(diff <(echo "$alone") <(awk '$3 == "15"' <<< "$inserted") | grep '^[<>]')"
        [ -z "$changes" ] && [ -n "$alone" ] \
            || { echo "the ramp changed when the layer came: $(head -4 <<< "$changes")"; exit 1; } ;;
    render-new-layers)
        # Each "++" layer sends on the next three free controllers of its channel, the first one
        # 24 to 26 (18-1a), the second 27 to 29 (1b-1d): no two outputs share a controller. Each
        # layer is made current and touched once after it came. A stored project whose four
        # layers share 21 to 23 keeps them: four values of 21 at its first control tick.
        printf '[{"t": 0.05, "touch": [0.5, 0.5]}, {"t": 0.08, "touch": null},
                 {"t": 0.1, "widget": "layerInsertButton", "hit": "click"}, {"t": 0.1, "widget": "layerPlusButton", "hit": "click"},
                 {"t": 0.15, "touch": [0.5, 0.5]}, {"t": 0.18, "touch": null},
                 {"t": 0.2, "widget": "layerInsertButton", "hit": "click"}, {"t": 0.2, "widget": "layerPlusButton", "hit": "click"},
                 {"t": 0.25, "touch": [0.5, 0.5]}, {"t": 0.28, "touch": null}]' \
            > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.5)" || exit 1
        [ "$(awk '{ print $3 }' <<< "$out" | sort -u | tr '\n' ' ')" = "15 16 17 18 19 1a 1b 1c 1d " ] \
            || { echo "$out"; exit 1; }
        stored="$("$cli" render --project "$data/four-layers-project.json" --seconds 0.1)" || exit 1
        [ "$(awk 'NR == 1 { first = $1 } $1 == first && $3 == "15"' <<< "$stored" | wc -l)" -eq 4 ] \
            || { echo "stored: $(head -8 <<< "$stored")"; exit 1; } ;;
    render-scene-change)
        # Scene 0 loops a ramp, scene 1 holds 1.0; "+" at 0.2 s fades into scene 1 over the
        # common time of 1 s, or the override's 1.5 s; "jump" ends the fade at once, "cancel"
        # returns to the ramp. A touch during the fade changes nothing.
        sed 's/"currentScene": 1/"currentScene": 0/' "$data/transition-project.json" > "$scratch/project.json"
        start='{"t": 0.05, "widget": "jumpButton", "hit": "click"}, {"t": 0.2, "widget": "scenePlusButton", "hit": "click"}'
        while IFS='|' read -r name extra arrival; do
            printf '[%s%s]' "$start" "$extra" > "$scratch/events.json"
            out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --seconds 2.5)" || exit 1
            x="$(awk '$3 == "15"' <<< "$out")"
            # Scene 1 has arrived from the first 7f after the last other value.
            other="$(awk '$4 != "7f" { t = $1 } END { print t + 0 }' <<< "$x")"
            first="$(awk -v t="$other" '$1 > t { print $1; exit }' <<< "$x")"
            if [ "$arrival" = never ]; then
                late="$(awk '$1 > 26460 { print $4 }' <<< "$x" | sort -u | tr '\n' ' ')"
                [ "$late" = "00 12 24 36 48 5a 6c 7f " ] || { echo "$name: after the cancel $late"; exit 1; }
            else
                [ -n "$first" ] && [ $((first - arrival)) -ge -800 ] && [ $((first - arrival)) -le 800 ] \
                    || { echo "$name: 1.0 arrived at '$first', expected $arrival"; exit 1; }
            fi
        done <<'CASES'
common time|, {"t": 0.3, "touch": [0.9, 0.9]}, {"t": 0.4, "touch": null}|52920
override|, {"t": 0.1, "widget": "overrideTransportButton", "hit": "click"}, {"t": 0.1, "widget": "overrideTimeSlider", "position": 0.15}|74970
jump|, {"t": 0.5, "widget": "jumpButton", "hit": "click"}|22050
cancel|, {"t": 0.5, "widget": "cancelButton", "hit": "click"}|never
CASES
        ;;
    render-host-scene)
        # The host chooses scene 1 (the held 1.0) at 0.2 s, by "scene" or a Program Change on
        # any channel, also past the last scene: it fades in over the common 1 s, and the
        # Program Change comes out at its sample. A request during the fade waits for its end:
        # "scene" 0 at 0.5 s brings the ramp back afterwards.
        sed 's/"currentScene": 1/"currentScene": 0/' "$data/transition-project.json" > "$scratch/project.json"
        while IFS='|' read -r name request passed; do
            printf '[{"t": 0.05, "widget": "jumpButton", "hit": "click"}, %s]' "$request" > "$scratch/events.json"
            out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --seconds 2.5)" || exit 1
            x="$(awk '$3 == "15"' <<< "$out")"
            other="$(awk '$4 != "7f" { t = $1 } END { print t + 0 }' <<< "$x")"
            first="$(awk -v t="$other" '$1 > t { print $1; exit }' <<< "$x")"
            [ -n "$first" ] && [ $((first - 52920)) -ge -800 ] && [ $((first - 52920)) -le 800 ] \
                || { echo "$name: 1.0 arrived at '$first', expected 52920"; exit 1; }
            [ "$(grep -c '^[0-9]* c' <<< "$out")" -eq "$([ -n "$passed" ] && echo 1 || echo 0)" ] \
                && { [ -z "$passed" ] || grep -qx "$passed" <<< "$out"; } || { echo "$name: $(grep ' c' <<< "$out")"; exit 1; }
        done <<'CASES'
parameter|{"t": 0.2, "param": "scene", "value": 0.007874015748031496}|
parameter past the last|{"t": 0.2, "param": "scene", "value": 1}|
program|{"t": 0.2, "program": 1}|8820 c0 01
program past the last|{"t": 0.2, "program": 100, "channel": 5}|8820 c4 64
CASES
        printf '[{"t": 0.05, "widget": "jumpButton", "hit": "click"}, {"t": 0.2, "program": 1}, {"t": 0.5, "param": "scene", "value": 0}]' \
            > "$scratch/events.json"
        out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --seconds 3)" || exit 1
        before="$(awk '$3 == "15" && $1 > 44100 && $1 < 52000 { print $4 }' <<< "$out" | sort -u | tr '\n' ' ')"
        late="$(awk '$3 == "15" && $1 > 101430 { print $4 }' <<< "$out" | sort -u | tr '\n' ' ')"
        [ "$late" = "00 12 24 36 48 5a 6c 7f " ] && [ "${before:0:2}" != "00" ] \
            || { echo "waiting: before the end $before, after $late"; exit 1; } ;;
    render-transform)
        # "move", a drag to the right, the release: with "move >" on the recorded move loops and
        # the ramp goes back near its own values at every loop; with it off the move stays.
        drag='{"t": 0, "widget": "transformModeSwitch", "index": 1}, {"t": 0.1, "touch": [0.5, 0.5]},
              {"t": 0.2, "touch": [0.55, 0.5]}, {"t": 0.3, "touch": [0.6, 0.5]}, {"t": 0.4, "touch": [0.65, 0.5]},
              {"t": 0.5, "touch": [0.7, 0.5]}, {"t": 0.6, "touch": null}'
        printf '[%s, {"t": 0, "widget": "motionMoveButton", "hit": "click"}]' "$drag" > "$scratch/looping.json"
        printf '[%s]' "$drag" > "$scratch/static.json"
        lowest() {
            "$cli" render --project "$data/looping-project.json" --events "$1" --seconds 3 \
                | awk '$3 == "15" && $1 > 35000 { print $4 }' | while read -r v; do echo $((16#$v)); done | sort -n | head -1
        }
        looping="$(lowest "$scratch/looping.json")" && static="$(lowest "$scratch/static.json")" || exit 1
        # The static move of 0.2 lifts the ramp's 0 to 25; the looping one starts near 0 again.
        [ "$static" -eq 25 ] && [ "$looping" -lt 20 ] || { echo "lowest X: looping $looping, static $static"; exit 1; } ;;
    render-setup-cc)
        # The setup page's parameter row: "hit", "cc", "+" makes 24; the slider then makes 40.
        printf '[{"t": 0, "widget": "controlSwitch", "index": 2}, {"t": 0, "widget": "ccButton", "hit": "click"},
                 {"t": 0, "widget": "stepSwitch", "index": 1}, {"t": 0.1, "param": "value Hit", "value": 1},
                 {"t": 0.2, "widget": "parameterSlider", "position": 0.315}, {"t": 0.3, "param": "value Hit", "value": 0}]' \
            > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.5)" || exit 1
        [ "$(grep -c ' b0 1[78] ' <<< "$out")" -eq 1 ] && grep -q ' b0 18 7f$' <<< "$out" && grep -q ' b0 28 00$' <<< "$out" \
            || { echo "$out"; exit 1; } ;;
    render-setup-channel)
        # "use one" (on in a new project): the channel set while "y" is chosen is X's, and Y follows it.
        printf '[{"t": 0, "widget": "controlSwitch", "index": 1}, {"t": 0, "widget": "channelButton", "hit": "click"},
                 {"t": 0, "widget": "stepSwitch", "index": 1}, {"t": 0, "widget": "stepSwitch", "index": 1},
                 {"t": 0.1, "param": "value X", "value": 0.5}, {"t": 0.1, "param": "value Y", "value": 1}]' > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.3)" || exit 1
        grep -q ' b2 15 3f$' <<< "$out" && grep -q ' b2 16 7f$' <<< "$out" && ! grep -q ' b[01] ' <<< "$out" \
            || { echo "$out"; exit 1; } ;;
    render-files)
        # Export through the save dialog's answer; without one the dialog is cancelled.
        printf '[{"t": 0, "widget": "exportButton", "hit": "click", "file": "%s/a.morvane.project.json"},
                 {"t": 0, "widget": "exportButton", "hit": "click"}]' "$scratch" > "$scratch/events.json"
        "$cli" render --events "$scratch/events.json" --seconds 0.1 || exit 1
        "$cli" new | cmp - "$scratch/a.morvane.project.json" || exit 1
        [ "$(ls "$scratch" | wc -l)" -eq 2 ] || { ls "$scratch"; exit 1; }
        # Import: a project whose X sends on controller 50; a file that is no project is reported and changes nothing.
        sed 's/"cc": 21/"cc": 50/' "$scratch/a.morvane.project.json" > "$scratch/b.json"
        echo '{}' > "$scratch/bad.json"
        printf '[{"t": 0, "widget": "importButton", "hit": "click", "file": "%s/b.json"},
                 {"t": 0.1, "widget": "importButton", "hit": "click", "file": "%s/bad.json"},
                 {"t": 0.2, "param": "value X", "value": 0.5}]' "$scratch" "$scratch" > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.3 2> "$scratch/err")" || exit 1
        grep -q ' b0 32 3f$' <<< "$out" && grep -q "^File error: .*'main'" "$scratch/err" || { echo "$out"; cat "$scratch/err"; exit 1; } ;;
    render-clear)
        # "clear" twice within two seconds of render time clears; a press that waited longer only arms again.
        sed 's/"cc": 21/"cc": 50/' "$data/new-project.json" > "$scratch/p.json"
        printf '[{"t": 0, "widget": "clearButton", "hit": "click"}, {"t": 2.5, "widget": "clearButton", "hit": "click"},
                 {"t": 2.6, "param": "value X", "value": 0.5}, {"t": 2.7, "widget": "clearButton", "hit": "click"},
                 {"t": 2.8, "param": "value X", "value": 0.25}]' > "$scratch/events.json"
        out="$("$cli" render --project "$scratch/p.json" --events "$scratch/events.json" --seconds 3)" || exit 1
        grep -q ' b0 32 3f$' <<< "$out" && grep -q ' b0 15 1f$' <<< "$out" || { echo "$out"; exit 1; } ;;
    render-session)
        # A musician's session: "scenes", "++" a scene and go to it, record a loop there, "++" a
        # layer and record on it, leave the scene and come back with fades; then "export",
        # "clear" twice and "import": the same Control Changes play as before the clear.
        stroke() { # at t: a press at (x, y), four moves 0.1 s apart, the release
            awk -v t="$1" -v x="$2" -v y="$3" 'BEGIN {
                for (k = 0; k < 5; ++k) printf "{\"t\": %g, \"touch\": [%g, %g]}, ", t + k / 10, x + k / 10, y + k / 20
                printf "{\"t\": %g, \"touch\": null}, ", t + 0.5 }'
        }
        {
            printf '[{"t": 0, "widget": "scenesButton", "hit": "click"}, {"t": 0, "widget": "sceneInsertButton", "hit": "click"},
                     {"t": 0.05, "widget": "gotoSlider", "position": 0.5}, {"t": 0.05, "widget": "gotoButton", "hit": "click"},
                     {"t": 0.1, "widget": "holdModeSwitch", "index": 2}, '
            stroke 0.2 0.1 0.2
            printf '{"t": 1, "widget": "layerInsertButton", "hit": "click"}, {"t": 1, "widget": "layerPlusButton", "hit": "click"},
                    {"t": 1.05, "widget": "holdModeSwitch", "index": 2}, '
            stroke 1.1 0.5 0.6
            printf '{"t": 2, "widget": "sceneMinusButton", "hit": "click"}, {"t": 3.2, "widget": "scenePlusButton", "hit": "click"},
                    {"t": 6, "widget": "exportButton", "hit": "click", "file": "%s/s.morvane.project.json"},
                    {"t": 6, "widget": "clearButton", "hit": "click"}, {"t": 6.1, "widget": "clearButton", "hit": "click"},
                    {"t": 6.5, "widget": "importButton", "hit": "click", "file": "%s/s.morvane.project.json"}]' "$scratch" "$scratch"
        } > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 9 2> "$scratch/err")" || { cat "$scratch/err"; exit 1; }
        # What each channel and controller sends over a second of the loops, before and after.
        window() { awk -v a="$1" -v b="$2" '$1 >= a * 44100 && $1 < b * 44100 { print $2, $3, $4 }' <<< "$out" | sort -u; }
        before="$(window 5 6)" && after="$(window 7.5 8.5)"
        # Both loops play: the first layer's stroke starts at X 0.1 (0c); the second's ends at 0.9
        # (72), on the inserted layer's own X controller, 24 (18).
        grep -qx 'b0 15 0c' <<< "$before" && grep -qx 'b0 18 72' <<< "$before" || { echo "before: $before"; exit 1; }
        [ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") | head; exit 1; } ;;
    render-take-scene-change)
        # A rising loop on scene 0, a falling one (X from 0.9 to 0.6) on a new scene 1; back on
        # scene 0 the pad is pressed and, while it is held, the host chooses scene 1. The take
        # ends in scene 0; scene 1 keeps its loop and plays it after the release.
        loops='{"t": 0, "widget": "holdModeSwitch", "index": 2},
               {"t": 0.1, "touch": [0.1, 0.1]}, {"t": 0.2, "touch": [0.3, 0.3]}, {"t": 0.3, "touch": [0.5, 0.5]}, {"t": 0.4, "touch": null},
               {"t": 0.5, "widget": "scenesButton", "hit": "click"}, {"t": 0.5, "widget": "sceneInsertButton", "hit": "click"},
               {"t": 0.6, "widget": "scenePlusButton", "hit": "click"},
               {"t": 0.7, "touch": [0.9, 0.9]}, {"t": 0.8, "touch": [0.8, 0.8]}, {"t": 0.9, "touch": [0.7, 0.7]},
               {"t": 1.0, "touch": [0.6, 0.6]}, {"t": 1.1, "touch": null}, {"t": 1.2, "widget": "sceneMinusButton", "hit": "click"},
               {"t": 1.5, "touch": [0.3, 0.3]}, {"t": 1.8, "touch": null}'
        for request in '{"t": 1.6, "program": 1}' '{"t": 1.6, "param": "scene", "value": 0.007874015748031496}'; do
            printf '[%s, %s]' "$loops" "$request" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" --seconds 3)" || exit 1
            late="$(awk '$3 == "15" && $1 > 88200 { print $4 }' <<< "$out" | sort -u | tr '\n' ' ')"
            [ "$(wc -w <<< "$late")" -ge 3 ] && [ -z "$(tr ' ' '\n' <<< "$late" | awk 'NF && $1 < "4c"')" ] \
                || { echo "$request: after the release X is $late"; exit 1; }
        done ;;
    render-undo-take)
        # Loop A rises from X 0.1 to 0.5; take B over it falls from 0.9 to 0.7. Undone while B
        # plays, the scene plays A's values on at once and nothing else; redone, B's again.
        # (A command acts from the block that holds its time: the windows end a block early.)
        takes='{"t": 0, "widget": "holdModeSwitch", "index": 2},
               {"t": 0.1, "touch": [0.1, 0.1]}, {"t": 0.2, "touch": [0.3, 0.3]}, {"t": 0.3, "touch": [0.5, 0.5]}, {"t": 0.4, "touch": null},
               {"t": 1.0, "touch": [0.9, 0.9]}, {"t": 1.1, "touch": [0.8, 0.8]}, {"t": 1.2, "touch": [0.7, 0.7]}, {"t": 1.3, "touch": null}'
        values() { awk -v from="$1" -v to="$2" '$3 == "15" && $1 >= from && $1 < to { print $4 }' <<< "$out" | sort -u; }
        for commands in '{"t": 2, "key": "ctrl+z"}, {"t": 3, "widget": "redoButton", "hit": "click"}' \
                        '{"t": 2, "widget": "undoButton", "hit": "click"}, {"t": 3, "key": "ctrl+shift+z"}' \
                        '{"t": 2, "key": "ctrl+z"}, {"t": 3, "key": "ctrl+y"}'; do
            printf '[%s, %s]' "$takes" "$commands" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" --seconds 4)" || exit 1
            [ -n "$(values 88200 131788)" ] && [ -z "$(comm -13 <(values 22050 43588) <(values 88200 131788))" ] \
                && [ -n "$(values 132300 176400)" ] && [ -z "$(comm -13 <(values 66150 87688) <(values 132300 176400))" ] \
                || { echo "$commands: A $(values 22050 43588 | tr '\n' ' '), B $(values 66150 87688 | tr '\n' ' ')," \
                          "undone $(values 88200 131788 | tr '\n' ' '), redone $(values 132300 176400 | tr '\n' ' ')"; exit 1; }
        done ;;
    render-release-in-fade)
        # Hold mode "off", a 1 s fade started while the pad is held: the release during the fade
        # arrives, and the hit goes back to 0 then.
        sed 's/"currentScene": 1/"currentScene": 0/; s/"holdMode": 2/"holdMode": 0/' "$data/transition-project.json" > "$scratch/project.json"
        printf '[{"t": 0.05, "widget": "jumpButton", "hit": "click"}, {"t": 0.2, "touch": [0.5, 0.5]},
                 {"t": 0.3, "program": 1}, {"t": 0.5, "touch": null}]' > "$scratch/events.json"
        out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --seconds 2)" || exit 1
        last="$(awk '$3 == "17" { t = $1; v = $4 } END { print t, v }' <<< "$out")"
        set -- $last
        [ "$2" = "00" ] && [ "$1" -gt 21000 ] && [ "$1" -lt 23000 ] || { echo "the last hit: $last"; exit 1; } ;;
    render-scene-change-values)
        # Two loops that stay between 0.3 and 0.9, and scene changes by every road: "-", "go
        # to", a Program Change, the host's "scene", "<<"; at once and with 1 s fades. Nothing
        # below 0.3 is ever sent: no false 0 before the new scene's values.
        loops='{"t": 0, "widget": "holdModeSwitch", "index": 2},
               {"t": 0.1, "touch": [0.4, 0.4]}, {"t": 0.2, "touch": [0.5, 0.5]}, {"t": 0.3, "touch": [0.6, 0.6]}, {"t": 0.4, "touch": null},
               {"t": 0.5, "widget": "scenesButton", "hit": "click"}, {"t": 0.5, "widget": "sceneInsertButton", "hit": "click"},
               {"t": 0.6, "widget": "scenePlusButton", "hit": "click"},
               {"t": 0.7, "touch": [0.9, 0.9]}, {"t": 0.8, "touch": [0.8, 0.8]}, {"t": 0.9, "touch": [0.7, 0.7]}, {"t": 1.0, "touch": null},
               {"t": 1.5, "widget": "sceneMinusButton", "hit": "click"},
               {"t": 3.0, "widget": "gotoSlider", "position": 0.5}, {"t": 3.0, "widget": "gotoButton", "hit": "click"},
               {"t": 4.5, "program": 0}, {"t": 6.0, "param": "scene", "value": 0.007874015748031496},
               {"t": 7.5, "widget": "sceneStartButton", "hit": "click"}'
        fade='{"t": 1.2, "widget": "overrideTransportButton", "hit": "click"}, {"t": 1.2, "widget": "overrideTimeSlider", "position": 0.1}'
        for extra in '' ", $fade"; do
            printf '[%s%s]' "$loops" "$extra" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" --seconds 9)" || exit 1
            low="$(awk '($3 == "15" || $3 == "16") && $4 < "26"' <<< "$out")"
            changes="$(awk '$3 == "15" && $1 > 66150' <<< "$out" | wc -l)"
            [ -z "$low" ] && [ "$changes" -ge 20 ] || { echo "fades '$extra': $changes X values, below 0.3: $(head -3 <<< "$low")"; exit 1; }
        done ;;
    render-unplayed)
        # "hold", then "loop", then a new scene without a take: nothing is touched, nothing is
        # sent. A loaded loop starts with its first point (X 0, Y 1.0), not with Y = 0.
        printf '[{"t": 0.1, "widget": "holdModeSwitch", "index": 1}, {"t": 0.2, "widget": "holdModeSwitch", "index": 2},
                 {"t": 0.3, "widget": "scenesButton", "hit": "click"}, {"t": 0.3, "widget": "sceneInsertButton", "hit": "click"},
                 {"t": 0.4, "widget": "scenePlusButton", "hit": "click"}]' > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 1)" || exit 1
        [ -z "$out" ] || { echo "unplayed: $out"; exit 1; }
        first="$("$cli" render --project "$data/looping-project.json" --seconds 0.1 | awk '$3 == "16" { print $4; exit }')" || exit 1
        [ "$first" = "7f" ] || { echo "the loop's first Y: $first"; exit 1; } ;;
    render-once)
        # "once": the output follows the finger while the take is recorded; holding "toggle"
        # plays the take once, the hit going up when it starts and down when it ends.
        printf '[{"t": 0, "widget": "holdModeSwitch", "index": 3}, {"t": 0.1, "touch": [0.2, 0.2]},
                 {"t": 0.2, "touch": [0.5, 0.5]}, {"t": 0.3, "touch": [0.8, 0.8]}, {"t": 0.4, "touch": null},
                 {"t": 0.6, "widget": "toggleButton", "hit": "press"}, {"t": 3.5, "widget": "toggleButton", "hit": "release"}]' \
            > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 4)" || exit 1
        followed="$(awk '$3 == "15" && $1 < 17640 && $4 >= "60"' <<< "$out")"
        hits="$(awk '$3 == "17" && $1 > 22050 { print $4 }' <<< "$out" | tr '\n' ' ')"
        [ -n "$followed" ] && [ "$hits" = "7f 00 " ] || { echo "X while recording: '$followed'; hits: $hits"; exit 1; } ;;
    render-remove-in-fade)
        # Scene 1 (1.0) fades in and is removed during the fade: scene 0's ramp plays again.
        sed 's/"currentScene": 1/"currentScene": 0/' "$data/transition-project.json" > "$scratch/project.json"
        printf '[{"t": 0.05, "widget": "jumpButton", "hit": "click"}, {"t": 0.2, "widget": "scenePlusButton", "hit": "click"},
                 {"t": 0.5, "widget": "sceneRemoveButton", "hit": "click"}]' > "$scratch/events.json"
        out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --seconds 3)" || exit 1
        late="$(awk '$3 == "15" && $1 > 88200 { print $4 }' <<< "$out" | sort -u | tr '\n' ' ')"
        [ "$late" = "00 12 24 36 48 5a 6c 7f " ] || { echo "after the removal X is $late"; exit 1; } ;;
    render-cancel-after-step)
        # A layer step during the fade into scene 1 changes no scene: "cancel" returns to the ramp.
        sed 's/"currentScene": 1/"currentScene": 0/' "$data/transition-project.json" > "$scratch/project.json"
        printf '[{"t": 0.05, "widget": "jumpButton", "hit": "click"}, {"t": 0.2, "widget": "scenePlusButton", "hit": "click"},
                 {"t": 0.4, "widget": "layerPlusButton", "hit": "click"}, {"t": 0.5, "widget": "cancelButton", "hit": "click"}]' \
            > "$scratch/events.json"
        out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --seconds 3)" || exit 1
        late="$(awk '$3 == "15" && $1 > 66150 { print $4 }' <<< "$out" | sort -u | tr '\n' ' ')"
        [ "$late" = "00 12 24 36 48 5a 6c 7f " ] || { echo "after the cancel X is $late"; exit 1; } ;;
    render-rebuild-in-fade)
        # Scene 1, a five-point ramp down without retrigger, takes over scene 0's position and
        # fades in over 1 s; a layer step during the fade rebuilds the players and changes nothing.
        sed 's/"currentScene": 1/"currentScene": 0/' "$data/handover-project.json" > "$scratch/project.json"
        fade='{"t": 0.05, "widget": "jumpButton", "hit": "click"}, {"t": 0.2, "widget": "scenePlusButton", "hit": "click"}'
        printf '[%s]' "$fade" > "$scratch/plain.json"
        printf '[%s, {"t": 0.5, "widget": "layerPlusButton", "hit": "click"}]' "$fade" > "$scratch/step.json"
        plain="$("$cli" render --project "$scratch/project.json" --events "$scratch/plain.json" --seconds 2)" || exit 1
        step="$("$cli" render --project "$scratch/project.json" --events "$scratch/step.json" --seconds 2)" || exit 1
        [ "$(wc -l <<< "$plain")" -ge 40 ] && [ "$plain" = "$step" ] \
            || { diff <(echo "$plain") <(echo "$step") | head -6; exit 1; } ;;
    render-output-types)
        # The setup page's "type" with "+": X "cc 14-bit" (MSB on 21, LSB on 53), Y "pitch bend",
        # the hit "channel pressure" (two bytes); --midi writes them into the file.
        printf '[{"t": 0, "widget": "typeButton", "hit": "click"}, {"t": 0, "widget": "stepSwitch", "index": 1},
                 {"t": 0, "widget": "controlSwitch", "index": 1}, %s
                 {"t": 0, "widget": "controlSwitch", "index": 2}, %s
                 {"t": 0.1, "param": "value X", "value": 0.5}, {"t": 0.1, "param": "value Y", "value": 1},
                 {"t": 0.1, "param": "value Hit", "value": 1}]' \
            "$(printf '{"t": 0, "widget": "stepSwitch", "index": 1}, %.0s' 1 2 3)" \
            "$(printf '{"t": 0, "widget": "stepSwitch", "index": 1}, %.0s' 1 2 3 4)" > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.2 --midi "$scratch/out.mid")" || exit 1
        [ "$out" = $'4096 b0 15 40\n4096 b0 35 00\n4096 e0 7f 7f\n4096 d0 7f' ] || { echo "$out"; exit 1; }
        bytes="$(od -An -tx1 -v "$scratch/out.mid" | tr -d ' \n')"
        for m in b01540 3500 e07f7f d07f; do
            grep -q "$m" <<< "$bytes" || { echo "$m is not in the file: $bytes"; exit 1; }
        done ;;
    render-smoothing)
        # "smooth" 500 ms on X: its first value goes at once; from there to 1 it glides up in many steps, arrives within 500 ms of
        # the move (and a block) and then sends nothing more.
        printf '[{"t": 0, "widget": "smoothButton", "hit": "click"}, {"t": 0, "widget": "parameterSlider", "position": 0.25},
                 {"t": 0.05, "param": "value X", "value": 0.01}, {"t": 0.1, "param": "value X", "value": 1}]' > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 1.5)" || exit 1
        glide="$(awk '$3 == "15" && $1 > 4000 { print $1, $4 }' <<< "$out")"
        steps="$(wc -l <<< "$glide")"
        last="$(tail -1 <<< "$glide")"
        rising="$(awk 'NR > 1 && $2 <= v { bad = 1 } { v = $2 } END { print bad ? "no" : "yes" }' <<< "$glide")"
        [ "$steps" -ge 20 ] && [ "$rising" = yes ] && [ "${last#* }" = 7f ] && [ "${last% *}" -le 26900 ] \
            || { echo "$steps steps, rising: $rising, last: $last"; exit 1; } ;;
    render-note-ends)
        # The hit as a note (type "note", the sixth): touch down sends note on 23, and every way
        # the note can end sends its note off once: the release, a scene change, "clear" and a
        # bypass. A touch the note outlived starts none.
        note='{"t": 0, "widget": "controlSwitch", "index": 2}, {"t": 0, "widget": "typeButton", "hit": "click"},'
        note+="$(printf '{"t": 0, "widget": "stepSwitch", "index": 1}, %.0s' 1 2 3 4 5)"
        note+='{"t": 0.1, "touch": [0.5, 0.5]}'
        while IFS='|' read -r name ending; do
            printf '[%s, %s]' "$note" "$ending" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" --seconds 1)" || exit 1
            notes="$(awk '$2 == "90" || $2 == "80" { print $2, $3, $4 }' <<< "$out" | tr '\n' ' ')"
            [ "$notes" = "90 17 7f 80 17 00 " ] || { echo "$name: $notes"; exit 1; }
        done <<'CASES'
release|{"t": 0.3, "touch": null}
scene change|{"t": 0.3, "widget": "scenesButton", "hit": "click"}, {"t": 0.3, "widget": "sceneInsertButton", "hit": "click"}, {"t": 0.3, "widget": "scenePlusButton", "hit": "click"}, {"t": 0.6, "touch": null}
clear|{"t": 0.3, "widget": "clearButton", "hit": "click"}, {"t": 0.4, "widget": "clearButton", "hit": "click"}, {"t": 0.6, "touch": null}
bypass|{"t": 0.3, "bypass": true}, {"t": 0.5, "touch": null}, {"t": 0.6, "bypass": false}, {"t": 0.7, "param": "value X", "value": 0.1}
CASES
        ;;
    render-mute)
        # "mute" acts before anything is sent or remembered. The hit as a note, muted while it
        # sounds: the release still ends it. X muted: its values are listed "muted" in the
        # console and none goes out; unmuted, X sends nothing until its value changes.
        note='{"t": 0, "widget": "controlSwitch", "index": 2}, {"t": 0, "widget": "typeButton", "hit": "click"},'
        note+="$(printf '{"t": 0, "widget": "stepSwitch", "index": 1}, %.0s' 1 2 3 4 5)"
        printf '[%s {"t": 0.1, "touch": [0.5, 0.5]}, {"t": 0.2, "widget": "monitorMuteButtons[2]", "hit": "click"},
                 {"t": 0.3, "touch": null}, {"t": 0.4, "widget": "monitorMuteButtons[0]", "hit": "click"},
                 {"t": 0.5, "param": "value X", "value": 0.25}, {"t": 0.6, "widget": "monitorMuteButtons[0]", "hit": "click"},
                 {"t": 0.8, "param": "value X", "value": 0.75}]' "$note" > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 1 --console)" || exit 1
        notes="$(awk '$2 == "90" || $2 == "80" { print $2, $3, $4 }' <<< "$out" | tr '\n' ' ')"
        xs="$(awk '$1 ~ /^[0-9]+$/ && $1 > 13230 && $2 == "b0" && $3 == "15" { print $4 }' <<< "$out" | tr '\n' ' ')"
        [ "$notes" = "90 17 7f 80 17 00 " ] && [ "$xs" = "5f " ] \
            && grep -q '^console ch 1   cc 21 = 31   layer M X   host   muted$' <<< "$out" \
            || { echo "notes: $notes; X after the mute: $xs"; grep console <<< "$out"; exit 1; } ;;
    render-bend-centre)
        # X as pitch bend at 0.9 (e0 19 73); when it stops being a bend, the bend goes back to
        # centre (e0 00 40) once, before anything else X sends.
        bend='{"t": 0, "widget": "typeButton", "hit": "click"},'
        bend+="$(printf '{"t": 0, "widget": "stepSwitch", "index": 1}, %.0s' 1 2 3)"
        bend+='{"t": 0.1, "param": "value X", "value": 0.9}'
        while IFS='|' read -r name change after; do
            printf '[%s, %s]' "$bend" "$change" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" --seconds 1)" || exit 1
            xs="$(awk '$2 == "e0" || $2 == "d0" { $1 = ""; print substr($0, 2) }' <<< "$out" | tr '\n' ' ')"
            [ "$xs" = "e0 19 73 e0 00 40 $after" ] || { echo "$name: $xs"; exit 1; }
        done <<'CASES'
type change|{"t": 0.3, "widget": "stepSwitch", "index": 1}|d0 72 
bypass|{"t": 0.3, "bypass": true}|
bypass and back|{"t": 0.3, "bypass": true}, {"t": 0.5, "bypass": false}|e0 19 73 
mute|{"t": 0.3, "widget": "monitorMuteButtons[0]", "hit": "click"}, {"t": 0.5, "param": "value X", "value": 0.2}|
CASES
        ;;
    render-bypass-resend)
        # The looping project with the hit as a note: the loop holds the hit, so the note sounds
        # from the start. A bypass ends it; when the bypass ends it sounds again, with X's value.
        note='{"t": 0, "widget": "controlSwitch", "index": 2}, {"t": 0, "widget": "typeButton", "hit": "click"},'
        note+="$(printf '{"t": 0, "widget": "stepSwitch", "index": 1}, %.0s' 1 2 3 4 5)"
        printf '[%s {"t": 0.5, "bypass": true}, {"t": 1, "bypass": false}]' "$note" > "$scratch/events.json"
        out="$("$cli" render --project "$data/looping-project.json" --events "$scratch/events.json" --seconds 1.5)" || exit 1
        notes="$(awk '$2 == "90" || $2 == "80" { print $2, $3, $4 }' <<< "$out" | tr '\n' ' ')"
        back="$(awk '$1 >= 44032 && $1 < 44544 { print $2, $3 }' <<< "$out" | sort -u | tr '\n' ' ')"
        [ "$notes" = "90 17 7f 80 17 00 90 17 7f " ] && [[ "$back" == *"b0 15"*"b0 16"* ]] \
            || { echo "notes: $notes; after the bypass: $back"; exit 1; } ;;
    render-console)
        # The console lists whole messages: X as "cc 14-bit" is one row with its 14-bit value,
        # Y as NRPN one row with its parameter; each names its source. "loops" off hides what
        # the looping project's loop plays; "layer" shows the current layer's rows only.
        printf '[{"t": 0, "widget": "typeButton", "hit": "click"}, {"t": 0, "widget": "stepSwitch", "index": 1},
                 {"t": 0, "widget": "controlSwitch", "index": 1}, {"t": 0, "widget": "stepSwitch", "index": 1},
                 {"t": 0, "widget": "stepSwitch", "index": 1},
                 {"t": 0.1, "param": "value X", "value": 0.5}, {"t": 0.1, "param": "value Y", "value": 0.5},
                 {"t": 0.2, "widget": "monitorSendButtons[0]", "hit": "click"}]' > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.3 --console)" || exit 1
        rows="$(grep '^console' <<< "$out")"
        grep -q '^console ch 1   cc 21/53 14-bit 8192   layer M X   host$' <<< "$rows" \
            && grep -Eq '^console ch 1   nrpn [0-9]+ = 8192   layer M Y   host$' <<< "$rows" \
            && grep -q '^console ch 1   cc 21/53 14-bit 8192   layer M X   send$' <<< "$rows" \
            || { echo "$rows"; exit 1; }
        printf '[{"t": 0, "widget": "monitorLoopsButton", "hit": "click"}]' > "$scratch/hide.json"
        printf '[{"t": 0, "widget": "monitorLayerSwitch", "index": 1}]' > "$scratch/layer.json"
        loops="$("$cli" render --project "$data/looping-project.json" --seconds 0.5 --console | grep -c '   loop$')"
        hidden="$("$cli" render --project "$data/looping-project.json" --events "$scratch/hide.json" --seconds 0.5 --console | grep -c '^console')"
        current="$("$cli" render --project "$data/four-layers-project.json" --events "$scratch/layer.json" --seconds 0.1 --console | grep '^console' | grep -vc 'layer M ')"
        [ "$loops" -gt 10 ] && [ "$hidden" -eq 0 ] && [ "$current" -eq 0 ] \
            || { echo "loop rows $loops, with loops hidden $hidden, other layers' rows $current"; exit 1; } ;;
    render-pad-text)
        # The pad's text shows what goes out now: while the loop plays, X's last value; a 14-bit
        # output at its own resolution; "muted" on a muted output.
        out="$("$cli" render --project "$data/looping-project.json" --seconds 0.7 --pad-text)" || exit 1
        last="$(awk '$2 == "b0" && $3 == "15" { v = $4 } END { print v }' <<< "$out")"
        grep -q "^pad x: $((16#$last)) @ channel 1, cc 21$" <<< "$out" || { echo "last X $last"; grep '^pad' <<< "$out"; exit 1; }
        printf '[{"t": 0, "widget": "typeButton", "hit": "click"}, {"t": 0, "widget": "stepSwitch", "index": 1},
                 {"t": 0, "widget": "monitorMuteButtons[1]", "hit": "click"},
                 {"t": 0.1, "param": "value X", "value": 0.5}, {"t": 0.1, "param": "value Y", "value": 0.5}]' > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.2 --pad-text)" || exit 1
        grep -q '^pad x: 8192 @ channel 1, cc 21 14-bit$' <<< "$out" && grep -q '^pad y: 63 muted @ channel 1, cc 22$' <<< "$out" \
            || { grep '^pad' <<< "$out"; exit 1; } ;;
    render-bad-events)
        # Each is refused with exit status 2 before anything runs.
        for events in '[{"t": 0, "widget": "noSuchButton", "hit": "click"}]' \
                      '[{"t": 0, "widget": "toggleButton", "hit": "double"}]' \
                      '[{"t": 0, "widget": "holdModeSwitch", "index": 4}]' \
                      '[{"t": 0, "widget": "tempoSlider", "hit": "press"}]' \
                      '[{"t": 0, "touch": [0.5]}]' \
                      '[{"t": 0, "touch": [0.5, 2]}]' \
                      '[{"t": 0, "param": "value X", "value": 0.5, "touch": null}]' \
                      '[{"t": 0, "widget": "tempoSlider", "position": 1, "file": "x.json"}]' \
                      '[{"t": 0, "tempo": -5}]' \
                      '[{"t": 0, "tempo": 120, "touch": null}]' \
                      '[{"t": 0, "program": 128}]' \
                      '[{"t": 0, "program": 1, "channel": 0}]' \
                      '[{"t": 0, "key": "ctrl+q"}]' \
                      '[{"t": 0, "transport": {"playing": 1}}]' \
                      '[{"t": 0, "transport": {"ppq": "1"}}]' \
                      '[{"t": 0, "transport": {"bpm": -1}}]' \
                      '[{"t": 0, "transport": {"signature": [3, 5]}}]' \
                      '[{"t": 0, "transport": {"signature": [0, 4]}}]' \
                      '[{"t": 0, "transport": {"speed": 2}}]' \
                      '[{"t": 0, "transport": true}]' \
                      '[{"t": 0, "bypass": 1}]' \
                      '[{"t": 0}]'; do
            printf '%s' "$events" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" 2> "$scratch/err")"
            rc=$?
            [ $rc -eq 2 ] && [ -z "$out" ] && grep -q "^render: event 0: " "$scratch/err" \
                || { echo "$events: exit $rc, $(cat "$scratch/err")"; exit 1; }
        done ;;
    render-snap-take)
        # With snap loop on at 1/4, a take of 0.9 beats (0.45 s at 120) loops in exactly one
        # beat, 22050 samples, from the beat nearest to where it began.
        sed 's/"quantize": 1.0,/"quantize": 1.0, "snapLoop": true,/' "$data/looping-project.json" > "$scratch/snap.json"
        printf '[{"t": 0.1, "touch": [0.1, 0.1]}, {"t": 0.3, "touch": [0.9, 0.5]}, {"t": 0.55, "touch": null}]' > "$scratch/take.json"
        out="$("$cli" render --project "$scratch/snap.json" --events "$scratch/take.json" --seconds 3)" || exit 1
        times=($(awk '$1 > 30000 && $3 == "15" && $4 == "0c" { print $1 }' <<< "$out"))
        [ "${#times[@]}" -ge 3 ] && [ $((times[1] - times[0])) -eq 22050 ] && [ $((times[2] - times[1])) -eq 22050 ] \
            && [ $((times[0] % 22050)) -lt 100 ] || { echo "the take's first point came at ${times[*]}"; exit 1; } ;;
    render-snap-bounce)
        # A snapped loop plays the same Control Changes at the same song position: a bounce of
        # bars 3-8 gives those of bars 3-8 in a bounce of bars 1-8, a seek back to bar 1
        # replays bar 1, and a stop and a start on bar 2 go on with bar 2. (The first control
        # tick, where a loaded loop is first heard, and the hit aside.)
        sed 's/"quantize": 1.0,/"quantize": 1.0, "snapLoop": true, "loopQuantize": 0.25,/' "$data/looping-project.json" > "$scratch/snap.json"
        lines() { awk -v from="$1" -v to="$2" '$1 >= from && $1 < to && $3 != "17" { $1 = $1 - from; print }' <<< "$3"; }
        whole="$("$cli" render --project "$scratch/snap.json" --ppq 0 --block 50 --seconds 16)" || exit 1
        tail="$("$cli" render --project "$scratch/snap.json" --ppq 8 --block 50 --seconds 12)" || exit 1
        [ "$(lines 89200 617400 "$whole")" = "$(lines 1000 529200 "$tail")" ] \
            && [ "$(lines 89200 617400 "$whole" | wc -l)" -gt 500 ] || { echo "bars 3-8 differ"; exit 1; }
        printf '[{"t": 2, "transport": {"ppq": 0}}]' > "$scratch/seek.json"
        seek="$("$cli" render --project "$scratch/snap.json" --ppq 0 --block 50 --events "$scratch/seek.json" --seconds 4)" || exit 1
        [ "$(lines 1000 88200 "$seek")" = "$(lines 89200 176400 "$seek")" ] || { echo "the seek did not replay bar 1"; exit 1; }
        printf '[{"t": 1, "transport": {"playing": false}}, {"t": 1.5, "transport": {"playing": true, "ppq": 2}}]' > "$scratch/stop.json"
        stop="$("$cli" render --project "$scratch/snap.json" --ppq 0 --block 50 --events "$scratch/stop.json" --seconds 4)" || exit 1
        [ "$(lines 66151 170000 "$stop")" = "$(lines 44101 147950 "$whole")" ] || { echo "the start did not go on with bar 2"; exit 1; } ;;
    render-snap-tempo)
        # A tempo change mid-loop keeps the loop on the beat: the one-beat loop starts again on
        # every beat, 22050 samples apart at 120 and 29400 at 90 from beat 2 on.
        sed 's/"quantize": 1.0,/"quantize": 1.0, "snapLoop": true,/' "$data/looping-project.json" > "$scratch/snap.json"
        printf '[{"t": 1, "transport": {"bpm": 90}}]' > "$scratch/tempo.json"
        out="$("$cli" render --project "$scratch/snap.json" --ppq 0 --tempo 120 --events "$scratch/tempo.json" --block 100 --seconds 3)" || exit 1
        times="$(awk '$1 > 1000 && $3 == "15" && $4 == "00" { printf "%s ", $1 }' <<< "$out")"
        [ "$times" = "22050 44100 73500 102900 " ] || { echo "the loop started at $times"; exit 1; } ;;
    render-snap-range)
        # The eight-point loop taken at 450 BPM lasts one beat: four steps of the loop's grid
        # at "1/16" ("-" twice from "1/4"). "start" ">" moves its start a step on (points 2
        # to 7 loop), ">" on "end" can go no further, "<" moves it a step back (points 2 to
        # 5), and a further "start" ">" stops one step before the end (points 4 and 5).
        sed -e 's/"quantize": 1.0,/"quantize": 1.0, "snapLoop": true,/' -e 's/"initialTempo": 120.0/"initialTempo": 450.0/' \
            "$data/looping-project.json" > "$scratch/snap.json"
        steps() { for i in "$@"; do printf ', {"t": %s, "widget": "%s", "index": %s}' $i; done; }
        printf '[{"t": 0, "widget": "snapLoopStepSwitch", "index": 0}%s]' \
            "$(steps "0 snapLoopStepSwitch 0" "0.5 startStepSwitch 1" "1 endStepSwitch 1" "1.5 endStepSwitch 0" \
                     "2 startStepSwitch 1" "2.5 startStepSwitch 1")" > "$scratch/events.json"
        out="$("$cli" render --project "$scratch/snap.json" --events "$scratch/events.json" --seconds 3.5)" || exit 1
        values() { awk -v from="$1" -v to="$2" '$1 >= from && $1 < to && $3 == "15" { print $4 }' <<< "$out" | sort -u | tr '\n' ' '; }
        [ "$(values 0 22051)" = "00 12 24 36 48 5a 6c 7f " ] && [ "$(values 24000 66150)" = "24 36 48 5a 6c 7f " ] \
            && [ "$(values 68000 88200)" = "24 36 48 5a " ] && [ "$(values 112000 154350)" = "48 5a " ] \
            || { echo "values: $(values 0 22051)| $(values 24000 66150)| $(values 68000 88200)| $(values 112000 154350)"; exit 1; } ;;
    render-snap-actions)
        # Scene 0 loops a ramp, scene 1 holds 1.0, the change is instant; at 120 a beat is
        # 22050 samples. With snap actions a request lands on the next line of scene 0's grid
        # after it: a Program Change at beat 1.3 (sample 28665) lands at beat 1.5 on "1/8",
        # at beat 2 on "1/4"; while the host stands still, or with snap off, at its sample.
        # The page's "+" waits too; "<<" before the line takes it back (the latest wins).
        # "trigger" restarts the ramp at the line: 00 at 33075, the next step 735 samples later.
        while IFS='|' read -r name grid snap events arrival; do
            sed -e 's/"currentScene": 1/"currentScene": 0/' -e 's/"transitionTime": 1.0/"transitionTime": 0.0/' \
                -e "0,/\"enableActionQuantize\": false/s//\"enableActionQuantize\": $snap/" \
                -e "s/\"quantize\": 1.0/\"quantize\": $grid/" "$data/transition-project.json" > "$scratch/project.json"
            printf '[%s]' "$events" > "$scratch/events.json"
            out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --ppq 0 --seconds 1.2)" || exit 1
            x="$(awk '$3 == "15" && $1 > 24254' <<< "$out")"
            if [ "$arrival" = trigger ]; then
                [ "$(awk '$1 > 30000 && $1 < 35000 { printf "%s:%s ", $1, $4 }' <<< "$x")" = "30134:00 30869:12 31604:24 32339:36 33074:48 33075:00 33810:12 34545:24 " ] \
                    || { echo "$name: $(head -c 300 <<< "$x")"; exit 1; }
            else
                first="$(awk '$4 == "7f" && $1 % 735 != 23519 % 735 { print $1; exit }' <<< "$x")"
                [ "$first" = "$arrival" ] || { echo "$name: 1.0 arrived at '$first', expected '$arrival'"; exit 1; }
            fi
        done <<'CASES'
program on 1/8|0.5|true|{"t": 0.65, "program": 1}|33075
program on 1/4|1.0|true|{"t": 0.65, "program": 1}|44100
program while stopped|0.5|true|{"t": 0, "transport": {"playing": false}}, {"t": 0.65, "program": 1}|28665
program without snap|0.5|false|{"t": 0.65, "program": 1}|28665
scene button|1.0|true|{"t": 0.65, "widget": "scenePlusButton", "hit": "click"}|44100
latest wins|1.0|true|{"t": 0.55, "widget": "scenePlusButton", "hit": "click"}, {"t": 0.7, "widget": "sceneStartButton", "hit": "click"}|
trigger|0.5|true|{"t": 0.6, "widget": "triggerButton", "hit": "click"}|trigger
CASES
        ;;
    render-snap-lines)
        # A snapped request lands on the first sample at or after its line, also when the line
        # falls between two samples: "1/8" at 128 BPM puts beat 2.5 at sample 51679.69, and a
        # song that starts at 0.27 quarter notes puts it at 49171.5 (at 0.61, beat 3 at 52699.5). Scene 0 loops a ramp,
        # scene 1 holds 1.0; "trigger" restarts the ramp (00) at the line.
        sed -e 's/"currentScene": 1/"currentScene": 0/' -e 's/"transitionTime": 1.0/"transitionTime": 0.0/' \
            -e '0,/"enableActionQuantize": false/s//"enableActionQuantize": true/' \
            -e 's/"quantize": 1.0/"quantize": 0.5/' "$data/transition-project.json" > "$scratch/project.json"
        while IFS='|' read -r name tempo ppq event arrival; do
            printf '[%s]' "$event" > "$scratch/events.json"
            out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --tempo "$tempo" --ppq "$ppq" \
                   --seconds 1.3)" || exit 1
            if [ "$name" = trigger ]; then
                grep -qx "$arrival b0 15 00" <<< "$out" || { echo "$name: $(awk '$1 > 50000 && $1 < 53000' <<< "$out")"; exit 1; }
            else
                first="$(awk '$3 == "15" && $4 == "7f" && $1 % 735 != 734 { print $1; exit }' <<< "$out")"
                [ "$first" = "$arrival" ] || { echo "$name: 1.0 arrived at '$first', expected $arrival"; exit 1; }
            fi
        done <<'CASES'
120 from 0|120|0|{"t": 1.03, "program": 1}|55125
128 from 0|128|0|{"t": 1.03, "program": 1}|51680
120 from 0.27|120|0.27|{"t": 1.03, "program": 1}|49172
120 from 0.33|120|0.33|{"t": 1.03, "program": 1}|47849
120 from 0.61|120|0.61|{"t": 1.03, "program": 1}|52700
120 from 0.77|120|0.77|{"t": 1.03, "program": 1}|49172
scene button|128|0|{"t": 1.03, "widget": "scenePlusButton", "hit": "click"}|51680
scene parameter|128|0|{"t": 1.03, "param": "scene", "value": 0.007874015748031496}|51680
trigger|128|0|{"t": 1.03, "widget": "triggerButton", "hit": "click"}|51680
CASES
        ;;
    render-landing-blocks)
        # Scene changes that land on the audio thread give the same messages with blocks of 64,
        # 512 and 4096: the page's events fall on a multiple of 4096 samples, a Program Change
        # lands at its own sample. A change waiting for a 1 s fade (from 11025) lands on the
        # first line after its end at 54805 (in the block that runs to 55296 it used to wait a
        # line more), and the rebuild after a landing restarts no loop.
        sed -e 's/"currentScene": 1/"currentScene": 0/' -e 's/"enableActionQuantize": false/"enableActionQuantize": true/' \
            -e 's/"quantize": 1.0/"quantize": 0.5/' "$data/transition-project.json" > "$scratch/fade.json"
        sed -e 's/"enableActionQuantize": false/"enableActionQuantize": true/' "$data/four-layers-project.json" > "$scratch/snap.json"
        while IFS='|' read -r name project events landing; do
            printf '[%s]' "$events" > "$scratch/events.json"
            for block in 64 512 4096; do
                "$cli" render --project "$project" --events "$scratch/events.json" --ppq 0 --block "$block" --seconds 2 \
                    > "$scratch/$block.out" || exit 1
            done
            cmp -s "$scratch/64.out" "$scratch/512.out" && cmp -s "$scratch/64.out" "$scratch/4096.out" \
                || { echo "$name: $(diff "$scratch/64.out" "$scratch/4096.out" | head -5)"; exit 1; }
            # After the fade X holds 1.0 until the change back moves it.
            moved="$(awk '$3 == "15" && $1 > 54805 { print $1; exit }' "$scratch/64.out")"
            [ -z "$landing" ] || [ "$moved" = "$landing" ] || { echo "$name: landed at '$moved', expected $landing"; exit 1; }
        done <<CASES
program after a fade|$scratch/fade.json|{"t": 0.09297052154195011, "widget": "scenePlusButton", "hit": "click"}, {"t": 0.5, "program": 0}|55125
program|$data/four-layers-project.json|{"t": 0.3, "program": 1}|
scene parameter|$data/four-layers-project.json|{"t": 0.2789115646258503, "param": "scene", "value": 0.015748031496062992}|
snapped button|$scratch/snap.json|{"t": 0.2789115646258503, "widget": "scenePlusButton", "hit": "click"}|
CASES
        ;;
    render-trigger-sample)
        # "trigger" without snap restarts the loop (00) at the start of the block after the press,
        # not at the loop's next step: pressed at 1.2 s, the block of 512 that starts at 52736.
        printf '[{"t": 1.2, "widget": "triggerButton", "hit": "click"}]' > "$scratch/events.json"
        out="$("$cli" render --project "$data/looping-project.json" --events "$scratch/events.json" --seconds 1.3)" || exit 1
        grep -qx '52736 b0 15 00' <<< "$out" || { echo "$(awk '$1 > 52000' <<< "$out")"; exit 1; } ;;
    render-load-no-fade)
        # Loading a project with a 5 s transition starts no fade, and neither does moving the
        # transition slider before the first block: a touch at 0.5 s is heard (X 0.3 is 38).
        sed 's/"transitionTime": 0.0/"transitionTime": 5.0/' "$data/new-project.json" > "$scratch/project.json"
        printf '[{"t": 0.5, "touch": [0.3, 0.6]}]' > "$scratch/touch.json"
        printf '[{"t": 0, "widget": "transitionSlider", "position": 0.5}, {"t": 0.5, "touch": [0.3, 0.6]}]' > "$scratch/slider.json"
        for options in "--project $scratch/project.json --events $scratch/touch.json" "--events $scratch/slider.json"; do
            out="$("$cli" render $options --seconds 1)" || exit 1
            grep -q ' b0 15 26$' <<< "$out" || { echo "$options: $out"; exit 1; }
        done ;;
    render-cut-from-sent)
        # Scene 0 loops Y up from 38 (X 32), scene 1 from 76 to 114 (X 95). Going to scene 1,
        # back and to scene 1 again, a change starts from the value being sent: at a cut the
        # first Y after the last "+" is scene 1's 76 (never the leaving loop's first 38), and
        # with a 1 s fade Y moves on from where it was by at most the loop's step of 4.
        sed 's/"transitionTime": 0.0/"transitionTime": 1.0/' "$data/cut-project.json" > "$scratch/fade.json"
        while IFS='|' read -r name project back again check; do
            printf '[{"t": 0.2, "widget": "scenePlusButton", "hit": "click"}, {"t": %s, "widget": "sceneMinusButton", "hit": "click"},
                     {"t": %s, "widget": "scenePlusButton", "hit": "click"}]' "$back" "$again" > "$scratch/events.json"
            out="$("$cli" render --project "$project" --events "$scratch/events.json" --seconds 4)" || exit 1
            change="$(awk -v t="$again" 'BEGIN { print int (t * 44100 / 512) * 512 }')"
            y="$(awk '$3 == "16" { print $1, $4 }' <<< "$out" | while read -r t v; do echo "$t $((16#$v))"; done)"
            before="$(awk -v c="$change" '$1 < c { v = $2 } END { print v }' <<< "$y")"
            after="$(awk -v c="$change" '$1 >= c { print $2; exit }' <<< "$y")"
            if [ "$check" = cut ]; then
                [ "$after" = 76 ] || { echo "$name: Y went $before, then $after"; exit 1; }
            else
                [ "$after" -ge $((before - 4)) ] && [ "$after" -le $((before + 4)) ] || { echo "$name: Y went $before, then $after"; exit 1; }
            fi
        done <<CASES
cut|$data/cut-project.json|0.5|0.8|cut
fade|$scratch/fade.json|1.5|2.8|fade
CASES
        ;;
    render-take-length)
        # With snap loop on at 1/4, take A of 0.9 beats loops every beat and take B of 1.8 beats
        # every two; undone, A loops every beat again. A take ended by going to a new layer loops at
        # its own length too, not at the four beats stored before it.
        sed 's/"quantize": 1.0,/"quantize": 1.0, "snapLoop": true, "loopTakeLength": 4.0,/' "$data/looping-project.json" > "$scratch/snap.json"
        take='{"t": 0.1, "touch": [0.1, 0.1]}, {"t": 0.3, "touch": [0.9, 0.5]}'
        while IFS='|' read -r name events from; do
            printf '[%s, %s]' "$take" "$events" > "$scratch/events.json"
            out="$("$cli" render --project "$scratch/snap.json" --events "$scratch/events.json" --seconds 6)" || exit 1
            times=($(awk -v from="$from" '$1 > from && $3 == "15" && $4 == "0c" { print $1 }' <<< "$out"))
            [ "${#times[@]}" -ge 3 ] && [ $((times[1] - times[0])) -eq 22050 ] && [ $((times[2] - times[1])) -eq 22050 ] \
                || { echo "$name: A's first point came at ${times[*]}"; exit 1; }
        done <<'CASES'
undo|{"t": 0.55, "touch": null}, {"t": 1.1, "touch": [0.3, 0.3]}, {"t": 1.5, "touch": [0.6, 0.9]}, {"t": 1.95, "touch": null}, {"t": 3, "key": "ctrl+z"}|133000
new layer|{"t": 0.5, "widget": "layerInsertButton", "hit": "click"}, {"t": 0.55, "widget": "layerPlusButton", "hit": "click"}, {"t": 0.7, "touch": null}|30000
CASES
        ;;
    render-snap-release)
        # A snapped take of X rising from 0 to 0.9, let go at 0.6 s: from the release on, X at
        # every song position is what it is one loop (a beat) later; no value of another
        # length (the four beats stored before the take) comes in between.
        sed 's/"quantize": 1.0,/"quantize": 1.0, "snapLoop": true, "loopTakeLength": 4.0,/' "$data/looping-project.json" > "$scratch/snap.json"
        ramp="$(awk 'BEGIN { for (k = 0; k <= 9; ++k) printf "{\"t\": %g, \"touch\": [%g, 0.5]}, ", 0.1 + k / 20, k / 10 }')"
        printf '[%s {"t": 0.6, "touch": null}]' "$ramp" > "$scratch/events.json"
        out="$("$cli" render --project "$scratch/snap.json" --events "$scratch/events.json" --seconds 2)" || exit 1
        differ="$(awk '$3 == "15" { t[n] = $1; v[n++] = $4 }
            function at(s,   k, w) { for (k = 0; k < n && t[k] <= s; ++k) w = v[k]; return w }
            END { for (s = 26460; s < 48510; s += 49) if (at(s) != at(s + 22050)) print s, at(s), at(s + 22050) }' <<< "$out")"
        [ -z "$differ" ] || { echo "X differs from a loop later at $(head -3 <<< "$differ" | tr '\n' ' ')"; exit 1; } ;;
    render-take-end)
        # Y swept from 0 to 1 in 0.5 s and let go at the top: the loop reaches 127 every time
        # round, and "once" (its toggle held) ends its playback on 127.
        sweep="$(awk 'BEGIN { for (k = 0; k <= 10; ++k) printf "{\"t\": %g, \"touch\": [0.5, %g]}, ", 0.1 + k / 20, k / 10 }')"
        while IFS='|' read -r name mode; do
            toggle="$([ "$mode" = 3 ] && echo '{"t": 0, "widget": "toggleButton", "hit": "press"},')"
            printf '[{"t": 0, "widget": "holdModeSwitch", "index": %s}, %s %s {"t": 0.65, "touch": null}]' \
                "$mode" "$toggle" "$sweep" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" --seconds 3)" || exit 1
            after="$(awk '$1 > 30000 && $3 == "16" { print $4 }' <<< "$out")"
            if [ "$mode" = 2 ]; then
                [ "$(grep -c '^7f$' <<< "$after")" -ge 3 ] || { echo "$name: Y after the release $(sort -u <<< "$after" | tail -3 | tr '\n' ' ')"; exit 1; }
            else
                [ "$(wc -l <<< "$after")" -ge 10 ] && [ "$(tail -1 <<< "$after")" = 7f ] || { echo "$name: Y after the release $(tr '\n' ' ' <<< "$after")"; exit 1; }
            fi
        done <<'CASES'
loop|2
once|3
CASES
        ;;
    render-current-layer-only)
        # A touch of a new layer (its outputs on 24 to 26) plays that layer only; going back to
        # the main layer and on again sends nothing.
        printf '[{"t": 0.05, "widget": "layerInsertButton", "hit": "click"}, {"t": 0.05, "widget": "layerPlusButton", "hit": "click"},
                 {"t": 0.1, "touch": [0.5, 0.5]}, {"t": 0.2, "touch": null},
                 {"t": 0.3, "widget": "layerStartButton", "hit": "click"}, {"t": 0.4, "widget": "layerPlusButton", "hit": "click"}]' > "$scratch/events.json"
        out="$("$cli" render --events "$scratch/events.json" --seconds 0.6)" || exit 1
        [ "$(awk '{ print $3 }' <<< "$out" | sort -u | tr '\n' ' ')" = "18 19 1a " ] && [ -z "$(awk '$1 > 11025' <<< "$out")" ] \
            || { echo "$out"; exit 1; } ;;
    render-hold-after-touch)
        # "hold" chosen after a touch has ended fires no hit; neither does "off" to "hold" again,
        # nor an undo or redo that brings "hold" back.
        touch='{"t": 0.1, "touch": [0.5, 0.5]}, {"t": 0.2, "touch": null}'
        hold() { printf '{"t": %s, "widget": "holdModeSwitch", "index": %s}' "$1" "$2"; }
        while IFS='|' read -r name events expected; do
            printf '[%s, %s]' "$touch" "$events" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" --seconds 1)" || exit 1
            hits="$(awk '$1 > 11025 && $3 == "17" { print $4 }' <<< "$out" | tr '\n' ' ')"
            [ "$hits" = "$expected" ] || { echo "$name: hit after the touch $hits"; exit 1; }
        done <<CASES
hold after the touch|$(hold 0.3 1)|
off and hold again|$(hold 0 1), $(hold 0.3 0), $(hold 0.4 1)|00 
undo and redo|$(hold 0.3 1), $(hold 0.4 0), {"t": 0.5, "key": "ctrl+z"}, {"t": 0.6, "key": "ctrl+shift+z"}, {"t": 0.7, "key": "ctrl+z"}|
CASES
        ;;
    render-loop-stop)
        # Whatever stops a looping take ends its hit: undo, "off", "hold", "clear", a new empty
        # scene, removing the take's scene or its layer (a second one, its hit on 26). A cut
        # between two looping scenes with the hit as a note ends the note and starts the new
        # scene's at the change.
        take='{"t": 0.05, "widget": "holdModeSwitch", "index": 2}, {"t": 0.1, "touch": [0.1, 0.1]}, {"t": 0.3, "touch": [0.8, 0.6]}, {"t": 0.4, "touch": null}'
        while IFS='|' read -r name hit events; do
            printf '[%s, %s]' "$take" "$events" > "$scratch/events.json"
            out="$("$cli" render --events "$scratch/events.json" --seconds 3)" || exit 1
            last="$(awk -v hit="$hit" '$3 == hit { t = $1; v = $4 } END { print t, v }' <<< "$out")"
            [ "${last#* }" = 00 ] && [ "${last% *}" -gt 40000 ] || { echo "$name: the hit's last message $last"; exit 1; }
        done <<'CASES'
undo|17|{"t": 1, "key": "ctrl+z"}
off|17|{"t": 1, "widget": "holdModeSwitch", "index": 0}
hold|17|{"t": 1, "widget": "holdModeSwitch", "index": 1}
clear|17|{"t": 1, "widget": "clearButton", "hit": "click"}, {"t": 1.1, "widget": "clearButton", "hit": "click"}
new scene|17|{"t": 1, "widget": "sceneInsertButton", "hit": "click"}, {"t": 1, "widget": "scenePlusButton", "hit": "click"}
remove scene|17|{"t": 0, "widget": "sceneInsertButton", "hit": "click"}, {"t": 0, "widget": "scenePlusButton", "hit": "click"}, {"t": 1, "widget": "sceneRemoveButton", "hit": "click"}
remove layer|1a|{"t": 0, "widget": "layerInsertButton", "hit": "click"}, {"t": 0, "widget": "layerPlusButton", "hit": "click"}, {"t": 1, "widget": "layerRemoveButton", "hit": "click"}
CASES
        sed 's/"transitionTime": 1.0/"transitionTime": 0.0/' "$data/transition-project.json" > "$scratch/project.json"
        note='{"t": 0, "widget": "controlSwitch", "index": 2}, {"t": 0, "widget": "typeButton", "hit": "click"}'
        note+="$(printf ', {"t": 0, "widget": "stepSwitch", "index": 1}%.0s' 1 2 3 4 5)"
        printf '[%s, {"t": 0.5, "widget": "sceneStartButton", "hit": "click"}]' "$note" > "$scratch/events.json"
        out="$("$cli" render --project "$scratch/project.json" --events "$scratch/events.json" --seconds 1)" || exit 1
        notes="$(awk '$2 == "90" || $2 == "80" { print $2, $3, $4 }' <<< "$out" | tr '\n' ' ')"
        change="$(awk '$2 == "80" { print $1 }' <<< "$out")"
        [ "$notes" = "90 17 7f 80 17 00 90 17 7f " ] && [ "$(awk '$2 == "90" { t = $1 } END { print t }' <<< "$out")" = "$change" ] \
            || { echo "cut: $(awk '$2 == "90" || $2 == "80"' <<< "$out" | tr '\n' ' ')"; exit 1; } ;;
    render-load-loops)
        # Three layers loop takes of their own (X on 21, 30, 40, the hit on 23, 32, 42), the
        # second current, only the first stored as playing: each sends its loop's first point
        # and its hit on first, then its loop goes on; the exported project keeps the play
        # flags it was given.
        printf '[{"t": 0.5, "widget": "exportButton", "hit": "click", "file": "%s/out.json"}]' "$scratch" > "$scratch/events.json"
        out="$("$cli" render --project "$data/three-loops-project.json" --events "$scratch/events.json" --seconds 1)" || exit 1
        firsts="$(awk '!seen[$3]++ && ($3 == "15" || $3 == "1e" || $3 == "28" || $3 == "17" || $3 == "20" || $3 == "2a") { print $3, $4 }' <<< "$out" | sort | tr '\n' ' ')"
        [ "$firsts" = "15 65 17 7f 1e 5c 20 7f 28 0c 2a 7f " ] || { echo "first messages: $firsts"; exit 1; }
        for x in 15 1e 28; do
            [ "$(awk -v x="$x" '$3 == x' <<< "$out" | wc -l)" -ge 20 ] || { echo "X on $x: $(awk -v x="$x" '$3 == x' <<< "$out" | head -3)"; exit 1; }
        done
        [ "$(grep -o '"play": *[a-z]*' "$scratch/out.json" | tr -d ' \n')" = "$(grep -o '"play": *[a-z]*' "$data/three-loops-project.json" | tr -d ' \n')" ] \
            || { echo "the play flags changed"; exit 1; } ;;
    render-refused)
        # Scene 1 fades in the main scene's 1 s: its transition slider is disabled; a touch
        # during the fade back to scene 0 meets the veil. Each says so on standard error and
        # the render goes on.
        printf '[{"t": 0, "widget": "transitionSlider", "position": 0.5},
                 {"t": 0.1, "program": 0}, {"t": 0.3, "touch": [0.25, 0.75]}, {"t": 0.4, "touch": null},
                 {"t": 2.5, "touch": [0.25, 0.75]}]' > "$scratch/events.json"
        out="$("$cli" render --project "$data/transition-project.json" --events "$scratch/events.json" --seconds 3 2> "$scratch/err")" \
            || { echo "exit $?"; exit 1; }
        expected='render: at 0 s "transitionSlider" position did nothing: transition: this scene fades in the main scene'"'"'s time; its "!" gives it its own
render: at 0.3 s the touch at [0.25, 0.75] did nothing: the pad is veiled while a scene change runs'
        [ "$(cat "$scratch/err")" = "$expected" ] || { echo "stderr: $(cat "$scratch/err")"; exit 1; }
        # The touch after the fade plays.
        grep -q ' b0 15 1f$' <<< "$out" || { echo "no touch after the fade: $out"; exit 1; } ;;
    usage)
        "$cli" frobnicate > /dev/null 2>&1
        [ $? -eq 2 ] || exit 1
        # Help for every command, on standard output, and nothing is rendered or read.
        for args in "--help" "-h" "new --help" "check -h" "normalize --help" "render --help" "render -h" \
                    "render --project missing.json --help"; do
            out="$("$cli" $args 2> "$scratch/err")"
            rc=$?
            [ "$rc" -eq 0 ] && grep -q "^usage: morvane-cli new" <<< "$out" && [ ! -s "$scratch/err" ] \
                || { echo "$args: exit $rc, $out $(cat "$scratch/err")"; exit 1; }
        done ;;
    *)
        echo "unknown case $3"; exit 1 ;;
esac
