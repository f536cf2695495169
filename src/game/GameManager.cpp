/*
 * Runs the game's top level: a state machine of menu, match and online states, and the receiver of
 * the commands that the user interface sends by name. RegisterActions ties each name to a method,
 * and the method either changes the state or passes the command to the object that does the work:
 * the match choices, the team management screen, the stadium or the input controller. Those that
 * may be absent, such as the stadium outside a match, are tested first, and the command then
 * usually has no effect. OnStart must run before other code can find the manager through the scene
 * or before animator triggers get through.
 */
#include "game/GameManager.h"

#include "game/RulesChoice.h"
#include "host/storage/Files.h"

#include "game/states/GameOn.h"
#include "game/states/Load.h"
#include "game/states/MainMenu.h"
#include "game/states/MatchInfo.h"
#include "game/states/Online.h"
#include "game/states/SelectKits.h"
#include "game/states/SelectSides.h"
#include "game/states/SelectTeams.h"
#include "game/states/Settings.h"
#include "game/states/ShowNotification.h"
#include "game/states/TeamManagement.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/animation/AnimStateBehaviour.h"
#include "host/animation/Animator.h"
#include "host/services/Platform.h"
#include "host/ui/ActionRegistry.h"
#include "host/ui/Widgets.h"
#include "match/Stadium.h"
#include "match/states/GameOn.h"
#include "player/Player.h"
#include "presentation/GUIManager.h"
#include "presentation/InputController.h"
#include "presentation/SoundManager.h"
#include "presentation/TeamManagementScreen.h"
#include "team/Formation.h"
#include "team/FormationManager.h"
#include "team/Team.h"

