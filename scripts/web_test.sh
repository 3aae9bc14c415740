#!/usr/bin/env bash
# The browser test: serves build/web/site on 127.0.0.1, plays the first steps in headless
# Chromium with real taps and clicks, reloads and checks the saved game came back. Prints the
# download size and the time to the first frame the player can act in. Screenshots and the
# page's console go to build/web/test. Builds the site first unless ORVIK_WEB_NO_BUILD=1.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${ORVIK_WEB_NO_BUILD:-0}" != 1 ]; then
  ./scripts/web.sh
fi
node web/test/browser_test.mjs build/web/site build/web/test
