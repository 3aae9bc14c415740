#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy; any finding fails.
#   scripts/tidy.sh          the C++ files changed since the main branch (or, without one, by the
#                            last commit) plus uncommitted ones: what CI runs, in seconds
#   scripts/tidy.sh all      the whole tree (several CPU-minutes per hundred files)
#   scripts/tidy.sh FILE...  those files
# A changed header is checked through the source file of the same name.
set -euo pipefail
cd "$(dirname "$0")/.."

tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
if [[ -z $tidy ]]; then
    echo "tidy: clang-tidy is not installed; skipped"
    exit 0
fi

# A compile database without precompiled headers (clang cannot read g++'s); configuring is enough.
cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

roots=(engine game apps tests bench fuzz)
if [[ ${1:-} == all ]]; then
    mapfile -t files < <(git ls-files -- "${roots[@]/%//*.cpp}")
elif [[ $# -gt 0 ]]; then
    files=("$@")
else
    base=${ORVIK_TIDY_BASE:-}
    if [[ -z $base ]]; then
        for ref in origin/main main; do
            if base=$(git merge-base HEAD "$ref" 2>/dev/null) && [[ $base != $(git rev-parse HEAD) ]]; then
                break
            fi
            base=
        done
    fi
    [[ -z $base ]] && base=$(git rev-parse -q --verify HEAD~1 || true)
    mapfile -t changed < <({ [[ -n $base ]] && git diff --name-only --diff-filter=ACMR "$base" -- "${roots[@]}"
                             git diff --name-only --diff-filter=ACMR HEAD -- "${roots[@]}"
                             git ls-files --others --exclude-standard -- "${roots[@]}"; } | sort -u)
    files=()
    for f in "${changed[@]}"; do
        case $f in
            *.cpp) files+=("$f") ;;
            *.h) [[ -f ${f%.h}.cpp ]] && files+=("${f%.h}.cpp") ;;
        esac
    done
    mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
fi

# Only files the build knows (the SDL backend is absent without SDL).
known=()
for f in "${files[@]}"; do
    [[ -f $f ]] && grep -q "\"file\": \"$PWD/$f\"" build/tidy/compile_commands.json && known+=("$f")
done
if [[ ${#known[@]} -eq 0 ]]; then
    echo "tidy: no changed C++ source to check"
    exit 0
fi
echo "tidy: ${#known[@]} file(s)"
jobs=${ORVIK_TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}
printf '%s\n' "${known[@]}" |
    xargs -P "$jobs" -n 4 "$tidy" -p build/tidy --quiet --extra-arg=-Wno-unknown-warning-option
