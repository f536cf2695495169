#!/usr/bin/env bash
# Online play over a bad network, on this machine alone: a relay (`touchline serve`) and two
# synthetic peers (touchline_netpeer), each peer in a network namespace of its own whose link to
# the relay's bridge goes through vde2's wirefilter (MS ± JITTER ms of delay each way) and loses a
# share of its packets each way (nftables). For each delay it plays one synthetic match and prints
# whether both peers finished it agreeing, their input delay, round trip and longest stall.
#
#   sudo [PEER=game] scripts/net-harness.sh [BUILD_DIR] [FRAMES] [DELAYS] [LOSS]
#     PEER=game  the peers are the game itself (`touchline play --online`, a whole match of
#                one-minute halves, FRAMES left aside) and agree when their reports are equal
#     BUILD_DIR  where touchline and touchline_netpeer are (default build/release)
#     FRAMES     the match's length (default 1800: 30 s a match)
#     DELAYS     one-way delays in ms, each played with a quarter of it as jitter (default "0 40 80")
#     LOSS       per cent of packets lost each way (default 2)
#
# Needs root, iproute2, vde2 and nftables (scripts/install-deps.sh net). Traffic stays inside the
# namespaces it makes, which it removes at the end with everything it started.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
frames=${2:-1800}
delays=${3:-"0 40 80"}
loss=${4:-2}
for tool in ip vde_switch wirefilter nft; do
  command -v "$tool" >/dev/null || { echo "net-harness: needs $tool (scripts/install-deps.sh net)" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "net-harness: needs root for network namespaces" >&2; exit 1; }

work=$(mktemp -d /tmp/touchline-net.XXXXXX)
tag=tl$$  # names of this run's namespaces and devices
hub=$tag-hub
pids=()

# Everything it started, by id: the relay and the peers, the delays' process groups, the switches.
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for f in "$work"/wire-*.group; do [ -s "$f" ] && kill -- "-$(cat "$f")" 2>/dev/null || true; done
  for f in "$work"/switch-*.pid; do [ -s "$f" ] && kill "$(cat "$f")" 2>/dev/null || true; done
  for ns in "$hub" "$tag-a" "$tag-b"; do ip netns del "$ns" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

in_ns() { local ns=$1; shift; ip netns exec "$ns" "$@"; }

# The hub: the bridge the relay listens on.
ip netns add "$hub"
in_ns "$hub" ip link set lo up
in_ns "$hub" ip link add br0 type bridge
in_ns "$hub" ip addr add 10.77.0.1/24 dev br0
in_ns "$hub" ip link set br0 up

# Each peer: its namespace, a veth to a bridge of its own in the hub with tap A, which vde_switch
# joins to wirefilter, which joins tap B on the relay's bridge: every packet both ways is delayed.
make_peer() {
  local name=$1 address=$2 ns=$tag-$1
  ip netns add "$ns"
  in_ns "$ns" ip link set lo up
  ip link add "$tag$name" type veth peer name "$tag${name}h"
  ip link set "$tag$name" netns "$ns"
  ip link set "$tag${name}h" netns "$hub"
  in_ns "$ns" ip link set "$tag$name" name eth0
  in_ns "$ns" ip addr add "$address/24" dev eth0
  in_ns "$ns" ip link set eth0 up
  in_ns "$hub" ip link add "br$name" type bridge
  in_ns "$hub" ip link set "$tag${name}h" master "br$name"
  in_ns "$hub" ip tuntap add "ta$name" mode tap
  in_ns "$hub" ip tuntap add "tb$name" mode tap
  in_ns "$hub" ip link set "ta$name" master "br$name"
  in_ns "$hub" ip link set "tb$name" master br0
  for dev in "$tag${name}h" "br$name" "ta$name" "tb$name"; do in_ns "$hub" ip link set "$dev" up; done
  # Static neighbours: no ARP to lose or delay.
  in_ns "$ns" ip neigh replace 10.77.0.1 lladdr "$(in_ns "$hub" cat /sys/class/net/br0/address)" dev eth0
  in_ns "$hub" ip neigh replace "$address" lladdr "$(in_ns "$ns" cat /sys/class/net/eth0/address)" dev br0
  # Loss each way.
  if [ "$loss" != 0 ]; then
    in_ns "$ns" nft -f - <<EOF
table inet lossy {
  chain in { type filter hook input priority 0; numgen random mod 100 < $loss drop; }
  chain out { type filter hook output priority 0; numgen random mod 100 < $loss drop; }
}
EOF
  fi
}

