#!/usr/bin/env bash
# The name check refuses a document that names what the sources do not have, and says which:
# a small source tree and a document naming present and missing classes, members and files.
#   bash check_doc_names_test.sh CHECK_SCRIPT
set -euo pipefail

check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/app" "$tree/docs"
cat > "$tree/app/Present.h" <<'SOURCE'
class Forward;
namespace demo
{
struct Present : public Base
{
    void here();
};
}
SOURCE
echo 'void demo::Present::defined() {}' > "$tree/app/Present.cpp"

cat > "$tree/docs/doc.md" <<'DOC'
`Present`, `demo::Present::here`, `Present::defined()`, `app/Present.h`, `app/`, `docs/doc.md`,
`juce::Nowhere`, `b0 15 3f`, `"scene"`, `valueX`, `~/.config/x/`,
`Renamed`, `Present::gone`, `Renamed::here`, `Forward`, `app/Gone.cpp`, `gone/`
DOC
cat > "$tree/docs/picture.svg" <<'DOC'
<svg><text class="code" x="1">Present::here</text><text class="code">Pictured</text><text>Plain</text></svg>
DOC

status=0
output=$(bash "$check" "$tree" "$tree/docs/doc.md" "$tree/docs/picture.svg") || status=$?
echo "$output"

fail() { echo "FAIL: $1"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"

for name in Renamed Present::gone Renamed::here Forward app/Gone.cpp gone/ Pictured; do
    grep -qF "\`$name\`" <<<"$output" || fail "\`$name\` is missing but not reported"
done

for name in Present demo::Present::here Present::defined app/Present.h app/ docs/doc.md juce::Nowhere valueX Plain; do
    ! grep -qF "\`$name\`" <<<"$output" || fail "\`$name\` exists or is no name, but is reported"
done

echo "ok"
