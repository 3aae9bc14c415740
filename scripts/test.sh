#!/usr/bin/env bash
# Sets up, builds and runs everything CI checks: the include floors, clang-tidy on the changed
# files, the test suite (under a virtual display, so the window tests run too), the content
# validator, the browser build played in headless Chromium, and the test suite again with
# address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== include floors"
./scripts/check_floors.sh

echo "== clang-tidy on the changed files"
./scripts/tidy.sh

# CI builds the release preset as unity builds (preset "ci", in build/ci): a third of the compile
# time. Developers' build/release stays one unit per file, for quick rebuilds.
echo "== release build"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"

echo "== tests"
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset ci -j "$jobs"

echo "== content"
./build/ci/apps/orvik validate

echo "== browser build and browser test"
ORVIK_WEB_JOBS=$jobs ./scripts/web_test.sh

echo "== sanitizer build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

echo "== tests with sanitizers"
# The walkthrough's continuous session is left to the release run: its segments, replayed here
# from their saved stores, play every one of its frames under the sanitizers too.
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset asan -j "$jobs" \
    -E "WalkthroughReplay\..*/walkthrough$"

echo "all checks passed"
