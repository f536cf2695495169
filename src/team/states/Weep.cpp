/*
 * Entering this state puts every player of the team into Player::Weep.
 */
#include "team/states/Weep.h"

#include "player/states/Weep.h"

namespace States::Team {

void Weep::Enter() { OrderEveryPlayer<States::Player::Weep>(); }

}  // namespace States::Team
