#pragma once
// What a match tells the people watching it: a ticker of kick-offs, goals, ends of periods, the
// kicks of a shoot-out and the final whistle, told from the match's events after each frame, and
// the report of the match so far.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Entities {
class Stadium;
class Team;
struct MatchEvent;
}  // namespace Entities

namespace Touchline {

struct TickerEvent {
    enum class Kind {
        kickOff,
        goal,
        periodEnd,
        penalty,
        fullTime,
        // The referee's calls.
        foul,
        freeKick,
        penaltyAwarded,
        offside,
        advantage,
        yellowCard,
        redCard,
        sentOff
    };
    Kind kind = Kind::kickOff;
    int minute = 0;
    int second = 0;
    std::string period;       // "first half", ..., "second half of extra time"
    bool homeScored = false;  // goals
    std::string scorer;       // goals: the last player on the ball, or empty
    bool ownGoal = false;
    int homeGoals = 0;  // the score after the event
    int awayGoals = 0;
    // Penalties: the taker, "scored", "saved" or "missed", and the shoot-out's score after it.
    std::string taker;
    std::string outcome;
    int homePenalties = 0;
    int awayPenalties = 0;
    std::string result;  // full time: how it was decided ("after extra time", ...)
    // The referee's calls: the side and the player (the offender, the one caught offside, the one
    // booked; for a free kick or penalty the side awarded it), and the player fouled.
    std::string team;
    std::string player;
    std::string victim;
};

struct SideReport {
    std::string name;
    std::string shortName;
    int goals = 0;
    int shots = 0;
    int corners = 0;
    int throwIns = 0;
    int possessionSteps = 0;  // steps of the clock in which the side had the ball
    int possession = 0;       // its share of those steps, in whole percent
    // What the referee called against the side, and the free kicks awarded to it.
    int fouls = 0;
    int yellowCards = 0;
    int redCards = 0;
    int offsides = 0;
    int freeKicks = 0;
    int penalties = 0;  // penalties in play awarded to it
};

struct MatchReport {
    std::string difficulty;
    SideReport home;
    SideReport away;
    std::vector<TickerEvent> events;
    bool afterExtraTime = false;
    bool levelAtNinety = false;  // the score was level when normal time ended
    bool penalties = false;      // a shoot-out was needed
    int homePenalties = 0;       // its kicks scored
    int awayPenalties = 0;
    std::string winner;     // "home", "away", or empty for a draw or a match not over
    std::string decidedIn;  // "normal time", "extra time" or "penalties", once over
    std::string result;     // the full-time screen's note: "", "after extra time", "X won 4-3 on penalties"
    bool over = false;      // the final whistle has gone
};

class MatchObserver {
public:
    using Listener = std::function<void(const TickerEvent&)>;
    explicit MatchObserver(Listener listener = {}) : listener_(std::move(listener)) {}

    // Reads the events of the frame just run; nothing while there is no match.
    void Observe();
    // The match as it stands (the last seen, once it is gone).
    const MatchReport& Report() const { return report_; }
    bool Seen() const { return seen_; }

private:
    void Emit(const TickerEvent& event);
    void Refresh(const Entities::Stadium& stadium);
    void Tell(const Entities::Stadium& stadium, const Entities::MatchEvent& event);

    Listener listener_;
    MatchReport report_;
    const Entities::Stadium* stadium_ = nullptr;
    bool seen_ = false;
    int homePenalties_ = 0;  // the shoot-out's kicks scored so far
    int awayPenalties_ = 0;
};

// "The clock as the game-on bar shows it": 7:05.
std::string Clock(int minute, int second);
// One ticker line, without a newline.
std::string TickerLine(const TickerEvent& event, const MatchReport& report);
// The final report as text (several lines) and as JSON.
std::string ReportText(const MatchReport& report);
nlohmann::ordered_json EventJson(const TickerEvent& event);
nlohmann::ordered_json ReportJson(const MatchReport& report);

}  // namespace Touchline
