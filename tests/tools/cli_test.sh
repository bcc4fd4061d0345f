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
    usage)
        "$cli" frobnicate > /dev/null 2>&1
        [ $? -eq 2 ] ;;
    *)
        echo "unknown case $3"; exit 1 ;;
esac
