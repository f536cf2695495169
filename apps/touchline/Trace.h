#pragma once
// Lines that tell a script writer, a test or a curious developer where the game is.

#include <string>

namespace Content {
class Game;
}
namespace Entities {
class Stadium;
}

namespace Touchline {

// The match being played, or null (in the menus, or while the last one is torn down).
const Entities::Stadium* CurrentMatch();
// The game's time as the lines print it.
std::string Seconds(double time);
// The clock and status, the ball, each user's player with the stick push that would take him
// straight at the goal he attacks, and who has the ball; in the menus, the screen.
std::string TraceLine(Content::Game& game);

}  // namespace Touchline
