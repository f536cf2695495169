/*
 * Freezes the scene by setting its time scale to zero on entry, and restores normal speed on exit.
 */
#include "match/states/GamePaused.h"

namespace States::Stadium {

void GamePaused::Enter() {
    Entities::Stadium& stadium = Owner();
    stadium.EnterPhase(Entities::MatchPhase::paused);
    stadium.GetScene().SetTimeScale(0.0f);
}

void GamePaused::Exit() { Owner().GetScene().SetTimeScale(1.0f); }

}  // namespace States::Stadium
