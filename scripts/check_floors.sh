#!/usr/bin/env bash
# Checks the include floors of docs/ARCHITECTURE.md: no engine folder includes one above it
# (except the arrows named there), detail/ headers stay in their folder, shipping code never
# includes the test harness, and engine/ never includes game/.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A floor=(
    [base]=0 [math]=0 [time]=0
    [input]=1 [resources]=1 [analytics]=1
    [scene]=2 [routine]=2
    [serialize]=3 [prefs]=3
    [nav]=4 [render]=4 [audio]=4 [shake]=4
    [physics]=5 [ui]=5 [anim]=5 [video]=5
    [app]=6 [replay]=6 [testing]=6 [platform]=6
)
allowed=" scene>serialize anim>ui video>ui "

bad=0
while IFS=: read -r file _ line; do
    from=$(cut -d/ -f2 <<<"$file")
    to=$(sed -E 's#.*"engine/([a-z]+)/.*#\1#' <<<"$line")
    [[ $from == "$to" ]] && continue
    if [[ -z ${floor[$from]:-} || -z ${floor[$to]:-} ]]; then
        echo "floors: $file: folder engine/$from or engine/$to has no floor yet"; bad=1; continue
    fi
    if (( floor[$to] > floor[$from] )) && [[ $allowed != *" $from>$to "* ]]; then
        echo "floors: $file includes engine/$to, a floor above engine/$from: $line"; bad=1
    fi
done < <(grep -rnE '^#include "engine/' engine --include=*.h --include=*.cpp)

while IFS=: read -r file _ line; do
    owner=$(sed -E 's#.*"engine/([a-z]+)/detail/.*#\1#' <<<"$line")
    [[ $file == engine/$owner/* || $file == tests/engine/$owner/* || $file == tests/engine/base/* ]] && continue
    echo "floors: $file includes an internal header of engine/$owner: $line"; bad=1
done < <(grep -rnE '^#include "engine/[a-z]+/detail/' engine game apps tests bench $( [[ -d fuzz ]] && echo fuzz) --include=*.h --include=*.cpp || true)

if grep -rnE '^#include "engine/testing/' engine game apps --include=*.h --include=*.cpp | grep -v '^engine/testing/'; then
    echo "floors: shipping code includes the test harness"; bad=1
fi
if grep -rnE '^#include "game/' engine --include=*.h --include=*.cpp; then
    echo "floors: engine/ includes game/"; bad=1
fi
exit $bad
