// The relay's logic alone, without sockets: what one room costs a second of play (two players,
// each with 60 commands, 2 pings and a digest a second, and what the relay writes to each), and
// what a hundred rooms cost together. scripts/net-load.sh measures the whole `touchline serve`.

#include <benchmark/benchmark.h>

#include "net/Relay.h"

namespace {

void PlayRooms(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    Net::RelayLimits limits;
    limits.maxRooms = 10000;
    limits.maxConnections = 100000;
    // As long a match as the benchmark runs.
    limits.maxFrames = 1u << 31;
    limits.maxStreamBytes = std::size_t{1} << 32;
    Net::Relay relay(limits, {});
    double now = 0;
    std::vector<std::pair<Net::ConnectionId, Net::ConnectionId>> players;
    const auto send = [&](Net::ConnectionId id, const Net::PeerMessage& m) { relay.Receive(id, Net::Encode(m), now); };
    const auto drain = [&] {
        for (Net::ConnectionId id : relay.TakeWakeups())
            while (relay.Next(id)) relay.Written(id);
    };
    for (int r = 0; r < rooms; ++r) {
        Net::RoomCode code = {
            'B', 'E', 'N', 'C', static_cast<char>('A' + r / 26 % 26), static_cast<char>('A' + r % 26)};
        const Net::ConnectionId home = relay.Open("home", now), away = relay.Open("away", now);
        send(home, Net::Hello{Net::kProtocolVersion, Net::Wish::Play, code, {}});
        send(away, Net::Hello{Net::kProtocolVersion, Net::Wish::Play, code, {}});
        send(home, Net::SetSettings{{1, 0, 1, 8}});
        send(home, Net::SetChoice{{1, 1}});
        send(away, Net::SetChoice{{2, 2}});
        send(home, Net::Ready{});
        send(away, Net::Ready{});
        players.emplace_back(home, away);
    }
    drain();
    std::uint32_t frame = 0;
    const Net::Bytes command(8, std::byte{1});
    for (auto _ : state) {
        // One second of play in every room.
        for (int f = 0; f < 60; ++f, ++frame) {
            now += 1.0 / 60;
            for (const auto& [home, away] : players) {
                send(home, Net::SendCommand{frame, command});
                send(away, Net::SendCommand{frame, command});
                if (frame % 30 == 0) send(home, Net::Ping{frame, 20000}), send(away, Net::Ping{frame, 20000});
                if (frame % 60 == 0 && frame > 0) {
                    send(home, Net::SendDigest{frame - 60, frame});
                    send(away, Net::SendDigest{frame - 60, frame});
                }
            }
            drain();
            if (f % 6 == 0) relay.Tick(now);
        }
    }
    state.counters["rooms"] = rooms;
    state.SetItemsProcessed(state.iterations() * rooms);  // room-seconds
}
BENCHMARK(PlayRooms)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
