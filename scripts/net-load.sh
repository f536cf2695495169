#!/usr/bin/env bash
# What one relay process holds, measured on loopback: ROOMS synthetic matches played at once
# through one `touchline serve` (two touchline_netpeer processes each, commands of COMMAND_BYTES
# bytes), then CONNECTIONS idle connections held at once by touchline_netstress. Prints the
# relay's processor time per room and second of play, the rooms one core would hold at that rate,
# the bytes a second per room through the relay (messages only; WebSocket and TCP framing come on
# top), and the relay's peak memory.
#
#   scripts/net-load.sh [BUILD_DIR] [ROOMS] [FRAMES] [CONNECTIONS] [COMMAND_BYTES]
#     defaults: build/release 50 1200 3000 8
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
rooms=${2:-50}
frames=${3:-1200}
connections=${4:-3000}
bytes=${5:-8}
work=$(mktemp -d /tmp/touchline-load.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && exec "$build/touchline" serve --port 0 --logs "$work/relay" --max-rooms 20000 --max-connections 20000 >"$work/serve.log" 2>&1) &
serve=$!
pids+=($serve)
for _ in $(seq 100); do grep -q "ws://" "$work/serve.log" && break; sleep 0.05; done
port=$(grep -o 'ws://127.0.0.1:[0-9]*' "$work/serve.log" | head -1 | sed 's/.*://')
[ -n "$port" ] || { cat "$work/serve.log"; exit 1; }

# utime + stime of a process, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

before=$(ticks "$serve")
started=$(date +%s.%N)
peers=()
for r in $(seq "$rooms"); do
  room=$(printf 'L%05d' "$r" | tr 0-9 A-J)
  for side in home away; do
    "$build/touchline_netpeer" --relay "ws://127.0.0.1:$port" --room "$room" --side "$side" --frames "$frames" \
      --command-bytes "$bytes" --timeout $((frames / 60 + 120)) >"$work/$room-$side.json" 2>/dev/null &
    peers+=($!)
  done
done
for p in "${peers[@]}"; do wait "$p" || true; done
ended=$(date +%s.%N)
after=$(ticks "$serve")

"$build/touchline_netstress" --port "$port" --connections "$connections" --relay-pid "$serve" >"$work/stress.json" || true

python3 - "$work" "$rooms" "$frames" "$before" "$after" "$hz" "$started" "$ended" <<'EOF'
import glob, json, sys
work, rooms, frames, before, after, hz, started, ended = sys.argv[1:]
rooms, frames = int(rooms), int(frames)
reports = [json.load(open(p)) for p in glob.glob(work + "/L*.json") if open(p).read().strip()]
agreed = 0
by_room = {}
for r in reports:
    by_room.setdefault(r["room"], []).append(r)
for pair in by_room.values():
    if len(pair) == 2 and all(p["outcome"] == "over" for p in pair) and pair[0]["state"] == pair[1]["state"]:
        agreed += 1
cpu = (int(after) - int(before)) / int(hz)
play = frames / 60
wall = float(ended) - float(started)
through = sum(r["sent"][1] + r["received"][1] for r in reports) / rooms / play
messages = sum(r["sent"][0] + r["received"][0] for r in reports) / rooms / play
stall = max(r["longestStall"] for r in reports) if reports else 0
stress = json.load(open(work + "/stress.json"))
per_room = cpu / (rooms * play)
print(f"{rooms} rooms of {play:.0f} s at once: {agreed} finished agreeing, {wall:.0f} s, longest stall {stall:.3f} s")
print(f"relay processor time: {cpu:.2f} s, {1000 * per_room:.3f} ms per room and second of play: "
      f"{(1 / per_room if per_room else float('inf')):.0f} rooms a core")
print(f"through the relay per room: {through:.0f} bytes and {messages:.0f} messages a second (in and out, messages only)")
print(f"connections held at once: {stress['connectionsHeld']}; relay's peak memory {stress['relayPeakKilobytes']} kB "
      f"({stress['relayPeakKilobytesBefore']} kB after the matches)")
EOF
