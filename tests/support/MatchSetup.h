#pragma once
// What the menus would choose before a match, for tests and benchmarks that build one without them.

namespace Managers {
class GameManager;
}

// Publishes the manager without its menus and chooses a match between two teams of the first
// competition: user one at home, user two away, halves of one minute.
void ChooseMatch(Managers::GameManager& manager, int homeTeam, int awayTeam);
