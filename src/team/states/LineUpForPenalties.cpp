/*
 * Clears the controlling, receiving and supporting player, then puts each player on his place in a
 * line along x and sets him idle. The same placing serves a single player sent back later.
 */
#include "team/states/LineUpForPenalties.h"

#include "player/states/Idle.h"

namespace States::Team {

namespace {

constexpr float kSpacing = 1.6f;      // between two players of the line
constexpr float kFromHalfway = 1.5f;  // each side's line from the halfway line

}  // namespace

host::Vec3 PenaltyWaitingSpot(const Entities::Team& team, std::size_t index) {
    const float side = team.Side() == Others::Enums::Side::home ? -1.0f : 1.0f;
    // Slot 5 stands at x = 0; slots 0 and 10 are at -8 and 8.
    const float x = (static_cast<float>(index) - 5.0f) * kSpacing;
    return {x, 0.0f, side * kFromHalfway};
}

void ReturnToWaitingSpot(Entities::Player& player) {
    const Entities::Team& team = Checked(player.Team());
    const auto& players = team.Players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The slot number is found by address; a player missing from the list keeps his place and
        // is still set idle.
        if (players[i] != &player) continue;
        const host::Vec3 spot = PenaltyWaitingSpot(team, i);
        player.SetPosition(spot);
        player.SetHomePosition(spot);
    }
    player.ChangeState<States::Player::Idle>();
}

void LineUpForPenalties::Enter() {
    Entities::Team& team = Owner();
    team.SetControllingPlayer(nullptr);
    team.SetReceivingPlayer(nullptr);
    team.SetSupportingPlayer(nullptr);
    for (Entities::Player* p : team.Players()) ReturnToWaitingSpot(*p);
}

}  // namespace States::Team
