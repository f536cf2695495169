#!/usr/bin/env bash
# The web game's size and speed here: bytes to download, time to the first picture and to the
# main menu in headless Chromium, the time of a picture during a match, and the core count.
# Builds the `web` preset first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web >/dev/null
node tests/web/measure.mjs build/web/site