# (Re)starts the delay of one peer's link.
set_delay() {
  local name=$1 ms=$2 jitter=$3
  local dir=$work/vde-$name
  [ -f "$work/wire-$name.group" ] && kill -- "-$(cat "$work/wire-$name.group")" 2>/dev/null || true
  [ -f "$work/switch-$name.pid" ] && kill "$(cat "$work/switch-$name.pid")" 2>/dev/null || true
  sleep 0.3
  rm -rf "$dir"
  in_ns "$hub" vde_switch --daemon --hub --tap "ta$name" --sock "$dir" --pidfile "$work/switch-$name.pid" \
    </dev/null >"$work/switch-$name.log" 2>&1
  local delay=$ms
  [ "$jitter" != 0 ] && delay="$ms+$jitter"
  in_ns "$hub" setsid -f sh -c "echo \$\$ > '$work/wire-$name.group'; sleep infinity | wirefilter -v '$dir:tap://tb$name' -d $delay" \
    </dev/null >"$work/wire-$name.log" 2>&1
  for _ in $(seq 50); do [ -s "$work/wire-$name.group" ] && break; sleep 0.1; done
}

make_peer a 10.77.0.11
make_peer b 10.77.0.12

# The relay, in the hub.
ip netns exec "$hub" "$build/touchline" serve --bind 10.77.0.1 --port 8765 --logs "$work/relay" >"$work/serve.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q "ws://" "$work/serve.log" && break; sleep 0.1; done
grep -q "ws://" "$work/serve.log" || { cat "$work/serve.log"; exit 1; }

printf '%-10s %-8s %-7s %-16s %-12s %-14s %s\n' "delay" "agreed" "frames" "input delay" "round trip" "longest stall" "seconds"
status=0
for ms in $delays; do
  jitter=$((ms / 4))
  set_delay a "$ms" "$jitter"
  set_delay b "$ms" "$jitter"
  room=$(printf 'NET%03d' "$ms" | tr 0-9 A-J)
  for side in a b; do
    if [ "${PEER:-}" = game ]; then
      seat=$([ "$side" = a ] && echo home || echo away)
      ip netns exec "$tag-$side" timeout 900 "$build/touchline" play --online ws://10.77.0.1:8765 --room "$room" \
        --side "$seat" --json >"$work/peer-$side-$ms.json" 2>"$work/peer-$side-$ms.err" &
    else
      ip netns exec "$tag-$side" "$build/touchline_netpeer" --relay ws://10.77.0.1:8765 --room "$room" --frames "$frames" \
        --timeout $((frames / 60 + 120)) >"$work/peer-$side-$ms.json" 2>"$work/peer-$side-$ms.err" &
    fi
    pids+=($!)
    [ "$side" = a ] && sleep 0.5
  done
  started=$(date +%s)
  wait "${pids[-1]}" || true
  wait "${pids[-2]}" || true
  if [ "${PEER:-}" = game ]; then
    # The game's peers: equal reports, and the figures each printed last on stderr.
    agreed=NO
    [ -s "$work/peer-a-$ms.json" ] && cmp -s "$work/peer-a-$ms.json" "$work/peer-b-$ms.json" && agreed=yes
    [ "$agreed" = yes ] || status=1
    for side in a b; do
      echo "$ms±$jitter ms, loss $loss %, $side: reports agree: $agreed; $(grep 'input delay' "$work/peer-$side-$ms.err" || tail -1 "$work/peer-$side-$ms.err"); $(($(date +%s) - started)) s"
    done
    continue
  fi
  report=$(python3 - "$work/peer-a-$ms.json" "$work/peer-b-$ms.json" "$ms" "$jitter" "$loss" <<'EOF'
import json, sys
a, b = (json.load(open(p)) if open(p).read().strip() else {} for p in sys.argv[1:3])
ms, jitter, loss = sys.argv[3:6]
agreed = bool(a) and bool(b) and a["outcome"] == b["outcome"] == "over" and a["state"] == b["state"]
print(f"{ms}±{jitter} ms".ljust(10), ("yes" if agreed else "NO").ljust(8),
      str(a.get("frames", 0)).ljust(7),
      f"{min(a.get('delayMin',0), b.get('delayMin',0))}-{max(a.get('delayMax',0), b.get('delayMax',0))}, at the end {max(a.get('delay',0), b.get('delay',0))}".ljust(16),
      f"{1000*max(a.get('roundTrip',0), b.get('roundTrip',0)):.0f} ms".ljust(12),
      f"{max(a.get('longestStall',0), b.get('longestStall',0)):.3f} s".ljust(14),
      f"{max(a.get('seconds',0), b.get('seconds',0)):.0f}")
sys.exit(0 if agreed else 1)
EOF
) || status=1
  echo "$report (loss $loss % each way)"
done
exit $status
