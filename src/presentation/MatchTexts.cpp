/*
 * Turns match state into the short strings that the screens show. The functions keep no state and
 * read the match afresh on each call, so a text is only as current as the last call that set it.
 */
#include "presentation/MatchTexts.h"

#include "host/ui/Widgets.h"
#include "match/ShootOutTally.h"
#include "match/Stadium.h"
#include "team/Team.h"

namespace MatchTexts {

using Others::Enums::Side;
using Others::Enums::TimeInPlay;

std::string PaddedClock(int minutes, int seconds) {
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

std::string PlainClock(int minutes, int seconds) { return std::to_string(minutes) + ":" + std::to_string(seconds); }

std::string Score(const Entities::Stadium& stadium) {
    return std::to_string(Checked(stadium.HomeTeam()).Scores()) + "-" +
           std::to_string(Checked(stadium.AwayTeam()).Scores());
}

int AwayPossessionPercent(int awaySteps, int homeSteps) {
    const int total = awaySteps + homeSteps;
    // Integer division drops the fraction: 1 away step and 2 home steps give 100 / 3 = 33, and
    // ShowStatistics gives home the remaining 67, so the pair adds up to 100.
    return total > 0 ? awaySteps * 100 / total : 0;
}

std::string ResultNote(const Entities::Stadium& stadium) {
    // Tested first, so an early end hides any shoot-out or extra-time note. Forfeited() names the
    // side that gave up, hence the loser.
    if (stadium.EndedEarly()) {
        const Side by = stadium.Forfeited();
        if (by == Side::none) return "Match ended early";
        const Entities::Team* loser = by == Side::home ? stadium.HomeTeam() : stadium.AwayTeam();
        const Entities::Team* winner = by == Side::home ? stadium.AwayTeam() : stadium.HomeTeam();
        return (loser ? loser->Name() : std::string()) + " forfeited: " + (winner ? winner->Name() : std::string()) +
               " win";
    }
    const Entities::ShootOutTally& shootOut = stadium.ShootOut();
    if (stadium.TimeInPlay() == TimeInPlay::penaltiesTime && shootOut.Decided()) {
        const Side winner = shootOut.Winner();
        const Side loser = winner == Side::home ? Side::away : Side::home;
        const Entities::Team* team = winner == Side::home ? stadium.HomeTeam() : stadium.AwayTeam();
        return (team ? team->Name() : std::string()) + " won " + std::to_string(shootOut.Scored(winner)) + "-" +
               std::to_string(shootOut.Scored(loser)) + " on penalties";
    }
    // Penalties time with an undecided tally also lands here, not just extra time.
    if (stadium.TimeInPlay() != TimeInPlay::normalTime) return "after extra time";
    return "";
}

std::string ShootOutScoreText(const Entities::ShootOutTally& tally) {
    return "Penalties " + std::to_string(tally.Scored(Side::home)) + "-" + std::to_string(tally.Scored(Side::away));
}

void SetCaption(host::ui::Button* button, const std::string& caption) {
    // A null button or missing caption is skipped, so callers need not check.
    if (!button) return;
    if (host::ui::Text* text = button->Caption()) text->SetValue(caption);
}

}  // namespace MatchTexts
