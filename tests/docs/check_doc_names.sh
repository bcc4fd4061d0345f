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

# Every definition of a type or namespace (forward declarations aside) as "Name<TAB>file", and
# every "Owner::member" written in the sources: read once.
declare -A declared=() qualified=()
while IFS=$'\t' read -r name file; do
    declared[$name]+="$file"$'\n'
done < <(grep -rHoE --include='*.h' --include='*.cpp' \
             '(^|[^A-Za-z0-9_])((class|struct|enum( class)?|namespace)[[:space:]]+([A-Za-z0-9_]+::)*[A-Za-z_][A-Za-z0-9_]*([^A-Za-z0-9_;:]|$)|using[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=)' \
             "${sources[@]}" \
         | sed -E 's/^([^:]+):.*(class|struct|enum|namespace|using)[[:space:]]+(class[[:space:]]+)?([A-Za-z0-9_]+::)*([A-Za-z_][A-Za-z0-9_]*).*/\5\t\1/')
while IFS= read -r pair; do
    qualified[$pair]=1
done < <(grep -rhoE --include='*.h' --include='*.cpp' '[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)+' "${sources[@]}" \
         | awk -F '::' '{ for (i = 1; i < NF; ++i) print $i "::" $(i + 1) }' | sort -u)
declare -A contents=()  # the text of the files that define each owner, read when first needed

check_name() {  # sets reason to why $1 (A::B::c) is missing; leaves it empty when it exists
    local parts=()
    IFS=' ' read -r -a parts <<< "${1//::/ }"
    local last=$(( ${#parts[@]} - 1 ))
    local i
    for (( i = 0; i < last; ++i )); do
        if [ -z "${declared[${parts[i]}]:-}" ]; then
            reason="no class, struct or namespace ${parts[i]}"
            return
        fi
    done
    local name=${parts[last]}
    if [[ $name =~ ^[A-Z] ]]; then
        [ -n "${declared[$name]:-}" ] || reason="no class, struct or namespace $name"
        return
    fi
    local owner=${parts[last - 1]}
    if [ -z "${contents[$owner]+read}" ]; then
        local file text
        contents[$owner]=""
        while IFS= read -r file; do
            [ -n "$file" ] || continue
            IFS= read -r -d '' text < "$file" || true
            contents[$owner]+=" $text "
        done <<< "${declared[$owner]:-}"
    fi
    [[ ${contents[$owner]} =~ [^A-Za-z0-9_]$name[^A-Za-z0-9_] ]] && return
    [ -n "${qualified[$owner::$name]:-}" ] || reason="$owner declares no $name"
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
            check_name "$name"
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
