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
#include "play/OnlinePlay.h"
#include "play/Quoted.h"

namespace Touchline {
namespace {

using Clock = std::chrono::steady_clock;

// The longest a peer waits for its room's match to start.
constexpr double kLobbySeconds = 600.0;

// The steady clock never goes backwards, so a change of the system's time cannot disturb the waits
// measured with this.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The script's commands, by frame of the match (its times are seconds from the kick-off).
class SideScript {
public:
    // Without a script the list stays empty and At answers with the neutral command throughout.
    // Lines of other kinds are passed over.
    explicit SideScript(const std::optional<Script>& script) {
        if (!script) return;
        for (const ScriptLine& line : script->lines) {
            if (line.kind != ScriptLine::Kind::command) continue;
            // Sixty frames make a second, and the added half rounds to the nearest one: 1.51 s is
            // 90.6 frames and becomes frame 91, where plain truncation would give 90.
            changes_.emplace_back(static_cast<std::uint32_t>(line.time * 60.0 + 0.5), line.command);
        }
    }
    // Finds the last change at or before the frame, which stays in force until the next. The walk
    // stops at the first later change, so it relies on the script's lines being in order of time.
    // A command with shootDown at frame 90 has it at 90; at 91 the rest of the command still holds
    // but shootDown is false.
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

// Arguments are checked first, then the room is joined and driven in one loop until the match is
// over. Progress goes to stderr, which leaves stdout to the report.
int PlayOnline(const CLI::App& command, const OnlinePeerOptions& options, const std::optional<Script>& script) {
    Net::RoomCode room{};
    // An empty code is not parsed and leaves the room all zero, the form in which a request for a
    // new room is passed on.
    if (!options.room.empty() && !Net::ParseRoomCode(options.room, room))
        return Fail(command, "--room: a room's code is six letters, not " + Quoted(options.room), kExitUsage);
    // Any other text, the empty one included, asks for whichever seat is free.
    Net::Wish wish = options.side == "home"    ? Net::Wish::Home
                     : options.side == "away"  ? Net::Wish::Away
                     : options.side == "watch" ? Net::Wish::Watch
                                               : Net::Wish::Play;
    Net::SeatToken token{};
    if (!options.seatFile.empty()) {
        std::ifstream in(options.seatFile);
        std::string text;
        // A file that is missing or empty yields no word, so the token stays zero and a first run
        // goes ahead. Only a word that is not a key is refused.
        if (in >> text && !Net::ParseSeatToken(text, token))
            return Fail(command, options.seatFile + " holds no seat's key", kExitUsage);
    }
    try {
        // The game of the lobby: where this side's team is found.
        Content::Game lobby(options.seed);
        // Done before the team lookups below, which are not handed a game.
        lobby.MakeCurrent();
        // Without a team, the one the team screen first offers the side.
        TeamPick picks[2] = {{0, 0, 0}, {0, 0, 1}};
        if (!options.team.empty()) {
            std::string why;
            const auto found = FindTeam(options.team, why);
            if (!found) return Fail(command, "--team: " + why, kExitUsage);
            // The side may be unknown until the relay has given a seat, so the named team is
            // prepared for both.
            picks[0] = picks[1] = *found;
        }

        OnlinePlay::Entry entry;
        entry.room = room;
        entry.wish = wish;
        entry.token = token;
        entry.settings = OnlineSettings(options.halfLength, options.difficulty, options.seed);
        // A watcher fields no team and leaves the choices at their defaults.
        if (wish != Net::Wish::Watch) {
            for (int side = 0; side < 2; ++side) {
                const auto choice = OnlineChoice(picks[side], options.kit);
                if (!choice) return Fail(command, "--team: the league has no such team", kExitUsage);
                entry.choices[side] = *choice;
            }
        }
        // Declared before the online play that is built on it, so that it is destroyed after it.
        Net::ClientTransport transport(options.server);
        OnlinePlay online(transport, entry);
        const Clock::time_point begun = Clock::now();
        const SideScript own(script);
        bool announced = false;
        int stallShown = 0;
        while (online.GetStage() != OnlinePlay::Stage::Over) {
            const double now = Seconds(begun);
            Net::LockstepSession& session = online.Session();
            // The command is looked up ahead by the input delay, since what is given now takes
            // effect that many frames later: at frame 100 with a delay of 4, the script's frame
            // 104 is sent. It is set before Update so that this round can use it.
            online.SetCommand(own.At(session.Frame() + static_cast<std::uint32_t>(session.Delay())));
            online.Update(now);
            for (const std::string& line : online.TakeLines()) std::cerr << "online: " << line << std::endl;
            if (online.GetStage() == OnlinePlay::Stage::Failed) return Fail(command, online.Failure(), kExitFailure);
            // Once joining is over, the room, the role and the seat's key are known; the flag
            // makes this happen once.
            if (!announced && online.GetStage() != OnlinePlay::Stage::Joining) {
                announced = true;
                const Net::Role role = session.GetRole();
                std::cerr << "online: room " << Net::ToString(session.Room()) << ", "
                          << (role == Net::Role::Home   ? "home"
                              : role == Net::Role::Away ? "away"
                                                        : "watching")
                          << std::endl;
                if (!options.seatFile.empty() && !Net::IsNone(session.Token()))
                    std::ofstream(options.seatFile) << Net::SeatTokenText(session.Token()) << "\n";
            }
            // The limit applies to the lobby alone, so a long match is not cut off by it.
            if (online.GetStage() == OnlinePlay::Stage::Lobby && now > kLobbySeconds)
                return Fail(command, "the room's match never started", kExitFailure);
            // The stall is cut to whole seconds and reported when that number grows, so 2.7 s
            // prints "2 s" once and not on each turn of the loop. Falling below one second rearms
            // the message.
            if (const int stall = static_cast<int>(session.StallSeconds(now)); stall > stallShown) {
                std::cerr << "online: waiting for the other player " << stall << " s" << std::endl;
                stallShown = stall;
            } else if (stall == 0) {
                stallShown = 0;
            }
            // Half a millisecond of sleep keeps the loop from occupying a whole processor while
            // staying far shorter than a frame.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const Net::LockstepSession& session = online.Session();
        // A watcher gives no input, so the delay figures are left out for it. The round trip is
        // held in seconds and shown in milliseconds.
        if (session.GetRole() != Net::Role::Watcher && online.HighestDelay() > 0) {
            std::cerr << fmt::format(
                             "online: input delay {} to {} frames, round trip {:.0f} ms, longest stall {:.2f} s",
                             online.LowestDelay(), online.HighestDelay(), session.RoundTrip() * 1000.0,
                             session.LongestStall())
                      << std::endl;
        }
        return PrintOnlineReport(*online.Match(), online.Seed(), options.json);
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const DriveError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
}

}  // namespace Touchline
