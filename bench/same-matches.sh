#!/usr/bin/env bash
# Plays seeds FIRST..LAST with `touchline match --json --digest 60` and writes each report into
# a folder, or compares them with a folder written before: the simulation's speed work must leave
# every match the same to the bit.
#   bench/same-matches.sh record BINARY DIR [FIRST LAST]
#   bench/same-matches.sh compare BINARY DIR [FIRST LAST]
set -euo pipefail
mode="$1" binary="$2" dir="$3" first="${4:-1}" last="${5:-100}"
mkdir -p "$dir"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
seq "$first" "$last" | xargs -P 4 -I{} sh -c "\"$binary\" match --seed {} --json --digest 60 > \"$scratch/{}.json\""
if [ "$mode" = record ]; then
    cp "$scratch"/*.json "$dir"/
    echo "recorded seeds $first-$last into $dir"
    exit 0
fi
differ=0
for s in $(seq "$first" "$last"); do
    if ! cmp -s "$scratch/$s.json" "$dir/$s.json"; then
        echo "seed $s differs"
        differ=$((differ + 1))
    fi
done
if [ "$differ" -ne 0 ]; then
    echo "$differ of $((last - first + 1)) matches differ"
    exit 1
fi
echo "all $((last - first + 1)) matches identical"
