#pragma once
// What the page tells its tests about the game, as small JSON documents: where the game is (its
// menu state, the match's clock, score, ball and the player the person steers), the input
// layer's stick and buttons, the settings in force and how the frames go; and where a control of
// the interface lies on the page, so that a test can touch it as a person would.

#include <string>
#include <string_view>

namespace Touchline::Web {

class WebGame;

std::string StateJson(WebGame& game);
// {"shown": bool, "reachable": bool, "x", "y", "width", "height"} in CSS pixels of the page for the
// control at `path` ("StartMenu/Play"), or {"shown": false} when there is none.
std::string WhereJson(WebGame& game, std::string_view path);

}  // namespace Touchline::Web
