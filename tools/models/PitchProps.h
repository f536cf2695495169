#pragma once
// The small things the match scene places on and around the pitch: the grass square, the ring
// of advertising boards, the corner flag, the ball, the markers of the user's player
// and the referee's card.

#include <vector>

#include "GltfBuilder.h"
#include "StadiumLayout.h"

namespace Models {

// A unit square at y = 0 facing up, UV (0, 0) at its -x -z corner; the scene scales it.
Primitive PitchSquare(int grass);
// Boards on all four sides, in world position: {pitch-facing sides, the rest}.
std::vector<Primitive> AdBoards(const StadiumLayout& layout, int faces, int backs);
// A pole standing at the origin with its flag at the top: {pole, flag}.
std::vector<Primitive> CornerFlag(int pole, int flag);
Primitive Ball(float radius, int material);
// Flat on the ground, pointing +z.
Primitive DirectionArrow(int material);
// A faceted diamond pointing down at the origin.
Primitive UserControlledIcon(int material);
// The referee's card, upright about the origin; the scene tints it yellow or red.
Primitive RefereeCard(int material);

}  // namespace Models