namespace Managers {

using Others::Enums::Side;
using Others::Enums::TryParse;

namespace {

// May be null, so callers test the result before using it.
Entities::Stadium* Match() { return Entities::Stadium::Instance(); }

}  // namespace

// The path is hashed once here, so later comparisons with the animator's state need no string
// work.
GameManager::GameManager() : showNotificationStateHash(host::Animator::StringToHash("Base Layer.ShowNotification")) {}

// Undoes both registrations made in OnStart. The scene is asked for each time through SceneOrNull
// because it may no longer be there when the manager is destroyed.
GameManager::~GameManager() {
    if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
    // The type is spelled out because a plain this would stand for GameManager and leave the
    // MatchSetup entry in place.
    if (host::Scene* scene = SceneOrNull()) scene->ClearSingle<MatchSetup>(this);
}

// Each index counts within the choice before it: the competition within the country, the team
// within the competition. An index out of range throws from at() instead of reading past the end.
// The reference points into the data manager's own league, so it must not be kept across a change
// of that list.
const League::Team& GameManager::TeamOf(const UserController& user) const {
    return Checked(DataManager::Instance())
        .Countries()
        .at(user.selectedCountry)
        .competitions.at(user.selectedCompetition)
        .teams.at(user.selectedTeam);
}

void GameManager::AddStates() {
    using namespace States::GameManager;
    AddState<GameOn>();
    AddState<Load>();
    AddState<MainMenu>();
    AddState<MatchInfo>();
    AddState<SelectKits>();
    AddState<SelectSides>();
    AddState<SelectTeams>();
    // Written out in full because Settings alone is also the name of the record that holds the
    // user's settings.
    AddState<States::GameManager::Settings>();
    AddOnlineStates(*this);
    // Load is where the machine begins, whatever the order of the lines above.
    SetInitialState<Load>();
}

void GameManager::OnStart() {
    MachineBehaviour::OnStart();
    GetScene().SetSingle<GameManager>(this);
    // The same object is registered a second time under MatchSetup, so code that needs only the
    // match setup can find it without knowing GameManager.
    GetScene().SetSingle<MatchSetup>(this);
    // Null if the node carries no animator; SetTrigger and ResetTrigger test for that.
    stateMachine = GetNode().GetComponent<host::Animator>();
}

// These two belong to states of the animator, so they go into its registry under their type names
// and are not added in AddStates.
void GameManager::RegisterAnimStateBehaviours() {
    using namespace States::GameManager;
    host::AnimStateBehaviourRegistry::Register<ShowNotification>(ShowNotification::kTypeName);
    host::AnimStateBehaviourRegistry::Register<TeamManagement>(TeamManagement::kTypeName);
}

// The commands come in four tables, by what the method takes: nothing, a text, a number or the
// control that was used. The strings are the names the commands are called by, so their spelling
// is part of the contract, odd ones such as "EndMath" included; changing one here alone would cut
// off its callers.
void GameManager::RegisterActions(host::ui::ActionRegistry& actions) {
    const std::pair<const char*, void (GameManager::*)()> plain[] = {
        {"ChangeStateToMainMenu", &GameManager::ChangeStateToMainMenu},
        {"EndMath", &GameManager::EndMath},
        {"AskForfeit", &GameManager::AskForfeit},
        {"ForfeitMatch", &GameManager::ForfeitMatch},
        {"QuitGame", &GameManager::QuitGame},
        {"ChangeToSettingsState", &GameManager::ChangeToSettingsState},
        {"ChangeStateToSelectSides", &GameManager::ChangeStateToSelectSides},
        {"ChangeStateToSelectTeams", &GameManager::ChangeStateToSelectTeams},
        {"ChangeStateToSelectKits", &GameManager::ChangeStateToSelectKits},
        {"ChangeToMatchInfo", &GameManager::ChangeToMatchInfo},
        {"ChangeStateToGameOn", &GameManager::ChangeStateToGameOn},
        {"UpdateSoundSettings", &GameManager::UpdateSoundSettings},
        {"SetMatchDifficulty", &GameManager::SetMatchDifficulty},
        {"SetMatchSettingsHalfLength", &GameManager::SetMatchSettingsHalfLength},
        {"PauseMatch", &GameManager::PauseMatch},
        {"ResumeGame", &GameManager::ResumeGame},
        {"SwapHomeTeamPlayersInTeamManagementUI", &GameManager::SwapHomeTeamPlayersInTeamManagementUI},
        {"SwapAwayTeamPlayersInTeamManagementUI", &GameManager::SwapAwayTeamPlayersInTeamManagementUI},
        {"ResetHomeSideSquadManagementUI", &GameManager::ResetHomeSideSquadManagementUI},
        {"ResetAwaySideSquadManagementUI", &GameManager::ResetAwaySideSquadManagementUI},
    };
    // Pairs rather than structured bindings: a lambda may not capture a binding in C++20 as Clang
    // 14 implements it.
    for (const auto& entry : plain) {
        // Copied into a local so that the lambda holds the method pointer by value. The table is
        // gone when this function returns, while the registered action lives on. The lambda also
        // holds this, so the manager has to outlive any use of the actions.
        const auto op = entry.second;
        actions.Register(entry.first, [this, op] { (this->*op)(); });
    }

    States::GameManager::RegisterOnlineActions(*this, actions);

    const std::pair<const char*, void (GameManager::*)(const std::string&)> texts[] = {
        {"SetTrigger", &GameManager::SetTrigger},
        {"ResetTrigger", &GameManager::ResetTrigger},
        {"SelectCountry", &GameManager::SelectCountry},
        {"SelectCompetition", &GameManager::SelectCompetition},
        {"SelectTeam", &GameManager::SelectTeam},
        {"SelectKit", &GameManager::SelectKit},
        {"SetGameDifficulty", &GameManager::SetGameDifficulty},
        {"SetHalfLength", &GameManager::SetHalfLength},
        {"SetGameVolume", &GameManager::SetGameVolume},
        {"SelectMatchType", &GameManager::SelectMatchType},
        {"SetRules", &GameManager::SetRules},
    };
    for (const auto& entry : texts) {
        const auto op = entry.second;
        actions.RegisterText(entry.first, [this, op](const std::string& text) { (this->*op)(text); });
    }

    // The number is the player whose side is being chosen.
    const std::pair<const char*, void (GameManager::*)(int)> numbers[] = {
        {"PlayerSelectAwaySide", &GameManager::PlayerSelectAwaySide},
        {"PlayerSelectHomeSide", &GameManager::PlayerSelectHomeSide},
        {"PlayerSelectNoSide", &GameManager::PlayerSelectNoSide},
    };
    for (const auto& entry : numbers) {
        const auto op = entry.second;
        actions.RegisterNumber(entry.first, [this, op](int n) { (this->*op)(n); });
    }

    // These methods receive the control's node, from which the receiver can read what was chosen.
    const std::pair<const char*, void (GameManager::*)(host::Node&)> controls[] = {
        {"SetGameSound", &GameManager::SetGameSound},
        {"ChangeHomeTeamFormation", &GameManager::ChangeHomeTeamFormation},
        {"ChangeAwayTeamFormation", &GameManager::ChangeAwayTeamFormation},
        {"ChangeHomeTeamAttackTactics", &GameManager::ChangeHomeTeamAttackTactics},
        {"ChangeAwayTeamAttackTactics", &GameManager::ChangeAwayTeamAttackTactics},
        {"ChangeHomeTeamDefenceTactics", &GameManager::ChangeHomeTeamDefenceTactics},
        {"ChangeAwayTeamDefenceTactics", &GameManager::ChangeAwayTeamDefenceTactics},
        {"ProcessHomeTeamManagementPlayerSelectonCustomToggles",
         &GameManager::ProcessHomeTeamManagementPlayerSelectonCustomToggles},
        {"ProcessAwayTeamManagementPlayerSelectonCustomToggles",
         &GameManager::ProcessAwayTeamManagementPlayerSelectonCustomToggles},
    };
    for (const auto& entry : controls) {
        const auto op = entry.second;
        actions.RegisterControl(entry.first, [this, op](host::Node& control) { (this->*op)(control); });
    }
}

// Menu navigation.

void GameManager::ChangeStateToMainMenu() { ChangeState<States::GameManager::MainMenu>(); }
// The same step as ChangeStateToMainMenu under a name of its own; AskForfeit uses it when there is
// nothing to give up.
void GameManager::EndMath() { ChangeState<States::GameManager::MainMenu>(); }

// Decides only whether to ask. During a match it shows the confirmation panel and changes nothing
// else; the match is given up in ForfeitMatch, once the user confirms. Without a match, or after
// its final whistle, it goes straight to the main menu. An ended status alone is not enough for
// that: EndsTheMatch has to agree.
void GameManager::AskForfeit() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    // Past the last whistle the button says "End Match": the result stands, nothing to ask.
    if (!stadium || (stadium->MatchStatus() == Others::Enums::MatchStatus::ended && stadium->EndsTheMatch())) {
        EndMath();
        return;
    }
    if (forfeitConfirmation) forfeitConfirmation->SetActive(true);
}

