#pragma once
// The match drawn as text from what the screen would show: a top-down pitch with its lines, the
// footballers in their shirt colours and the ball, under the score bar's texts, with the latest
// ticker lines below. It reads only the draw list.

#include <string>
#include <vector>

namespace host::render {
struct DrawList;
}

namespace Touchline {

struct PitchViewSize {
    int columns = 79;  // along the pitch's length
    int rows = 25;     // across it
};

// True when the draw list holds a pitch to draw.
bool ShowsPitch(const host::render::DrawList& list);
// One picture of the match, or just the ticker when the list shows no pitch.
std::string DrawPitch(const host::render::DrawList& list, const std::vector<std::string>& ticker,
                      PitchViewSize size = {});

}  // namespace Touchline
