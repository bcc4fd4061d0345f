#!/usr/bin/env bash
# Checks that the classes, members and files a document names exist, so that a rename in the
# code breaks this test instead of a reader's trust in the document.
#
#   bash check_doc_names.sh ROOT DOCUMENT...
#
# What counts as a name: text in backticks in a Markdown file, and the text of every
# <text class="code"> element in an SVG file, when it has one of these shapes:
#   `ClassName`           a class, struct, enum or namespace declared in the sources
#                         (upper camel case with at least one lower-case letter)
#   `Owner::member`       Owner as above and member written in a file that declares Owner, or
#                         "Owner::member" written in any source; longer chains (`A::B::member`)
#                         check every part; a trailing "()" is ignored
#   `folder/file.ext`     a file of the repository, `folder/` a folder (relative to ROOT)
# Backticked text of any other shape (values, JSON, commands, single lower-case words) and
# names under juce:: and std:: are not checked. The sources are ROOT's abstract_ui, aextras,
# app, plugin and tools folders. Exits 1 naming every name that is missing.
set -euo pipefail

root=$1
shift

sources=()
for folder in abstract_ui aextras app plugin tools; do
    [ -d "$root/$folder" ] && sources+=("$root/$folder")
done

declaring_files() {  # files that define the type or namespace $1 (forward declarations aside)
    grep -rlE --include='*.h' --include='*.cpp' \
        "(^|[^A-Za-z0-9_])((class|struct|enum( class)?|namespace)[[:space:]]+([A-Za-z0-9_]+::)*$1([^A-Za-z0-9_;]|$)|using[[:space:]]+$1[[:space:]]*=)" \
        "${sources[@]}" 2>/dev/null || true
}

problem_with_name() {  # prints why $1 (A::B::c) is missing, or nothing
    local IFS=':'
    local parts=()
    local part
    for part in $1; do
        [ -n "$part" ] && parts+=("$part")
    done
    local last=$(( ${#parts[@]} - 1 ))
    local i
    for (( i = 0; i < last; ++i )); do
        if [ -z "$(declaring_files "${parts[i]}")" ]; then
            echo "no class, struct or namespace ${parts[i]}"
            return
        fi
    done
    local name=${parts[last]}
    if [[ $name =~ ^[A-Z] ]]; then
        [ -n "$(declaring_files "$name")" ] || echo "no class, struct or namespace $name"
        return
    fi
    local owner=${parts[last - 1]}
    local files
    files=$(declaring_files "$owner")
    if [ -n "$files" ] && grep -qw -- "$name" $files; then
        return
    fi
    grep -rqF --include='*.h' --include='*.cpp' -- "$owner::$name" "${sources[@]}" \
        || echo "$owner declares no $name"
}

names_in() {  # one name per line
    case $1 in
        *.svg) sed -nE 's/.*<text[^>]*class="code"[^>]*>([^<]*)<\/text>.*/\1/p' "$1" ;;
        *) grep -oE '`[^`]+`' "$1" | tr -d '`' ;;
    esac
}

missing=()
checked=0
for document in "$@"; do
    while IFS= read -r name; do
        name=${name%()}
        reason=""
        if [[ $name =~ ^(juce|std):: ]]; then
            continue
        elif [[ $name =~ ^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/([A-Za-z0-9_.-]+)?$ ]]; then
            [ -e "$root/$name" ] || reason="no such file or folder"
        elif [[ $name =~ ^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)+$ || $name =~ ^[A-Z][A-Za-z0-9]*[a-z][A-Za-z0-9]*$ ]]; then
            reason=$(problem_with_name "$name")
        else
            continue
        fi
        checked=$(( checked + 1 ))
        [ -z "$reason" ] || missing+=("$(basename "$document"): \`$name\`: $reason")
    done < <(names_in "$document" | sort -u)
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Names that the sources do not have (rename them in the document, or the code back):"
    printf '  %s\n' "${missing[@]}"
    exit 1
fi

echo "ok: $checked names found in the sources"
