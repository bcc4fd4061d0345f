#!/usr/bin/env bash
# The LV2 bundle's TTL files against the installed LV2 schemas (lv2_validate), and the plug-in's
# URI as lilv lists it. JUCE 7.0.5's TTL generator always causes some errors; every error
# reported must be one of those, in the number this plug-in's parameters and its editor give.
# Usage: lv2_validate_test.sh LV2_BUNDLE
set -euo pipefail

bundle="$1"
uri="https://morvane.org/plugins/morvane-ff"

LV2_PATH="$(dirname "$bundle")" lv2ls | grep -qxF "$uri" || { echo "FAIL: lv2ls does not list $uri"; exit 1; }

status=0
report="$(lv2_validate "$bundle"/*.ttl 2>&1)" || status=$?
echo "$report"
# 0: no error; 1: errors found. Anything else is lv2_validate itself failing.
[ "$status" -le 1 ] || { echo "FAIL: lv2_validate ended with status $status"; exit 1; }

# One line per error: the message and the statement's three terms, separated by " | "
# (some errors put an empty line before the terms).
errors="$(awk '/^error: / { if (e) print e; e = substr ($0, 8); n = 3; next }
               n > 0 && NF { sub (/^ +/, ""); e = e " | " $0; n-- }
               END { if (e) print e }' <<< "$report")"

count_of() { grep -cE "$1" <<< "$errors" || true; }

prefix="${uri//./\\.}"
lv2core="http://lv2plug\.in/ns/lv2core#"
# doap:maintainer and doap:release on the plug-in, whose class the schema does not make a doap:Project.
doap="$(count_of "^Subject not in domain <http://usefulinc\.com/ns/doap#Project> \| $prefix \| http://usefulinc\.com/ns/doap#(maintainer|release) \| ")"
# The "Default" preset's program property, which no schema defines.
program="$(count_of "^(Use of undefined property|Property <$prefix:Program> has no label) \| [^|]+ \| $prefix:Program \| ")"
# lv2:portProperty on each discrete parameter (lv2:Parameter, not lv2:Port): enumeration, and toggled for the booleans.
discrete="$(count_of "^Subject not in domain <${lv2core}Port> \| $prefix:[A-Za-z0-9_]+ \| ${lv2core}portProperty \| ${lv2core}(enumeration|toggled)$")"
# The editor's UI description: ui:noUserResize listed as extension data, opts:interface as an optional feature.
ui="$(count_of "^Object not in range <${lv2core}(ExtensionData|Feature)> \| $prefix:UI \| ${lv2core}(extensionData \| http://lv2plug\.in/ns/extensions/ui#noUserResize|optionalFeature \| http://lv2plug\.in/ns/ext/options#interface)$")"
total="$(grep -c . <<< "$errors" || true)"

echo "errors: $total (doap $doap, program $program, discrete parameters $discrete, ui $ui)"
# "hold mode" is one enumeration; "toggle", "trigger", "reverse" and "ping" are each enumeration and toggled.
[ "$doap" -eq 2 ] && [ "$program" -eq 2 ] && [ "$discrete" -eq 9 ] && [ "$ui" -eq 2 ] && [ "$total" -eq 15 ] ||
    { echo "FAIL: lv2_validate reports errors beyond those of JUCE's TTL generator"; exit 1; }
echo "ok"