bool GameManager::MatchUnderWay() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    return stadium && !stadium->IsOver();
}

// True means the game may close now, false that the user has been asked first. On the first call
// in a running match the panel is hidden, so it is shown and the answer is false. A second call
// while the panel is still up finds it active and returns true, so asking twice gets out. Without
// a match or a panel there is nothing to ask.
bool GameManager::MayQuit() {
    if (!MatchUnderWay() || !quitConfirmation || quitConfirmation->ActiveSelf()) return true;
    // Pauses only a match that is in play; one that is in another state, such as already paused,
    // is left as it is.
    if (Entities::Stadium* stadium = Match(); stadium && stadium->IsCurrentState<States::Stadium::GameOn>())
        PauseMatch();
    quitConfirmation->SetActive(true);
    return false;
}

// Only asks the platform to quit. It does not consult MayQuit itself.
void GameManager::QuitGame() { host::services::Services::Current().app.RequestQuit(); }

void GameManager::ForfeitMatch() {
    // Done before the stadium is tested, so the panel closes even if there is no match left to
    // give up.
    if (forfeitConfirmation) forfeitConfirmation->SetActive(false);
    Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium) return;
    // The side a person plays gives it up; with a person on each side, or on none, there is no
    // one side to blame and the match ends at the score as it stands.
    using Others::Enums::Side;
    const UserController& one = UserControllerOne();
    const UserController& two = UserControllerTwo();
    // After the loop, side holds the last side a person plays and bothSides tells whether two
    // persons play different ones. Home and away give bothSides, so none is passed on; two persons
    // on the home side give home; nobody playing leaves none.
    Side side = Side::none;
    bool bothSides = false;
    for (const UserController* user : {&one, &two}) {
        // A user who controls no team, or has picked no side, has nothing to give up.
        if (!user->isControllingTeam || user->side == Side::none) continue;
        // Has to come before the next line: once side is overwritten, the comparison would find
        // two equal sides every time.
        bothSides = bothSides || (side != Side::none && side != user->side);
        side = user->side;
    }
    stadium->Forfeit(bothSides ? Side::none : side);
}
void GameManager::ChangeToSettingsState() { ChangeState<States::GameManager::Settings>(); }
void GameManager::ChangeStateToSelectSides() {
    // Online, the room gives the sides: the teams' way back is to the online menu.
    if (States::GameManager::BackFromOnlineTeams(*this)) return;
    // Reached only if the online check above has not dealt with the step itself.
    ChangeState<States::GameManager::SelectSides>();
}
void GameManager::ChangeStateToSelectTeams() {
    // With no person on either side the computer would play itself: the side screen says so
    // first, and Next once more goes on to watch.
    auto* sides = dynamic_cast<States::GameManager::SelectSides*>(CurrentStatePointer());
    // The warning holds the user back once. The first press finds both sides empty and the flag
    // down, so it raises the flag, shows the notice and stays; the second finds the flag up and
    // goes on. From any other state the cast gives null and the test is skipped.
    if (sides && UserControllerOne().side == Others::Enums::Side::none &&
        UserControllerTwo().side == Others::Enums::Side::none && !sides->isShowingNotification) {
        // Set before the panel is looked up, so a missing panel can't block the way: the next
        // press goes through even if no notice was shown.
        sides->isShowingNotification = true;
        if (GUIManager* gui = GUIManager::Instance()) {
            host::Node* panel = gui->SelectSidesMenuPanel();
            if (host::Node* notice = panel ? panel->FindChild("Notification") : nullptr) notice->SetActive(true);
        }
        return;
    }
    ChangeState<States::GameManager::SelectTeams>();
}
void GameManager::ChangeStateToSelectKits() { ChangeState<States::GameManager::SelectKits>(); }
void GameManager::ChangeToMatchInfo() {
    // Online, the kits lead into the room; the room's match has its information screen there.
    if (States::GameManager::OnFromOnlineKits(*this)) return;
    // As with the side screen, reached only if the online check has not taken over.
    ChangeState<States::GameManager::MatchInfo>();
}
void GameManager::ChangeStateToGameOn() { ChangeState<States::GameManager::GameOn>(); }

