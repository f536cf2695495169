// touchline play --script on a room's log that a relay kept: the replay of an online match,
// played headless to the same events as the peers played them, and its report.

#include "OnlinePeer.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "content/DataFile.h"
#include "net/RoomLog.h"
#include "play/OnlineMatch.h"

namespace Touchline {
namespace {

// The commands of a room's log for a frame, each side's decoded as OnlinePlay decodes the room's.
std::array<OnlineMatch::Command, 2> Decoded(const Net::MatchLog& log, std::uint32_t frame) {
    std::array<OnlineMatch::Command, 2> commands;
    for (int side = 0; side < 2; ++side) {
        const auto& all = log.commands[side];
        if (frame >= all.size() || all[frame].empty()) continue;
        const auto* data = reinterpret_cast<const std::uint8_t*>(all[frame].data());
        commands[side] = Others::UserCommand::Decode({data, all[frame].size()}).value_or(Others::UserCommand{});
    }
    return commands;
}

}  // namespace

int PrintOnlineReport(OnlineMatch& match, std::uint64_t seed, bool json) {
    const MatchReport report = match.Report();
    if (json) {
        nlohmann::ordered_json out = {{"seed", seed}};
        out.update(ReportJson(report));
        out["frames"] = match.GameFrames();
        std::cout << out.dump(2) << "\n";
    } else {
        std::cout << MatchHeading(report, seed) << "\n\n" << ReportText(report);
    }
    return 0;
}

bool IsRoomLog(const std::string& path) {
    // Only a file is looked into: a pipe read here would lose what the script reader needs.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    return in.read(magic, sizeof magic) && std::string(magic, sizeof magic) == "TLROOM1\n";
}

int PlayRoomLog(const CLI::App& command, const std::string& path, bool json) {
    Net::MatchLog log;
    std::string why;
    if (!Net::ReadRoomLog(path, log, why)) return Fail(command, path + ": " + why, kExitUsage);
    try {
        Content::Game lobby(1);
        lobby.MakeCurrent();
        const auto options = ReadStart(log.start, why);
        if (!options) return Fail(command, path + ": " + why, kExitUsage);
        OnlineMatch match(*options);
        match.StartMatch();
        match.SetCommands([&](std::uint32_t frame) { return Decoded(log, frame); });
        // Past the log's last frame (a match nobody finished) the computer plays both sides.
        constexpr std::uint32_t kMatchFrameLimit = 60 * 60 * 30;
        match.PlayFrames(kMatchFrameLimit);
        if (!match.IsOver()) return Fail(command, path + ": the match did not end", kExitFailure);
        return PrintOnlineReport(match, options->seed, json);
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const DriveError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
}

}  // namespace Touchline
