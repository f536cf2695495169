// Whole seeded matches with the rules on: the referee's calls keep the match whole (a player is
// sent off at most once, a side has seven to eleven players on the pitch, every free kick and
// penalty is taken from its spot, nobody of the defending side stands within 9.15 m of a free
// kick before it is taken), every foul is on a man the offender reached, and its counts agree
// with its events.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "host/Scene.h"
#include "match/Ball.h"
#include "match/MatchEvents.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "support/SeededMatch.h"
#include "team/Team.h"
#include "team/states/FreeKick.h"

namespace {

using namespace Entities;
using Others::Enums::MatchStatus;

constexpr float kWallDistance = 9.15f;
constexpr float kSlideReach = 3.0f;  // tuning's slidingTackleDistanceRange.max

struct Watched {
    int fouls = 0, cards = 0, freeKicks = 0, penalties = 0, offsides = 0;
    std::map<const Player*, int> sentOff;
    std::map<std::pair<const Player*, const Player*>, std::uint64_t> lastContact;
    int contacts = 0;
    int fewest = 11, most = 0;
    int restartsTaken = 0;
    std::vector<std::string> faults;
    int talliedFouls = 0;
    MatchSummary summary;
};

Watched Watch(std::uint64_t seed) {
    Watched w;
    SeededMatch match;
    match.seed = seed;
    match.rules = true;
    std::optional<Event::Restart> due;  // a free kick or penalty staged and not yet taken
    bool wasWaiting = false;
    match.onFrame = [&](const Stadium& stadium) {
        const std::uint64_t frame = stadium.GetScene().GetTime().frameCount - 1;
        // The frame's challenges: a foul called in it is one of them.
        std::vector<const Event::Tackle*> tackles;
        std::vector<const Event::BodyContact*> meetings;
        for (const MatchEvent& e : stadium.EventsOf(frame)) {
            if (const auto* t = e.As<Event::Tackle>()) tackles.push_back(t);
            if (const auto* c = e.As<Event::BodyContact>()) {
                meetings.push_back(c);
                // One meeting, one contact: the same two are not told again while they still touch.
                std::uint64_t& last = w.lastContact[{c->one.player, c->other.player}];
                if (last != 0 && frame <= last + 1)
                    w.faults.push_back("the same two players' contact told in two frames running at " +
                                       std::to_string(e.minute) + ":" + std::to_string(e.second));
                last = frame;
                ++w.contacts;
            }
            if (const auto* foul = e.As<Event::Foul>()) {
                ++w.fouls;
                const std::string at = " at " + std::to_string(e.minute) + ":" + std::to_string(e.second);
                // A tackle just made, on the man it reached with the ball at his feet, or a charge:
                // the two bodies that just met.
                const auto tackle = std::find_if(tackles.begin(), tackles.end(), [&](const Event::Tackle* t) {
                    return t->tackler == foul->offender && t->carrier == foul->victim;
                });
                const auto charge = std::find_if(meetings.begin(), meetings.end(), [&](const Event::BodyContact* c) {
                    return (c->one.player == foul->offender && c->other.player == foul->victim) ||
                           (c->other.player == foul->offender && c->one.player == foul->victim);
                });
                if (tackle != tackles.end()) {
                    const float d =
                        host::Distance((*tackle)->tacklerPosition.Flat(), (*tackle)->carrierPosition.Flat());
                    if (d > kSlideReach)
                        w.faults.push_back("a foul" + at + " on a man " + std::to_string(d) + " m from the tackler");
                } else if (charge != meetings.end()) {
                    const float d = host::Distance((*charge)->one.position.Flat(), (*charge)->other.position.Flat());
                    if (d > 1.0f) w.faults.push_back("a charge" + at + " by a man " + std::to_string(d) + " m away");
                } else {
                    w.faults.push_back("a foul" + at + " follows no challenge by its offender on its victim");
                }
            }
            if (e.As<Event::Card>()) ++w.cards;
            if (e.As<Event::Offside>()) ++w.offsides;
            if (const auto* off = e.As<Event::SentOff>()) ++w.sentOff[off->player];
            if (const auto* r = e.As<Event::Restart>()) {
                if (r->kind == RestartKind::freeKick || r->kind == RestartKind::penaltyKick) {
                    due = *r;
                    (r->kind == RestartKind::freeKick ? w.freeKicks : w.penalties) += 1;
                } else {
                    due.reset();
                }
            }
            if (const auto* kick = e.As<Event::Kick>(); kick && due) {
                ++w.restartsTaken;
                if (host::Distance(kick->from.Flat(), due->spot.Flat()) > 0.5f)
                    w.faults.push_back("a restart taken " + std::to_string(host::Distance(kick->from, due->spot)) +
                                       " m from its spot at " + std::to_string(e.minute) + ":" +
                                       std::to_string(e.second) + " (" + ToString(due->kind) + ")");
                due.reset();
            }
        }
        // The players are gone once the match is over.
        if (!stadium.HomeTeam() || !stadium.AwayTeam() || stadium.IsOver()) return;
        for (const Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
            const int n = static_cast<int>(team->Players().size());
            if (n == 0) continue;  // not yet made
            w.fewest = std::min(w.fewest, n);
            w.most = std::max(w.most, n);
        }
        // Waiting for a free kick to be taken, the ball on its spot: nobody of the other side near.
        const bool waiting = stadium.MatchStatus() == MatchStatus::freeKick && due && due->team &&
                             Checked(due->team->Opponents()).IsCurrentState<States::Team::DefendFreeKick>();
        if (waiting && wasWaiting) {
            const Ball* ball = Ball::Instance();
            for (const Player* p : Checked(due->team->Opponents()).Players()) {
                const float d = host::Distance(p->Position().Flat(), ball->Position().Flat());
                if (d < kWallDistance) {
                    w.faults.push_back("a defender " + std::to_string(d) + " m from a free kick at " +
                                       std::to_string(stadium.Minutes()) + ":" + std::to_string(stadium.Seconds()));
                    break;
                }
            }
        }
        wasWaiting = waiting;
        w.talliedFouls = stadium.TheReferee().TallyOf(*stadium.HomeTeam()).fouls +
                         stadium.TheReferee().TallyOf(*stadium.AwayTeam()).fouls;
    };
    w.summary = PlayMatch(match);
    return w;
}

TEST(RefereeMatch, CallsKeepTheMatchWholeAndEveryRestartOnItsSpot) {
    int fouls = 0, cards = 0, freeKicks = 0, taken = 0, contacts = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const Watched w = Watch(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_TRUE(w.summary.finished) << Describe(w.summary);
        EXPECT_EQ(w.summary.errors, 0) << w.summary.firstError;
        EXPECT_TRUE(w.summary.finite);
        EXPECT_EQ(w.summary.homeGoals + w.summary.awayGoals, w.summary.goalsRecorded);
        for (const auto& [player, times] : w.sentOff) EXPECT_EQ(times, 1);
        EXPECT_LE(w.most, 11);
        EXPECT_GE(w.fewest, 7);
        EXPECT_EQ(w.talliedFouls, w.fouls);
        for (const std::string& fault : w.faults) ADD_FAILURE() << fault;
        fouls += w.fouls;
        cards += w.cards;
        freeKicks += w.freeKicks;
        taken += w.restartsTaken;
        contacts += w.contacts;
    }
    EXPECT_GT(contacts, 0) << "opponents' bodies meet";
    // The referee has something to do in six matches, and what he awards is taken.
    EXPECT_GT(fouls, 6);
    EXPECT_GT(freeKicks, 6);
    EXPECT_GT(cards, 0);
    EXPECT_GE(taken, freeKicks);
}

}  // namespace
