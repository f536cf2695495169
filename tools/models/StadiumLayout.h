#pragma once
// Where the stadium's parts stand, worked out from the pitch the game plays on, so that the art
// always matches the physics: the grass ends at the walls that keep the ball in, and the stands
// begin there.

#include "content/MatchTemplates.h"

namespace Models {

struct StadiumLayout {
    float halfWidth = 34.0f;   // touch lines at x = +-halfWidth
    float halfLength = 52.5f;  // goal lines at z = +-halfLength
    // The pitch-facing sides of the advertising boards, and how far each row of boards stops
    // short of the corner where the rows would meet.
    float boardX = 39.0f;
    float boardZ = 58.5f;
    float boardCornerGap = 3.0f;
    float boardHeight = 0.9f;
    float boardThickness = 0.1f;
    // The front of the stands (the foot of their front wall) and the radius of its corners.
    float standX = 46.0f;
    float standZ = 64.5f;
    float cornerRadius = 8.0f;
    float walkwayWidth = 2.5f;
    // Where the match camera can go: the near stand (+x) must stay out of its view of the pitch.
    float cameraMaxX = 54.0f;
    float cameraHeight = 15.0f;
};

StadiumLayout MakeStadiumLayout(const Content::PitchLayout& pitch);

}  // namespace Models
