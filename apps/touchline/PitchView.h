#pragma once
// The match drawn as text: a top-down pitch with both teams and the ball, the score, the clock
// and the latest ticker lines, coloured with ANSI escapes.

#include <string>
#include <vector>

namespace Entities {
class Stadium;
}

namespace Touchline {

struct PitchViewSize {
    int columns = 79;  // along the pitch's length
    int rows = 25;     // across it
};

// One picture of the match; `headline` goes above the pitch and `ticker` below it.
std::string DrawPitch(const Entities::Stadium& stadium, const std::string& headline,
                      const std::vector<std::string>& ticker, PitchViewSize size = {});

}  // namespace Touchline
