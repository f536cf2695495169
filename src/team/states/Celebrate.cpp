/*
 * Entering this state puts every player into the player-level Celebrate state.
 */
#include "team/states/Celebrate.h"

#include "player/states/Celebrate.h"

namespace States::Team {

void Celebrate::Enter() { OrderEveryPlayer<States::Player::Celebrate>(); }

}  // namespace States::Team
