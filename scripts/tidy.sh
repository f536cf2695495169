#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over every source file of src that the ci preset
# builds (its compile database), a few files at a time on several processes; any finding fails.
# First, that no include of src climbs out of its folder past the layers' fence.
# Run after `scripts/setup.sh ci`. TIDY_JOBS sets the processes (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/ci
if [ ! -f "$db/compile_commands.json" ]; then
  echo "no $db/compile_commands.json: run scripts/setup.sh ci first" >&2
  exit 2
fi
root="$PWD"
# The layers' fence stops includes made by a layer's include root; an include that climbs out of
# its file's folder ("../") would pass it, so there are none.
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.\./' src; then
  echo "an include above climbs out of its folder: name the header from its layer's root" >&2
  exit 1
fi
mapfile -t files < <(python3 -c '
import json, sys
root = sys.argv[2] + "/src/"
for entry in json.load(open(sys.argv[1])):
    if entry["file"].startswith(root):
        print(entry["file"])
' "$db/compile_commands.json" "$root")
echo "clang-tidy over ${#files[@]} files of src"
# A finding is an error (.clang-tidy's WarningsAsErrors): its clang-tidy fails, then xargs, then this.
printf '%s\n' "${files[@]}" | xargs -P "${TIDY_JOBS:-6}" -n 4 clang-tidy -p "$db" --quiet 2>&1 |
  { grep -vE '^[0-9]+ warnings? (generated|treated as errors)\.$' || true; }
echo "clang-tidy found nothing"