void GameManager::SetTrigger(const std::string& triggerName) {
    // stateMachine is set in OnStart; without an animator the trigger is dropped.
    if (stateMachine) stateMachine->SetTrigger(triggerName);
}

void GameManager::ResetTrigger(const std::string& triggerName) {
    if (stateMachine) stateMachine->ResetTrigger(triggerName);
}

// The next match's choices.

void GameManager::PlayerSelectAwaySide(int player) { choices.PlayerSelectAwaySide(player); }
// This method and those down to SelectMatchType hand their argument to choices unchanged. They
// exist as members here because the tables in RegisterActions hold pointers to GameManager's
// methods.
void GameManager::PlayerSelectHomeSide(int player) { choices.PlayerSelectHomeSide(player); }
void GameManager::PlayerSelectNoSide(int player) { choices.PlayerSelectNoSide(player); }
// Not one of the registered commands: it needs a user and a side, which none of the four tables
// can supply.
void GameManager::UpdateSelectSidesUI(const UserController& user, Side side) {
    choices.UpdateSelectSidesUI(user, side);
}
void GameManager::SelectCountry(const std::string& side) { choices.SelectCountry(side); }
void GameManager::SelectCompetition(const std::string& side) { choices.SelectCompetition(side); }
void GameManager::SelectTeam(const std::string& side) { choices.SelectTeam(side); }
void GameManager::SelectKit(const std::string& side) { choices.SelectKit(side); }
void GameManager::SetGameDifficulty(const std::string& difficulty) { choices.SetGameDifficulty(difficulty); }
void GameManager::SetHalfLength(const std::string& length) { choices.SetHalfLength(length); }
void GameManager::SetGameVolume(const std::string& volume) { choices.SetGameVolume(volume); }
void GameManager::SetGameSound(host::Node& selectedToggle) { choices.SetGameSound(selectedToggle); }
void GameManager::UpdateSoundSettings() { choices.UpdateSoundSettings(); }
void GameManager::SetMatchDifficulty() { choices.SetMatchDifficulty(); }
void GameManager::SetMatchSettingsHalfLength() { choices.SetMatchSettingsHalfLength(); }
void GameManager::SelectMatchType(const std::string& value) { choices.SelectMatchType(value); }

// Match control.

void GameManager::PauseMatch() {
    // The pause is user one's command: the match takes it at the next frame's start.
    if (Others::InputController* input = Others::InputController::Instance())
        input->AskForPause();
    else if (Entities::Stadium* stadium = Match())
        stadium->ChangeStateToGamePause();
}

// Unlike the pause, this goes directly to the stadium and is not queued with the input controller.
void GameManager::ResumeGame() {
    if (Entities::Stadium* stadium = Match()) stadium->ChangeStateToGameOn();
}

// Team management: the pause menu's screen does it.

