#!/usr/bin/env bash
# The browser build's figures: download size (gzip-compressed; goal at most 15 MB) and the time
# from page load to the first frame the player can act in (goal at most 2 s). Runs the browser
# test, which measures both, three times and prints its figure lines.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web.sh >/dev/null
for run in 1 2 3; do
  ORVIK_WEB_NO_BUILD=1 ./scripts/web_test.sh | grep -E "^(first frame|download)" | sed "s/^/run $run: /"
done
