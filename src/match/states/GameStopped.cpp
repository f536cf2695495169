#include "match/states/GameStopped.h"

#include "host/input/InputSystem.h"
#include "host/physics/RigidBody.h"
#include "match/states/GameOn.h"
#include "team/states/Attack.h"
#include "team/states/AttackCornerKick.h"
#include "team/states/AttackGoalKick.h"
#include "team/states/AttackThrowIn.h"
#include "team/states/Defend.h"
#include "team/states/DefendCornerKick.h"
#include "team/states/DefendGoalKick.h"
#include "team/states/DefendThrowIn.h"
#include "team/states/PrepareForKickOff.h"

namespace States::Stadium {

using Others::Enums::MatchHalf;
using Others::Enums::TimeInPlay;

namespace {

// The team that had the ball last concedes: it is the one in Attack (or, for a goal kick, the
// one whose opponents are in Defend). The team states follow possession on their AI ticks, so
// just after the ball changed hands they may still disagree with the zone that gave the
// restart; the zone's choice, recorded on the awarded side, then decides.
template <class Conceding, class Awarded, class TestState, class HoldsZone>
void StartRestart(Entities::Team& away, Entities::Team& home, bool awardedIsTested, HoldsZone holdsZone) {
    Entities::Team* tested = nullptr;
    Entities::Team* other = nullptr;
    if (away.IsCurrentState<TestState>())
        tested = &away, other = &home;
    else if (home.IsCurrentState<TestState>())
        tested = &home, other = &away;
    else
        return;
    Entities::Team* awarded = awardedIsTested ? tested : other;
    Entities::Team* conceding = awardedIsTested ? other : tested;
    if (!holdsZone(*awarded) && holdsZone(*conceding)) std::swap(awarded, conceding);
    conceding->ChangeState<Conceding>();
    awarded->ChangeState<Awarded>();
}

bool HoldsGoalLine(const Entities::Team& t) { return t.TriggeredCornerKickGoalKickTrigger() != nullptr; }
bool HoldsTouchLine(const Entities::Team& t) { return t.TriggeredThrowInTrigger() != nullptr; }

}  // namespace

void GameStopped::Enter() {
    Entities::Stadium& stadium = Owner();
    stadium.EnterPhase(Entities::MatchPhase::stopped);
    waitTime = 3.0f;
    // Play has stopped: no goalkeeper holds the ball into the restart. (A catch whose state change
    // was overtaken by the stoppage would otherwise leave every player keeping clear of the ball.)
    if (stadium.KeeperHasBall() && stadium.MatchStatus() != MatchStatus::ended) {
        stadium.SetKeeperHasBall(false);
        Checked(Entities::Ball::Instance()).RigidbodyComponent().SetKinematic(false);
    }
    Entities::Team& home = Home();
    Entities::Team& away = Away();
    switch (stadium.MatchStatus()) {
        case MatchStatus::prepareforkickoff: {
            away.ChangeState<States::Team::PrepareForKickOff>();
            home.ChangeState<States::Team::PrepareForKickOff>();
            Entities::Ball& ball = Checked(Entities::Ball::Instance());
            ball.Trap();
            ball.SetLastTouch(nullptr);
            ball.SetPosition(Checked(stadium.PitchPoints().centerSpot).Position());
            if (host::Node* camera = stadium.GetScene().FindWithTag("MainCamera")) {
                const host::Vec3 p = camera->Position();
                camera->SetPosition({p.x, p.y, 0.0f});
            }
            if (auto* gui = Gui()) Show(gui->MenuBackground(), false);
            break;
        }
        case MatchStatus::cornerKick:
            StartRestart<States::Team::DefendCornerKick, States::Team::AttackCornerKick, States::Team::Attack>(
                away, home, false, HoldsGoalLine);
            break;
        case MatchStatus::goalKick:
            StartRestart<States::Team::DefendGoalKick, States::Team::AttackGoalKick, States::Team::Defend>(
                away, home, true, HoldsGoalLine);
            break;
        case MatchStatus::throwIn:
            StartRestart<States::Team::DefendThrowIn, States::Team::AttackThrowIn, States::Team::Attack>(
                away, home, false, HoldsTouchLine);
            break;
        case MatchStatus::ended:
            ShowEndOfPeriod();
            break;
        default:
            break;
    }
}

void GameStopped::ShowEndOfPeriod() {
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    Entities::Stadium& stadium = Owner();
    auto pause = gui->PauseMenuGUI();
    auto& basic = pause.pauseMenuBasicGUI;
    SetText(basic.pauseMenuTimeText, PaddedClock(stadium.Minutes(), stadium.Seconds()));
    SetText(basic.pauseMenuScoreText, Score());
    SetText(basic.homeTeamPauseMenuUI.name, Home().Name());
    SetText(basic.awayTeamPauseMenuUI.name, Away().Name());
    SetPicture(basic.homeTeamPauseMenuUI.logo, Home().Logo());
    SetPicture(basic.awayTeamPauseMenuUI.logo, Away().Logo());
    auto& buttons = pause.pauseMenuButton;
    auto disableManagement = [&buttons] {
        if (buttons.teamManagementButton) buttons.teamManagementButton->SetInteractable(false);
    };
    // A period that ends the match goes to the full-time screen instead: what is left here is
    // half time, or a level score with extra time or the shoot-out to come.
    if (stadium.MatchHalf() == MatchHalf::firstHalf) {
        SetCaption(buttons.resumeButton, "2nd Half");
    } else {
        if (stadium.TimeInPlay() == TimeInPlay::normalTime)
            SetCaption(buttons.resumeButton, "Extra Time");
        else if (stadium.TimeInPlay() == TimeInPlay::extraTime)
            SetCaption(buttons.resumeButton, "Penalties");
        disableManagement();
    }
    Show(gui->GamePausedPanel(), true);
}

void GameStopped::Execute() {
    Entities::Stadium& stadium = Owner();
    if (waitTime > 0.0f) waitTime -= host::GameTime().frameDuration;
    const bool go = stadium.GetScene().Input().GetButtonDown("Pass/Press") || waitTime <= 0.0f;
    switch (stadium.MatchStatus()) {
        case MatchStatus::goal:
            if (go) {
                stadium.SetMatchStatus(MatchStatus::prepareforkickoff);
                stadium.ChangeState<GameStopped>();
            }
            break;
        case MatchStatus::prepareForCornerKick:
            if (go) {
                stadium.SetMatchStatus(MatchStatus::cornerKick);
                stadium.ChangeState<GameStopped>();
            }
            break;
        case MatchStatus::prepareForGoalKick:
            if (go) {
                stadium.SetMatchStatus(MatchStatus::goalKick);
                stadium.ChangeState<GameStopped>();
            }
            break;
        case MatchStatus::prepareforkickoff:
            if (go) {
                waitTime = 3.0f;
                stadium.SetMatchStatus(MatchStatus::waitForGameOn);
            }
            break;
        case MatchStatus::prepareForThrowIn:
            if (go) {
                waitTime = 3.0f;
                stadium.SetMatchStatus(MatchStatus::throwIn);
                stadium.ChangeState<GameStopped>();
            }
            break;
        case MatchStatus::on:
            stadium.ChangeState<GameOn>();
            break;
        default:
            break;
    }
}

void GameStopped::Exit() {
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    auto buttons = gui->PauseMenuGUI().pauseMenuButton;
    SetCaption(buttons.resumeButton, "Resume");
    SetCaption(buttons.forfeitButton, "Forfeit");
    if (buttons.teamManagementButton) buttons.teamManagementButton->SetInteractable(true);
    if (Owner().MatchStatus() == MatchStatus::ended) Show(gui->GamePausedPanel(), false);
    Show(gui->GameOnMenuPanel(), false);
    Show(gui->MenuBackground(), false);
}

}  // namespace States::Stadium
