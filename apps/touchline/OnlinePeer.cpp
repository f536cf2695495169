// touchline play --online: one side of a room on a relay, headless, from a script of that side's
// commands (none: the person does nothing), or a watcher; and touchline play --script on a room's
// log, the replay of an online match. Both print the match's report as `touchline match` does.

#include "OnlinePeer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include <fmt/format.h>

#include "content/DataFile.h"
#include "net/LockstepSession.h"
#include "net/RoomLog.h"
#include "net/lws/ClientTransport.h"
#include "play/OnlineMatch.h"
#include "play/Quoted.h"

namespace Touchline {
namespace {

using Clock = std::chrono::steady_clock;

// The longest a peer waits for its room to start, or for the relay to close a match it ended.
constexpr double kLobbySeconds = 600.0;
constexpr double kEndSeconds = 30.0;
// Frames a peer catching up simulates between two looks at the network.
constexpr std::uint32_t kCatchUpChunk = 300;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::string Hex(const Net::SeatToken& token) {
    std::string text;
    for (const std::uint8_t b : token) text += fmt::format("{:02x}", b);
    return text;
}

bool ParseHex(const std::string& text, Net::SeatToken& token) {
    if (text.size() != 2 * token.size()) return false;
    for (std::size_t i = 0; i < token.size(); ++i) {
        unsigned value = 0;
        if (std::sscanf(text.c_str() + 2 * i, "%2x", &value) != 1) return false;
        token[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

// The room's commands for a frame, each side's decoded; a command that is not one of this game's
// is played as no input at all (the relay carries commands without reading them).
std::array<OnlineMatch::Command, 2> Decoded(const std::optional<std::span<const std::byte>> (&bytes)[2]) {
    std::array<OnlineMatch::Command, 2> commands;
    for (int side = 0; side < 2; ++side) {
        if (!bytes[side]) continue;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes[side]->data());
        commands[side] = Others::UserCommand::Decode({data, bytes[side]->size()}).value_or(Others::UserCommand{});
    }
    return commands;
}

int PrintReport(OnlineMatch& match, std::uint64_t seed, bool json) {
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

std::string NoticeLine(const Net::Notice& notice) {
    const char* side = notice.side == Net::Side::Home ? "home" : "away";
    switch (notice.kind) {
        case Net::NoticeKind::Waiting:
            return "waiting for the other player";
        case Net::NoticeKind::Joined:
            return fmt::format("the {} side has a player", side);
        case Net::NoticeKind::Gone:
            return fmt::format("the {} side's player went", side);
        case Net::NoticeKind::Computer:
            return fmt::format("the computer plays the {} side from frame {}", side, notice.frame);
        case Net::NoticeKind::Back:
            return fmt::format("the {} side's player takes his side again from frame {}", side, notice.frame);
        case Net::NoticeKind::Disagreed:
            return fmt::format("the two games disagreed at frame {}", notice.frame);
        case Net::NoticeKind::Over:
            return fmt::format("the match ended at frame {}", notice.frame);
        case Net::NoticeKind::Abandoned:
            return "nobody plays any more: the match is over";
    }
    return "";
}

const char* RefusalText(Net::RefusalReason reason) {
    switch (reason) {
        case Net::RefusalReason::Version:
            return "the relay speaks another version of the game";
        case Net::RefusalReason::RoomFull:
            return "the room is full";
        case Net::RefusalReason::RelayFull:
            return "the relay is full";
        case Net::RefusalReason::SeatTaken:
            return "that seat is taken";
        case Net::RefusalReason::RoomOver:
            return "the room's match is over";
    }
    return "refused";
}

// The script's commands, by frame of the match (its times are seconds from the kick-off).
class SideScript {
public:
    explicit SideScript(const std::optional<Script>& script) {
        if (!script) return;
        for (const ScriptLine& line : script->lines) {
            if (line.kind != ScriptLine::Kind::command) continue;
            changes_.emplace_back(static_cast<std::uint32_t>(line.time * 60.0 + 0.5), line.command);
        }
    }
    Others::UserCommand At(std::uint32_t frame) const {
        Others::UserCommand command{};
        for (const auto& [from, given] : changes_) {
            if (from > frame) break;
            // What went down went down in its own frame only.
            command = given;
            if (from != frame) command.passDown = command.shootDown = command.start = false;
        }
        return command;
    }

private:
    std::vector<std::pair<std::uint32_t, Others::UserCommand>> changes_;
};

}  // namespace

int PlayOnline(const CLI::App& command, const OnlinePeerOptions& options, const std::optional<Script>& script) {
    Net::RoomCode room{};
    if (!options.room.empty() && !Net::ParseRoomCode(options.room, room))
        return Fail(command, "--room: a room's code is six letters, not " + Quoted(options.room), kExitUsage);
    Net::Wish wish = options.side == "home"    ? Net::Wish::Home
                     : options.side == "away"  ? Net::Wish::Away
                     : options.side == "watch" ? Net::Wish::Watch
                                               : Net::Wish::Play;
    Net::SeatToken token{};
    if (!options.seatFile.empty()) {
        std::ifstream in(options.seatFile);
        std::string text;
        if (in >> text && !ParseHex(text, token))
            return Fail(command, options.seatFile + " holds no seat's key", kExitUsage);
    }
    try {
        // The game of the lobby: where this side's team is found.
        Content::Game lobby(options.seed);
        lobby.MakeCurrent();
        TeamPick pick{0, 0, wish == Net::Wish::Away ? 1 : 0};
        if (!options.team.empty()) {
            std::string why;
            const auto found = FindTeam(options.team, why);
            if (!found) return Fail(command, "--team: " + why, kExitUsage);
            pick = *found;
        }

        Net::ClientTransport transport(options.server);
        Net::LockstepSession session(transport);
        session.Join(room, wish, token);
        const Clock::time_point begun = Clock::now();
        const auto now = [&] { return Seconds(begun); };
        bool welcomed = false;
        while (!session.StartInfo()) {
            session.Poll(now());
            if (session.GetPhase() == Net::LockstepSession::Phase::Refused)
                return Fail(command, RefusalText(session.Refusal().value_or(Net::RefusalReason::Version)),
                            kExitFailure);
            if (session.GetPhase() == Net::LockstepSession::Phase::Closed)
                return Fail(command, "the relay closed the connection: " + transport.Error(), kExitFailure);
            if (!welcomed && session.GetPhase() != Net::LockstepSession::Phase::Joining) {
                welcomed = true;
                const Net::Role role = session.GetRole();
                std::cerr << "online: room " << Net::ToString(session.Room()) << ", "
                          << (role == Net::Role::Home   ? "home"
                              : role == Net::Role::Away ? "away"
                                                        : "watching")
                          << std::endl;
                if (!options.seatFile.empty() && !Net::IsNone(session.Token())) {
                    std::ofstream(options.seatFile) << Hex(session.Token()) << "\n";
                }
                if (role == Net::Role::Home)
                    session.SetSettings(OnlineSettings(options.halfLength, options.difficulty, options.seed));
                if (role != Net::Role::Watcher) {
                    lobby.MakeCurrent();
                    const auto choice = OnlineChoice(pick, options.kit);
                    if (!choice) return Fail(command, "--team: the league has no such team", kExitUsage);
                    session.SetChoice(*choice);
                    session.SetReady();
                    session.Poll(now());
                }
            }
            for (const Net::Notice& notice : session.TakeNotices())
                std::cerr << "online: " << NoticeLine(notice) << "\n";
            if (now() > kLobbySeconds) return Fail(command, "the room's match never started", kExitFailure);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }

        std::string why;
        const auto matchOptions = ReadStart(*session.StartInfo(), why);
        if (!matchOptions) return Fail(command, why, kExitFailure);
        OnlineMatch match(*matchOptions);
        match.StartMatch();
        match.SetCommands([&](std::uint32_t) {
            const std::optional<std::span<const std::byte>> bytes[2] = {session.CommandOf(Net::Side::Home),
                                                                        session.CommandOf(Net::Side::Away)};
            return Decoded(bytes);
        });
        match.OnFrameDone([&](std::uint32_t) {
            const bool due = session.DigestDue();
            session.Simulated(now(), due ? match.Digest() : std::nullopt);
        });

        const SideScript own(script);
        const bool player = session.GetRole() != Net::Role::Watcher;
        bool ended = false;
        double endedAt = 0.0;
        int stallShown = 0;
        int lowestDelay = 99, highestDelay = 0;
        double last = now();
        for (;;) {
            const double t = now();
            if (player) {
                const auto bytes = own.At(session.Frame() + static_cast<std::uint32_t>(session.Delay())).Encode();
                session.SetCommand(std::as_bytes(std::span(bytes)));
            }
            session.Poll(t);
            for (const Net::Notice& notice : session.TakeNotices()) {
                std::cerr << "online: " << NoticeLine(notice) << std::endl;
                if (notice.kind == Net::NoticeKind::Disagreed) return Fail(command, NoticeLine(notice), kExitFailure);
            }
            if (const auto& outcome = session.Outcome(); outcome && outcome->kind != Net::NoticeKind::Over) {
                if (outcome->kind == Net::NoticeKind::Disagreed)
                    return Fail(command, NoticeLine(*outcome), kExitFailure);
                if (!match.IsOver()) return Fail(command, NoticeLine(*outcome), kExitFailure);
            }
            if (match.IsOver()) {
                if (!ended) {
                    ended = true;
                    endedAt = t;
                    if (player) session.End();
                    session.Poll(t);
                }
                if (session.Outcome() || !player || t - endedAt > kEndSeconds) break;
            } else if (session.GetPhase() == Net::LockstepSession::Phase::Closed) {
                return Fail(command, "lost the relay in mid-match: " + transport.Error(), kExitFailure);
            } else if (session.CatchingUp()) {
                // The past is simulated at full speed, a chunk at a time, so that the pings go on.
                const std::uint32_t to = std::min(session.FramesKnown(), match.Frame() + kCatchUpChunk);
                while (match.Frame() < to && !match.IsOver()) match.Loop().RunFrame();
            } else {
                match.Loop().Advance(t - last, match.LoopLimit(session.FramesKnown()));
                lowestDelay = std::min(lowestDelay, session.Delay());
                highestDelay = std::max(highestDelay, session.Delay());
            }
            last = t;
            session.Poll(now());
            if (const int stall = static_cast<int>(session.StallSeconds(now())); stall > stallShown) {
                std::cerr << "online: waiting for the other player " << stall << " s" << std::endl;
                stallShown = stall;
            } else if (stall == 0) {
                stallShown = 0;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (player && highestDelay > 0) {
            std::cerr << fmt::format(
                             "online: input delay {} to {} frames, round trip {:.0f} ms, longest stall {:.2f} s",
                             lowestDelay, highestDelay, session.RoundTrip() * 1000.0, session.LongestStall())
                      << std::endl;
        }
        return PrintReport(match, matchOptions->seed, options.json);
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const DriveError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
}

bool IsRoomLog(const std::string& path) {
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
        match.SetCommands([&](std::uint32_t frame) {
            std::optional<std::span<const std::byte>> bytes[2];
            for (int side = 0; side < 2; ++side) {
                const auto& commands = log.commands[side];
                if (frame < commands.size() && !commands[frame].empty()) bytes[side] = std::span(commands[frame]);
            }
            return Decoded(bytes);
        });
        // Past the log's last frame (a match nobody finished) the computer plays both sides.
        constexpr std::uint32_t kMatchFrameLimit = 60 * 60 * 30;
        match.PlayFrames(kMatchFrameLimit);
        if (!match.IsOver()) return Fail(command, path + ": the match did not end", kExitFailure);
        return PrintReport(match, options->seed, json);
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const DriveError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
}

}  // namespace Touchline
