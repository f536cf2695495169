#pragma once
// What the menus would choose before a match, for the tests that set a situation up on a match
// built without them (defined with the match fixture).

namespace Managers {
class GameManager;
}

// Publishes the manager without its menus and chooses a match between two teams of the first
// competition: user one at home, user two away, halves of one minute.
void ChooseMatch(Managers::GameManager& manager, int homeTeam, int awayTeam);
