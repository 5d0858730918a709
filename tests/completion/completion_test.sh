#!/usr/bin/env bash
# The bash completion of tessaglyph-render, in a bash with bash-completion loaded:
#   completion_test.sh COMPLETION_FILE TESSAGLYPH_RENDER
# Each case gives the words of a command line as bash splits them (an '=' is a word of its
# own) and the words the completion must offer for the last one.
set -uo pipefail
completion=$1
render=$2

bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -r "$bash_completion" ]; then
    echo "bash-completion is not installed: skipped"
    exit 77
fi
# shellcheck disable=SC1090
source "$bash_completion"
# shellcheck disable=SC1090
source "$completion"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# The words offered for the command line "$@", sorted, one a line.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    # As typed: no blank on either side of an '='.
    local line
    line=$(printf '%s ' "${COMP_WORDS[@]}" | sed 's/ = /=/g')
    COMP_LINE=${line% }
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _tessaglyph_render tessaglyph-render "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

# expect "WORDS OFFERED" WORD...: the line WORD... offers exactly the blank-separated words.
expect() {
    local want=$1
    shift
    local got
    got=$(offered "$@" | paste -sd ' ' -)
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$*' offers '$got', not '$want'"
        failures=$((failures + 1))
    fi
}

echo "== options"
# The options of the lines that start with one (after their indent), not those of the
# examples of other commands (mkdir -p).
help_options=$("$render" --help | grep -E -- '^ +-' | grep -oE -- '(^| )--?[a-z][a-z-]*(=all)?' | tr -d ' ' | sort -u)
offered_options=$(offered tessaglyph-render -)
if [ -z "$help_options" ] || [ "$help_options" != "$offered_options" ]; then
    echo "FAIL: the options offered differ from those of --help (< --help, > offered):"
    diff <(echo "$help_options") <(echo "$offered_options")
    failures=$((failures + 1))
fi
expect "--as" tessaglyph-render --a
expect "--check --check-format --check=all" tessaglyph-render --ch
expect "--passes --print --printer" tessaglyph-render file.txt --p

echo "== option values"
expect "printer screen" tessaglyph-render --as ""
expect "printer" tessaglyph-render -o page.png --as p
expect "printer screen" tessaglyph-render --as = ""
expect "pdf png" tessaglyph-render -o - --format ""
expect "all" tessaglyph-render --check = ""
expect "json text" tessaglyph-render --check --check-format ""
expect "" tessaglyph-render --dpi ""
expect "" tessaglyph-render --copies 2

echo "== printers"
mkdir "$scratch/bin"
printf '#!/bin/sh\n[ "$1" = -e ] && printf "office\\nlab-2\\n"\n' >"$scratch/bin/lpstat"
chmod +x "$scratch/bin/lpstat"
PATH=$scratch/bin:$PATH expect "lab-2 office" tessaglyph-render --print --printer ""
PATH=$scratch/bin:$PATH expect "office" tessaglyph-render --print --printer o
# No print system: lpstat says so on stderr and lists nothing.
printf '#!/bin/sh\necho "lpstat: No destinations added." >&2\nexit 1\n' >"$scratch/bin/lpstat"
PATH=$scratch/bin:$PATH expect "" tessaglyph-render --print --printer ""

echo "== files"
mkdir "$scratch/files" "$scratch/files/pages"
touch "$scratch/files/page.txt" "$scratch/files/page.pdf" "$scratch/files/notes"
cd "$scratch/files" || exit 1
expect "notes page.pdf page.txt pages" tessaglyph-render ""
expect "page.pdf page.txt pages" tessaglyph-render --dpi 300 pa
# An output is offered among images and documents, and folders to go into.
expect "page.pdf pages" tessaglyph-render -o ""
expect "page.pdf pages" tessaglyph-render --output pa
# After a bare --check the next word is a file again.
expect "page.txt" tessaglyph-render --check page.t

if [ "$failures" -ne 0 ]; then
    echo "$failures completion cases failed"
    exit 1
fi
echo "the completion offers what it should"
