#pragma once
// touchline play's online side: a headless peer of a room, and the replay of a room's log.

#include <cstdint>
#include <optional>
#include <string>

#include "Commands.h"
#include "common/Enums.h"
#include "play/Script.h"

namespace Touchline {

struct OnlinePeerOptions {
    std::string server;  // ws://HOST:PORT
    std::string room;    // empty: a new room, whose code the relay draws
    std::string side;    // home, away, watch; empty: whichever seat is free
    std::string team;    // this side's team (a name or country/competition/team); empty: the screen's first
    Others::Enums::Kit kit = Others::Enums::Kit::home;
    std::string seatFile;  // keeps the seat's key; where it holds one, the seat is taken back with it
    // The host's settings.
    std::uint64_t seed = 1;
    int halfLength = 1;
    Others::Enums::Difficulty difficulty = Others::Enums::Difficulty::normal;
    bool json = false;
};

// Plays the room's match to its end with the script's command lines as this side's person (its
// times counted from the kick-off), and prints the report.
int PlayOnline(const CLI::App& command, const OnlinePeerOptions& options, const std::optional<Script>& script);

class OnlineMatch;
// The match's report as `touchline match` prints it (with `json`, as its --json does).
int PrintOnlineReport(OnlineMatch& match, std::uint64_t seed, bool json);

// A file a relay wrote of a finished room.
bool IsRoomLog(const std::string& path);
// Plays a room's log headless to the match's end and prints the report.
int PlayRoomLog(const CLI::App& command, const std::string& path, bool json);

}  // namespace Touchline
