#pragma once
// The pause menu's team-management screen: each team's half lists the first eleven and the
// substitutes (name, energy, rating, number, position), the formation and the tactics; a user
// picks two rows of his side and swaps them, or picks another formation or tactic. The game
// manager's operations of the same names, which the panels bind, come here.

#include <vector>

#include "common/LeagueRecords.h"
#include "host/Component.h"

namespace host {
class Node;
}

namespace Entities {
class Player;
class Stadium;
class Team;
}  // namespace Entities

namespace Managers {
struct TeamTeamManagementInfo;
}

class TeamManagementScreen : public host::Component {
public:
    // Fills one team's half of the screen: its rows, its formation and its tactics.
    static void LoadGamePausedTeammanagementUI(Managers::TeamTeamManagementInfo& teamUI, Entities::Team& team);
    // Both halves, the away team's first, each side's selection emptied first.
    void Load(Entities::Stadium& stadium);

    void ChangeHomeTeamFormation(host::Node& toggle);
    void ChangeAwayTeamFormation(host::Node& toggle);
    void ChangeHomeTeamAttackTactics(host::Node& toggle);
    void ChangeAwayTeamAttackTactics(host::Node& toggle);
    void ChangeHomeTeamDefenceTactics(host::Node& toggle);
    void ChangeAwayTeamDefenceTactics(host::Node& toggle);
    void ProcessHomeTeamManagementPlayerSelectonCustomToggles(host::Node& row);
    void ProcessAwayTeamManagementPlayerSelectonCustomToggles(host::Node& row);
    void SwapHomeTeamPlayersInTeamManagementUI();
    void SwapAwayTeamPlayersInTeamManagementUI();
    // Empty both selections of a side and hide its swap button.
    void ResetHomeSideSquadManagementUI();
    void ResetAwaySideSquadManagementUI();

    // The swaps the screen makes. A request that names nobody changes nothing.
    static void SwapFirstElevenPlayers(std::vector<Entities::Player*>& players, int playerOneID, int playerTwoID);
    static void SwapFirstElevelPlayerWithExtraPlayerData(std::vector<Entities::Player*>& players, int playerID,
                                                         std::vector<Managers::League::Player>& substitutes,
                                                         int substituteIndex, Managers::League::Player tempPlayer);
    static void SwapPlayers(std::vector<Managers::League::Player>& toArray, int toIndex,
                            std::vector<Managers::League::Player>& fromArray, int fromIndex,
                            Managers::League::Player tempPlayer);

    // The rows selected on each side, or null.
    host::Node* HomeTeamFirstPlayer() const { return homeTeamFirstPlayer; }
    host::Node* HomeTeamSecondPlayer() const { return homeTeamSecondPlayer; }
    host::Node* AwayTeamFirstPlayer() const { return awayTeamFirstPlayer; }
    host::Node* AwayTeamSecondPlayer() const { return awayTeamSecondPlayer; }

private:
    // Each operation of a pair above, for the home half or the away one.
    void ChangeFormation(bool home, host::Node& toggle);
    void ChangeTactic(bool home, bool attack, host::Node& toggle);
    void Select(bool home, host::Node& row);
    void Reset(bool home);
    void Swap(bool home);
    void ChangeTeamFormation(Entities::Team& team, Managers::TeamTeamManagementInfo& ui, host::Node& toggle);
    void SelectRow(host::Node*& first, host::Node*& second, const Managers::TeamTeamManagementInfo& ui,
                   host::Node& row);
    void SwapSelected(Entities::Team& team, host::Node* first, host::Node* second);

    host::Node* homeTeamFirstPlayer = nullptr;
    host::Node* homeTeamSecondPlayer = nullptr;
    host::Node* awayTeamFirstPlayer = nullptr;
    host::Node* awayTeamSecondPlayer = nullptr;
};
