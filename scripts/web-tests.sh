#!/usr/bin/env bash
# The web game's tests: builds the `web` preset (installing what it needs first), then
#   - tests/web/same-match.sh: the web build under node plays the same seeded matches and the same
#     replay as the desktop program (DESKTOP, default build/ci/touchline, built if missing);
#   - tests/web/phone.test.mjs: the page in Debian's headless Chromium as a phone held sideways,
#     played by touch from the loading screen into a match and back through a reload;
#   - tests/web/online.test.mjs: a synthetic online match between the browser, served by the
#     desktop's `touchline serve`, and a desktop peer through that relay;
#   - tests/web/online-menus.test.mjs: the phone's online menus on the page `touchline serve`
#     serves: a refused code on the letter pad, a room hosted from the menu that a desktop peer
#     joins, the first few hundred frames of its match played by both alike;
#   - with TOUCHLINE_ONLINE_GAME=1, tests/web/online-game.test.mjs: the game itself online, the
#     phone's page against a desktop peer through `touchline serve`, played by touch to the same
#     final score (a whole match drawn by the processor: some 8 processor minutes, past what CI
#     can spend on it).
# Each prints "N passed, N failed" last; the script fails if either does.
set -euo pipefail
cd "$(dirname "$0")/.."

desktop="${1:-build/ci/touchline}"
scripts/setup.sh web
if [ ! -x "$desktop" ]; then
  scripts/setup.sh ci
fi

status=0
tests/web/same-match.sh "$desktop" build/web || status=1
node tests/web/phone.test.mjs build/web/site || status=1
node tests/web/online.test.mjs "$(dirname "$desktop")" build/web || status=1
node tests/web/online-menus.test.mjs "$(dirname "$desktop")" build/web || status=1
if [ "${TOUCHLINE_ONLINE_GAME:-}" = 1 ]; then
  node tests/web/online-game.test.mjs "$(dirname "$desktop")" build/web || status=1
fi
exit "$status"
