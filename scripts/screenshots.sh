#!/usr/bin/env bash
# Draws every screen of the game into docs/screenshots/ at 1280x720, each from its script in
# docs/screenshots/scripts/ at the moment given below (seconds since the game started).
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
touchline="$build/touchline"
if [[ ! -x "$touchline" ]]; then
    echo "screenshots: no $touchline; build it first (scripts/setup.sh)" >&2
    exit 1
fi
out=docs/screenshots
# name  moment  seed
shots=(
    "main-menu 5.5 1"
    "settings 6.5 1"
    "sides 6.8 1"
    "teams 7.8 1"
    "kits 8.3 1"
    "match-info 8.8 1"
    "match 14 1"
    "pause 30.8 1"
    "team-management 21.9 1"
    "full-time 139 5"
)
for shot in "${shots[@]}"; do
    read -r name at seed <<<"$shot"
    "$touchline" snapshot --script "$out/scripts/$name.txt" --at "$at" --seed "$seed" --size 1280x720 --out "$out/$name.png"
    echo "$out/$name.png"
done
