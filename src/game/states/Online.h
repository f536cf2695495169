#pragma once
// The online screens: the choice of hosting, joining or watching a match, the host's room code
// while he waits for the other player, and the room code a guest or a watcher types (the keyboard)
// or taps (the letter pad). They go through the platform's lobby (play/OnlineLobby); where the game
// has none the main menu offers no "Online".

#include <string>

#include "game/states/MenuState.h"

namespace host::ui {
class ActionRegistry;
}

namespace Touchline {
class OnlineLobby;
}

namespace States::GameManager {

// Where the online menu leads once the person has chosen his team and kit on the usual screens:
// hosting a room, or joining one with its code. Watching chooses nothing.
enum class OnlineWay { none, host, join };

class OnlineMenu : public MenuState<OnlineMenu> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.OnlineMenu";
    void Enter() override;
    void Exit() override;

    // On to the team screen for his side in the room (the host's home, the guest's away).
    void ChooseTeamsFor(OnlineWay way);
    OnlineWay Way() const { return way_; }
    void Forget() { way_ = OnlineWay::none; }

private:
    OnlineWay way_ = OnlineWay::none;
};

// Where the team and kit screens lead while the person is on his way into a room: on from the
// kits to hosting or to the code, and back from the teams to the online menu; false (nothing
// done) when he is not.
bool OnFromOnlineKits(Managers::GameManager& manager);
bool BackFromOnlineTeams(Managers::GameManager& manager);
// The team and kit screens' headers count the steps of the way the person is on: online there is
// no side to choose and the room's code comes last, so `panel` shows its "OnlineStep" instead of
// the header's own "Step" then.
void ShowStepsOfTheWay(const Managers::GameManager& manager, host::Node* panel);

// Hosts a new room on entry and leaves it on the way back.
class OnlineHost : public MenuState<OnlineHost> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.OnlineHost";
    void Enter() override;
    void Execute() override;
    void Exit() override;
};

// The room code's entry, for the other player or a watcher.
class OnlineCodeEntry {
public:
    // A letter ("A" to "Z") or "Backspace".
    void Type(const std::string& key);
    // Joins the room the code names; a code that is not six letters says so.
    void Submit();

protected:
    void EnterScreen(bool watch);
    void ExecuteScreen(host::Scene& scene);
    void ExitScreen();

private:
    void Refresh();

    bool watch_ = false;
    bool joined_ = false;
    std::string code_;
    std::string message_;
};

class OnlineJoin : public MenuState<OnlineJoin>, public OnlineCodeEntry {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.OnlineJoin";
    void Enter() override { EnterScreen(false); }
    void Execute() override { ExecuteScreen(Owner().GetScene()); }
    void Exit() override { ExitScreen(); }
};

class OnlineWatch : public MenuState<OnlineWatch>, public OnlineCodeEntry {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.OnlineWatch";
    void Enter() override { EnterScreen(true); }
    void Execute() override { ExecuteScreen(Owner().GetScene()); }
    void Exit() override { ExitScreen(); }
};

// Adds the online screens' states to the game manager's machine.
void AddOnlineStates(Managers::GameManager& manager);
// Registers the operations the online screens' panels bind.
void RegisterOnlineActions(Managers::GameManager& manager, host::ui::ActionRegistry& actions);

}  // namespace States::GameManager
