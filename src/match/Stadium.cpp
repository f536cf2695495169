#include "match/Stadium.h"

#include <cctype>
#include <optional>
#include <string>

#include "host/Node.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "match/states/FullTime.h"
#include "match/states/GameOn.h"
#include "match/states/GamePaused.h"
#include "match/states/GameStopped.h"
#include "match/states/Load.h"
#include "match/states/PenaltyShootOut.h"
#include "player/Player.h"
#include "presentation/GUIManager.h"
#include "team/Formation.h"
#include "team/FormationManager.h"
#include "team/Team.h"

namespace Entities {

using Others::Enums::MatchHalf;
using Others::Enums::MatchStatus;
using Others::Enums::MatchType;
using Others::Enums::Side;
using Others::Enums::TimeInPlay;

Stadium::~Stadium() {
    if (instance == this) instance = nullptr;
}

namespace {

// Room for the goals of any match, so that recording one does not allocate.
constexpr std::size_t kGoalsReserved = 64;

}  // namespace

void Stadium::OnCreate() {
    instance = this;
    goals.reserve(kGoalsReserved);
}

void Stadium::AddStates() {
    AddState<States::Stadium::Load>();
    AddState<States::Stadium::GameOn>();
    AddState<States::Stadium::GamePaused>();
    AddState<States::Stadium::GameStopped>();
    AddState<States::Stadium::PenaltyShootOut>();
    AddState<States::Stadium::FullTime>();
    SetInitialState<States::Stadium::Load>();
}

void Stadium::LateTick() {
    MachineBehaviour::LateTick();
    for (; goalsNamed < goals.size(); ++goalsNamed) {
        GoalEvent& goal = goals[goalsNamed];
        if (goal.scoredBy) goal.scorer = goal.scoredBy->_name + " " + goal.scoredBy->surname;
    }
    if (auto* gui = Managers::GUIManager::Instance()) {
        auto debug = gui->TeamsDebugInfo();
        if (debug.homeTeamDebugInfoText) debug.homeTeamDebugInfoText->SetValue("");
        if (debug.awayTeamDebugInfoText) debug.awayTeamDebugInfoText->SetValue("");
    }
}

void Stadium::IncrementGameTime() {
    if (seconds >= 59) {
        seconds = 0;
        ++minutes;
        return;
    }
    if (homeTeam && homeTeam->InControl())
        homeTeam->SetBallPossession(homeTeam->BallPossession() + 1);
    else if (awayTeam && awayTeam->InControl())
        awayTeam->SetBallPossession(awayTeam->BallPossession() + 1);
    seconds += static_cast<int>(host::GameRandom().Range(1.0f, 3.0f));
    // Two seconds from 58 reach the next minute: the clock never reads 60.
    if (seconds >= 60) {
        seconds -= 60;
        ++minutes;
    }
}

void Stadium::StartClock() {
    StartRoutine(
        "IncrementGameTime", [this] { return timeUpdateFreq; }, [this] { IncrementGameTime(); });
}

void Stadium::StopClock() { StopRoutine("IncrementGameTime"); }

void Stadium::ChangeStateToGamePause() {
    // Play is over: there is nothing left to pause.
    if (IsCurrentState<States::Stadium::FullTime>()) return;
    ChangeState<States::Stadium::GamePaused>();
}

void Stadium::TurnTeams(Side homeSide, Side awaySide) {
    for (Team* team : {homeTeam, awayTeam}) {
        if (team) team->GetNode().RotateYaw(180.0f);
    }
    if (homeTeam) homeTeam->SetSide(homeSide);
    if (awayTeam) awayTeam->SetSide(awaySide);
}

void Stadium::StartPeriod(int fromMinute, int nominalEnd, Others::Enums::MatchHalf half) {
    minutes = fromMinute;
    seconds = 0;
    nextStopTime = nominalEnd;
    matchHalf = half;
    hasAddedAdditionalTime = false;
    additionalTime = 0;
}

bool Stadium::IsLevel() const { return homeTeam && awayTeam && homeTeam->Scores() == awayTeam->Scores(); }

bool Stadium::EndsTheMatch() const {
    if (matchHalf != MatchHalf::secondHalf) return false;
    switch (timeInPlay) {
        case TimeInPlay::normalTime:
            return !IsLevel() || matchType == MatchType::normalTimeOnly;
        case TimeInPlay::extraTime:
            return !IsLevel();
        case TimeInPlay::penaltiesTime:
            return false;
    }
    return false;
}

Side Stadium::Winner() const {
    if (!homeTeam || !awayTeam) return Side::none;
    if (homeTeam->Scores() != awayTeam->Scores())
        return homeTeam->Scores() > awayTeam->Scores() ? Side::home : Side::away;
    return shootOut.Winner();
}

bool Stadium::IsOver() const { return IsCurrentState<States::Stadium::FullTime>(); }

void Stadium::ChangeStateToGameOn() {
    if (IsCurrentState<States::Stadium::FullTime>()) return;
    if (!IsCurrentState<States::Stadium::GameStopped>()) {
        // Back to what the pause interrupted: a shoot-out goes on from the kick it stood at.
        if (timeInPlay == TimeInPlay::penaltiesTime)
            ChangeState<States::Stadium::PenaltyShootOut>();
        else
            ChangeState<States::Stadium::GameOn>();
        return;
    }
    const auto hidePausePanel = [] {
        if (auto* gui = Managers::GUIManager::Instance()) {
            if (host::Node* panel = gui->GamePausedPanel()) panel->SetActive(false);
        }
    };
    if (EndsTheMatch()) {
        hidePausePanel();
        ChangeState<States::Stadium::FullTime>();
        return;
    }
    if (timeInPlay == TimeInPlay::normalTime) {
        if (matchHalf == MatchHalf::firstHalf) {
            StartPeriod(45, 90, MatchHalf::secondHalf);
            TurnTeams(Side::away, Side::home);
        } else {
            timeInPlay = TimeInPlay::extraTime;
            StartPeriod(90, 105, MatchHalf::firstHalf);
            TurnTeams(Side::home, Side::away);
        }
    } else if (timeInPlay == TimeInPlay::extraTime) {
        if (matchHalf == MatchHalf::firstHalf) {
            StartPeriod(105, 120, MatchHalf::secondHalf);
            TurnTeams(Side::away, Side::home);
        } else {
            minutes = 120;
            seconds = 0;
            timeInPlay = TimeInPlay::penaltiesTime;
            hidePausePanel();
            ChangeState<States::Stadium::PenaltyShootOut>();
            return;
        }
    } else {
        // The shoot-out stages itself.
        return;
    }
    matchStatus = MatchStatus::prepareforkickoff;
    ChangeState<States::Stadium::GameStopped>();
    hidePausePanel();
}

void Stadium::Reset() {
    minutes = 0;
    seconds = 0;
    shootOut = ShootOutTally{};
    for (Team* team : {homeTeam, awayTeam}) {
        if (team) team->GetNode().SetRotation(host::Quat::Identity());
    }
    if (homeTeam) homeTeam->GetNode().SetRotation(host::Quat::Yaw(180.0f));
    if (awayTeam) awayTeam->GetNode().SetRotation(host::Quat::Yaw(0.0f));
}

void Stadium::RecordGoal(Team& scoringTeam, const Player* lastTouch) {
    GoalEvent goal;
    goal.minute = minutes;
    goal.second = seconds;
    goal.scoringSide = scoringTeam.Side();
    goal.scoringTeam = &scoringTeam;
    if (lastTouch) {
        goal.scoredBy = lastTouch;
        goal.ownGoal = lastTouch->Team() != &scoringTeam;
    }
    goals.push_back(goal);
}

bool Stadium::InsideArea(host::Vec3 pos) const {
    const host::Vec3 topLeft = Checked(pitchPoints.topLeft).Position();
    const host::Vec3 topRight = Checked(pitchPoints.topRight).Position();
    const host::Vec3 bottomLeft = Checked(pitchPoints.bottomLeft).Position();
    return topLeft.x < pos.x && pos.x < topRight.x && bottomLeft.z < pos.z && pos.z < topLeft.z;
}

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The shortest decimal form of a float, as a person would write it (75, 82.5).
std::string Shortest(float value) {
    std::string text = std::to_string(value);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

void FillRow(Managers::TeamManagementPlayerInfo& row, const std::string& firstName, const std::string& surname,
             float energy, float rating, int number, std::optional<Others::Enums::Role> role, int id) {
    // Built in one buffer kept for the purpose: the pause menu is filled often and the names are
    // too long for a string's own small storage.
    static std::string name;
    name.assign(firstName);
    name += ' ';
    name += surname;
    if (row.name) row.name->SetValue(name);
    if (row.energy) row.energy->SetFillAmount(energy);
    if (row.rating) row.rating->SetValue(Shortest(rating) + "%");
    if (row.number) row.number->SetValue(std::to_string(number) + ".");
    // A substitute who has not played shows no place rather than a made-up one.
    if (row.position) row.position->SetImage(role ? "Positions/" + Upper(Others::Enums::ToString(*role)) : "");
    if (row.id) row.id->SetValue(std::to_string(id));
}

}  // namespace

void Stadium::LoadGamePausedTeammanagementUI(Managers::TeamTeamManagementInfo& teamUI, Team& team) {
    auto& squad = *teamUI.squadTeamManagementInfo;
    const auto& players = team.Players();
    for (std::size_t i = 0; i < 11 && i < players.size() && i < squad.firstEleven.size(); ++i) {
        const Player& p = *players[i];
        FillRow(squad.firstEleven[i], p._name, p.surname, p.energy, p.rating, p.kitNumber, p.matchRole, p.id);
    }
    const auto& subs = team.Substitutes();
    for (std::size_t i = 0; i < subs.size() && i < squad.substitutes.size(); ++i) {
        const auto& s = subs[i];
        FillRow(squad.substitutes[i], s.name, s.surname, s.energy, s.rating, s.kitNumber, s.role, s.id);
    }
    const Formation* current = team.Formation();
    auto* manager = Managers::FormationManager::Instance();
    const Formation* registered = current && manager ? manager->GetFormation(current->name) : nullptr;
    auto& formationUI = *teamUI.formationTeamManagementInfo;
    if (registered) {
        if (formationUI.formationName) formationUI.formationName->SetValue(registered->alternateName);
        if (formationUI.formation) formationUI.formation->SetImage(registered->formationSprite);
        const std::string_view kind = Others::Enums::ToString(registered->name);
        for (auto& choice : formationUI.formations) {
            if (choice.id && choice.formationToggle && choice.id->Value() == kind)
                choice.formationToggle->SetIsOn(true);
        }
    }
    auto& tactics = teamUI.tacticsManagementInfo;
    using Others::Enums::Attack;
    using Others::Enums::Defence;
    auto turnOn = [](host::ui::Toggle* toggle) {
        if (toggle) toggle->SetIsOn(true);
    };
    switch (team.Attack()) {
        case Attack::fast:
            turnOn(tactics.attackingToggles.aboveNormalToggle);
            break;
        case Attack::normal:
            turnOn(tactics.attackingToggles.normalToggle);
            break;
        case Attack::slow:
            turnOn(tactics.attackingToggles.belowNormalToggle);
            break;
    }
    switch (team.Defence()) {
        case Defence::high:
            turnOn(tactics.defendingToggles.aboveNormalToggle);
            break;
        case Defence::deep:
            turnOn(tactics.defendingToggles.belowNormalToggle);
            break;
        case Defence::normal:
            turnOn(tactics.defendingToggles.normalToggle);
            break;
    }
}

}  // namespace Entities
