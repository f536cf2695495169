#pragma once
// The match as the screens and the report put it in words and numbers.

#include <string>

namespace Entities {
class ShootOutTally;
class Stadium;
}  // namespace Entities

namespace host::ui {
class Button;
}

namespace MatchTexts {

// The clock as the game-on bar shows it (seconds zero-filled) and as the pause menu does.
std::string PaddedClock(int minutes, int seconds);
std::string PlainClock(int minutes, int seconds);
// "2-1", home first.
std::string Score(const Entities::Stadium& stadium);
// The share of the clock's possession steps each side had: the away side's whole percent, the
// home side the rest. With no step counted yet the away side shows 0.
int AwayPossessionPercent(int awaySteps, int homeSteps);
// How the match was decided, as the full-time screen and the match report put it: "" in normal
// time, "after extra time", or "<winner> won 4-3 on penalties".
std::string ResultNote(const Entities::Stadium& stadium);
// The "Penalties 4-3" of the game-on bar, home first.
std::string ShootOutScoreText(const Entities::ShootOutTally& tally);
// A button's caption is the text of its child named "Text".
void SetCaption(host::ui::Button* button, const std::string& caption);

}  // namespace MatchTexts