void GameManager::ChangeHomeTeamFormation(host::Node& toggle) {
    // Without a screen the command is ignored, here and in the methods that follow. Home and away
    // need separate methods because a registered action receives only the control, not the side it
    // belongs to.
    if (teamManagement) teamManagement->ChangeHomeTeamFormation(toggle);
}
void GameManager::ChangeAwayTeamFormation(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeAwayTeamFormation(toggle);
}
void GameManager::ChangeHomeTeamAttackTactics(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeHomeTeamAttackTactics(toggle);
}
void GameManager::ChangeAwayTeamAttackTactics(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeAwayTeamAttackTactics(toggle);
}
void GameManager::ChangeHomeTeamDefenceTactics(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeHomeTeamDefenceTactics(toggle);
}
void GameManager::ChangeAwayTeamDefenceTactics(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeAwayTeamDefenceTactics(toggle);
}
void GameManager::ProcessHomeTeamManagementPlayerSelectonCustomToggles(host::Node& row) {
    if (teamManagement) teamManagement->ProcessHomeTeamManagementPlayerSelectonCustomToggles(row);
}
void GameManager::ProcessAwayTeamManagementPlayerSelectonCustomToggles(host::Node& row) {
    if (teamManagement) teamManagement->ProcessAwayTeamManagementPlayerSelectonCustomToggles(row);
}
// Takes no rows, so the screen must already know which two players are meant when this is called.
void GameManager::SwapHomeTeamPlayersInTeamManagementUI() {
    if (teamManagement) teamManagement->SwapHomeTeamPlayersInTeamManagementUI();
}
void GameManager::SwapAwayTeamPlayersInTeamManagementUI() {
    if (teamManagement) teamManagement->SwapAwayTeamPlayersInTeamManagementUI();
}
void GameManager::ResetHomeSideSquadManagementUI() {
    if (teamManagement) teamManagement->ResetHomeSideSquadManagementUI();
}
void GameManager::ResetAwaySideSquadManagementUI() {
    if (teamManagement) teamManagement->ResetAwaySideSquadManagementUI();
}

// Needs no screen object: the work is done on the list that is passed in, with the players named
// by id and not by position. The list is taken by reference, so the caller's own line-up is the
// one that changes.
void GameManager::SwapFirstElevenPlayers(std::vector<Entities::Player*>& players, int playerOneID, int playerTwoID) {
    TeamManagementScreen::SwapFirstElevenPlayers(players, playerOneID, playerTwoID);
}

void GameManager::SwapFirstElevelPlayerWithExtraPlayerData(std::vector<Entities::Player*>& players, int playerID,
                                                           std::vector<DataManager::Player>& substitutes,
                                                           int substituteIndex, DataManager::Player tempPlayer) {
    // tempPlayer arrived by value, so moving it on spares a second copy and leaves the caller's
    // record alone.
    TeamManagementScreen::SwapFirstElevelPlayerWithExtraPlayerData(players, playerID, substitutes, substituteIndex,
                                                                   std::move(tempPlayer));
}

// Works on two lists of records and addresses the players by index, while SwapFirstElevenPlayers
// goes by id. The indexes are passed on as given.
void GameManager::SwapPlayers(std::vector<DataManager::Player>& toArray, int toIndex,
                              std::vector<DataManager::Player>& fromArray, int fromIndex,
                              DataManager::Player tempPlayer) {
    TeamManagementScreen::SwapPlayers(toArray, toIndex, fromArray, fromIndex, std::move(tempPlayer));
}

// Null when there is no screen, so callers of these four must test the node they get.
host::Node* GameManager::HomeTeamFirstPlayer() const {
    return teamManagement ? teamManagement->HomeTeamFirstPlayer() : nullptr;
}
host::Node* GameManager::HomeTeamSecondPlayer() const {
    return teamManagement ? teamManagement->HomeTeamSecondPlayer() : nullptr;
}
host::Node* GameManager::AwayTeamFirstPlayer() const {
    return teamManagement ? teamManagement->AwayTeamFirstPlayer() : nullptr;
}
host::Node* GameManager::AwayTeamSecondPlayer() const {
    return teamManagement ? teamManagement->AwayTeamSecondPlayer() : nullptr;
}

void GameManager::SetRules(const std::string& onOrOff) {
    // Only the exact words count: "on" gives true, "off" gives false, and anything else, such as
    // "On" or an empty text, leaves the choice as it was.
    if (onOrOff == "on" || onOrOff == "off") SetRulesOn(onOrOff == "on");
}

// Without a preferences store the rules are on. The test comes first so that a null pointer is
// never followed.
bool GameManager::RulesOn() const { return !preferences || RulesChoice::RulesOn(*preferences); }

void GameManager::SetRulesOn(bool on) {
    // With nowhere to keep the choice it is dropped, and RulesOn goes on answering true.
    if (!preferences) return;
    // Comes before Save, so that RulesOn already gives the new answer if the write fails.
    RulesChoice::SetRulesOn(*preferences, on);
    // A store that cannot be written keeps the choice for this run.
    try {
        // Only a StorageError is swallowed; any other exception goes on to the caller.
        preferences->Save();
    } catch (const host::storage::StorageError&) {
    }
}

}  // namespace Managers
