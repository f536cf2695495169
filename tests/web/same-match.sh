#!/usr/bin/env bash
# The browser's build of the game plays the same matches as the desktop program: seeded
# computer-against-computer matches (the ticker, the report and the digest of the match's state
# every 60 frames, as JSON) at two half lengths, and a replay script played with its trace and its
# digests, by `touchline` and by the web build's touchline-node.js under node, the referee's fouls,
# free kicks and cards among them. The first digest
# that differs tells the frame where the two parted. Each runs in its own empty folder, so that both start from the default settings.
#
#     tests/web/same-match.sh DESKTOP_TOUCHLINE WEB_BUILD_FOLDER
#
# The last line is "N passed, N failed"; the exit code is 1 when anything differed.
set -uo pipefail

desktop=$(realpath "$1")
node_game=$(realpath "$2/touchline-node.js")
here=$(cd "$(dirname "$0")" && pwd)
script="$here/../../docs/examples/score-a-goal.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_desktop() { "$desktop" "$@"; }
run_node() { node --no-experimental-fetch "$node_game" "$@"; }

passed=0
failed=0
# compare NAME SETUP... -- ARGS...: the same command by both programs, in fresh folders made alike by SETUP.
compare() {
  local name=$1
  shift
  local setup=()
  while [ "$1" != "--" ]; do setup+=("$1"); shift; done
  shift
  for who in desktop node; do
    rm -rf "$work/$who" && mkdir -p "$work/$who"
    (cd "$work/$who" && { [ ${#setup[@]} -eq 0 ] || "$desktop" settings set "${setup[@]}" >/dev/null; } &&
     "run_$who" "$@" > "$work/$who.out" 2> "$work/$who.err"; echo $? > "$work/$who.code")
  done
  cat "$work/desktop.out" >> "$work/all.out"
  if [ -s "$work/desktop.out" ] && cmp -s "$work/desktop.out" "$work/node.out" &&
     cmp -s "$work/desktop.code" "$work/node.code" && [ "$(cat "$work/desktop.code")" = 0 ]; then
    passed=$((passed + 1))
    echo "ok    $name"
  else
    failed=$((failed + 1))
    echo "FAIL  $name"
    diff "$work/desktop.out" "$work/node.out" | head -n 10
    cat "$work/node.err" | head -n 5
  fi
}

for seed in 1 2 3 4 5 6 7 8; do
  compare "match --seed $seed, halves of 1 minute: the same events and report" -- match --seed "$seed" --json --digest 60
done
for seed in 11 12; do
  compare "match --seed $seed, halves of 3 minutes, hard: the same events and report" halfLength=3 -- \
    match --seed "$seed" --difficulty hard --json --digest 60
done
for seed in 1 2; do
  compare "play --script score-a-goal.txt --seed $seed --trace: the same replay, tenth of a second by tenth" -- \
    play --script "$script" --seed "$seed" --trace --digest 60 --date 20260101
done

# The matches compared have the referee's calls in them, so that the two agree on those too.
for call in foul freeKick yellowCard; do
  if grep -qE "\"type\": ?\"$call\"" "$work/all.out"; then
    passed=$((passed + 1))
    echo "ok    the matches compared have a $call in them"
  else
    failed=$((failed + 1))
    echo "FAIL  no $call in the matches compared"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
