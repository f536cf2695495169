/*
 * Brings the player to a halt, steering off and velocity zero.
 */
#include "player/states/Celebrate.h"

namespace States::Player {

void Celebrate::Enter() {
    StopSteering();
    Stand();
}

}  // namespace States::Player
