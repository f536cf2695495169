/*
 * Prepares a match and waits for a user to start it. Entry resets the clock settings, half and
 * status on the stadium, takes over the chosen match settings if the stadium uses them, and then
 * either resets the stadium or sets up both teams. After that a short wait runs down frame by
 * frame, and a start command from either user leads to the stoppage state, which finds the
 * kick-off status set here.
 */
#include "match/states/Load.h"

#include "host/Random.h"
#include "match/MatchSetup.h"
#include "match/states/GameStopped.h"
#include "player/Player.h"

namespace States::Stadium {

using Others::Enums::MatchHalf;
using Others::Enums::Side;
using Others::Enums::TimeInPlay;

namespace {

// Each player avoids the other side's eleven and keeps apart from his ten team-mates.
void FillNeighbourLists(Entities::Team& home, Entities::Team& away) {
    const auto& h = home.Players();
    const auto& a = away.Players();
    // The smallest of both squads and eleven, so that one index is valid in both lists: squads of
    // 11 and 9 give 9, and the last two of the larger squad get no neighbours.
    const std::size_t n = std::min<std::size_t>({h.size(), a.size(), 11});
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            a[i]->SteeringBehavioursController().CollisionAvoidanceEntities().push_back(&h[j]->GetNode());
            h[i]->SteeringBehavioursController().CollisionAvoidanceEntities().push_back(&a[j]->GetNode());
            if (j != i) {
                a[i]->SteeringBehavioursController().SeperationEntities().push_back(&a[j]->GetNode());
                h[i]->SteeringBehavioursController().SeperationEntities().push_back(&h[j]->GetNode());
            }
        }
    }
}

}  // namespace

void Load::Enter() {
    Entities::Stadium& stadium = Owner();
    stadium.EnterPhase(Entities::MatchPhase::loading);
    waitTime = 1.0f;
    stadium.SetHasAddedAdditionalTime(false);
    stadium.SetNextStopTime(45);
    stadium.SetMatchHalf(MatchHalf::firstHalf);
    stadium.SetMatchStatus(MatchStatus::prepareforkickoff);
    stadium.SetTimeInPlay(TimeInPlay::normalTime);
    stadium.SetAdditionalTime(0);
    const Managers::MatchSetup& setup = Checked(Managers::MatchSetup::Current());
    if (stadium.UseExternalMatchSettings()) {
        const Managers::MatchSettings& settings = setup.NextMatch();
        stadium.SetDifficulty(settings.difficulty);
        stadium.SetHalfLength(settings.halfLength);
        stadium.SetMatchType(settings.matchType);
        stadium.TheReferee().SetRulesOn(settings.rules);
    }
    stadium.TheReferee().Reset();
    // A zero length would make the update frequency below zero; the default of 3 gives 3 / 45,
    // about 0.067.
    if (stadium.HalfLength() == 0) stadium.SetHalfLength(3);
    stadium.SetTimeUpdateFreq(static_cast<float>(stadium.HalfLength()) / 45.0f);
    stadium.SetMinComfortZoneSq(setup.Tuning().minSafetyDistancesSq.For(stadium.Difficulty()));

    Entities::Team& home = Home();
    Entities::Team& away = Away();
    // Coming from a stoppage, the teams are already set up. Filling the neighbour lists again
    // would append every entry a second time, since nothing here clears them.
    if (stadium.IsPreviousState<GameStopped>()) {
        stadium.Reset();
    } else {
        if (host::GameRandom().Value() <= 0.5f)
            away.SetHasKickOff(true);
        else
            home.SetHasKickOff(true);
        int slot = 0;
        for (const Managers::UserController* user : {&setup.UserOne(), &setup.UserTwo()}) {
            // A user on neither side leaves this null and sets up no team, but still uses up his
            // slot, so user two keeps slot 1.
            Entities::Team* team = user->side == Side::away ? &away : user->side == Side::home ? &home : nullptr;
            if (team) {
                team->Init(*user);
                team->SetUser(slot);
            }
            ++slot;
        }
        FillNeighbourLists(home, away);
    }
}

void Load::Execute() {
    // The outer test makes the ready event go out once, on the frame where the wait crosses zero;
    // a start command already counts on that same frame.
    if (waitTime > 0.0f) {
        waitTime -= host::GameTime().frameDuration;
        if (waitTime <= 0.0f) Owner().Publish(Entities::Event::ReadyToStart{});
    }
    if (waitTime > 0.0f) return;
    if (Owner().Command(0).start || Owner().Command(1).start) Owner().ChangeState<GameStopped>();
}

void Load::Exit() {}

}  // namespace States::Stadium
