#include "StadiumLayout.h"

#include <algorithm>

namespace Models {

namespace {

// Grass left between the lines and the boards, as at most grounds.
constexpr float kGrassBehindTouchLine = 5.0f;
constexpr float kGrassBehindGoalLine = 6.0f;

}  // namespace

StadiumLayout MakeStadiumLayout(const Content::PitchLayout& pitch) {
    StadiumLayout s;
    s.halfWidth = pitch.size.halfWidth;
    s.halfLength = pitch.size.halfLength;
    s.boardX = s.halfWidth + kGrassBehindTouchLine;
    s.boardZ = s.halfLength + kGrassBehindGoalLine;
    // The walls that keep the ball in stand at the edge of the ground; a ground too narrow for
    // boards and a walkway pushes the stands back rather than through the boards.
    const float walkway = s.boardThickness + s.walkwayWidth;
    s.standX = std::max(s.halfWidth + pitch.groundMargin, s.boardX + walkway);
    s.standZ = std::max(s.halfLength + pitch.groundMargin, s.boardZ + walkway);
    s.cameraMaxX = pitch.cameraMaxX;
    s.cameraHeight = pitch.cameraHeight;
    return s;
}

}  // namespace Models
