#pragma once
// What the match reads of the game manager's configuration, each time it needs it: the tuning of
// the match AI, the AI tick interval of a difficulty and the player template. One place for each,
// so that the teams, players and match states need nothing else of the game manager.

#include "common/Enums.h"
#include "common/MatchParameters.h"

namespace host {
class Template;
}

namespace Managers::Configuration {

// The game manager's tuning record, read in place.
const MatchParameters& Tuning();
// Seconds between two periodic AI ticks at this difficulty.
float AiTickInterval(Others::Enums::Difficulty difficulty);
// The template a team makes its players from.
host::Template* PlayerTemplate();

}  // namespace Managers::Configuration
