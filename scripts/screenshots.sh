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
    "pause 26.8 1"
    "half-time 140 1"
    "stoppage 10.7 1"
    "team-management 21.9 1"
    "forfeit 27 1"
    "full-time 239 5"
    "tv-kick-off 14.1 5"
    "tv-midfield 28.4 5"
    "tv-attack 33.9 9"
    "tv-corner 65.6 5"
    "tv-celebration 24.3 7"
)
for shot in "${shots[@]}"; do
    read -r name at seed <<<"$shot"
    script="$out/scripts/$name.txt"
    [[ "$name" == stoppage ]] && script="$out/scripts/half-time.txt"  # its kick-off
    [[ "$name" == tv-* ]] && script="$out/scripts/tv-match.txt"  # moments of one computer match
    "$touchline" snapshot --script "$script" --at "$at" --seed "$seed" --size 1280x720 --out "$out/$name.png"
    echo "$out/$name.png"
done
# A shoot-out kick the person faces, with its instructions: one-minute halves on easy, played in a
# folder of its own so that the settings it needs are not the user's.
penaltyDir="$(mktemp -d)"
touchlineAt="$(cd "$(dirname "$touchline")" && pwd)/$(basename "$touchline")"
(cd "$penaltyDir" && "$touchlineAt" settings set halfLength=1 difficulty=easy >/dev/null)
(cd "$penaltyDir" && "$touchlineAt" snapshot --script "$OLDPWD/$out/scripts/penalty.txt" --at 240.5 --seed 3 \
    --size 1280x720 --out "$OLDPWD/$out/penalty.png")
rm -rf "$penaltyDir"
echo "$out/penalty.png"
# The achievements list, read from a Saves folder of its own with a few won (one on a day not
# known, as a file from before days were kept has them).
saves=$(mktemp -d)
mkdir -p "$saves/Saves"
printf '%s\n' "touchline.score.1 100 20261224" "touchline.score.5 100 20270101" "touchline.days.1 100" \
    "touchline.days.2 100 20261227" "touchline.win.1 100 20261228" >"$saves/Saves/achievements.txt"
printf '{"Goal": 7, "Win": 1, "Day": 2, "DateInt2": %s}\n' "$(date +%Y%m%d)" >"$saves/Saves/preferences.json"
root=$PWD
bin=$(realpath "$touchline")
(cd "$saves" && "$bin" snapshot --script "$root/$out/scripts/achievements.txt" --at 6.5 --seed 1 \
    --size 1280x720 --out "$root/$out/achievements.png")
rm -rf "$saves"
echo "$out/achievements.png"
# The footballers close up: the first moment of each kind after five seconds of a seeded match.
# kind  seed
moments=(
    "sprint 3" "pass 4" "shot 3" "tackle 3" "dive 3" "throw-in 3" "celebration 2"
)
for moment in "${moments[@]}"; do
    read -r kind seed <<<"$moment"
    "$touchline" snapshot --seed "$seed" --at 5 --moment "$kind" --size 1280x720 --out "$out/motion-$kind.png"
    echo "$out/motion-$kind.png"
done
# The referee's calls through the match camera: the first of each kind after five seconds.
# kind  seed
calls=(
    "free-kick 4" "penalty 3" "card 5" "officials 3" "offside-flag 16"
)
for call in "${calls[@]}"; do
    read -r kind seed <<<"$call"
    "$touchline" snapshot --seed "$seed" --at 5 --moment "$kind" --size 1280x720 --out "$out/referee-$kind.png"
    echo "$out/referee-$kind.png"
done
# The online screens, against a relay of their own on loopback (its rooms' logs in a scratch folder).
relayDir="$(mktemp -d)"
"$touchline" serve --port 0 --logs "$relayDir/rooms" >"$relayDir/serve.out" 2>&1 &
relayPid=$!
trap 'kill "$relayPid" 2>/dev/null; rm -rf "$relayDir"' EXIT
for _ in $(seq 100); do grep -q "ws://127.0.0.1:" "$relayDir/serve.out" && break; sleep 0.1; done
relay="$(grep -o 'ws://127.0.0.1:[0-9]*' "$relayDir/serve.out" | head -1)"
# name  moment  script (none: the name's)
online=(
    "online-main-menu 5.8 main-menu" "online 6.5 online" "online-host 7.8 online-host" "online-join 7.8 online-join"
    "online-no-room 7.8 online-no-room"
)
for shot in "${online[@]}"; do
    read -r name at script <<<"$shot"
    "$touchline" snapshot --script "$out/scripts/$script.txt" --at "$at" --seed 1 --size 1280x720 --server "$relay" \
        --out "$out/$name.png"
    echo "$out/$name.png"
done
