/*
 * Halts the player on entry and leaves them standing still.
 */
#include "player/states/Weep.h"

namespace States::Player {

void Weep::Enter() {
    StopSteering();
    Stand();
}

}  // namespace States::Player
