#pragma once
// One goal in its own frame: the goal line along x centred on the origin, the mouth facing +z,
// the net behind at -z. Its shape is the one the physics gives the goal: round posts and bar, and
// a net hung as a box from the bar to the goal's depth.

#include <vector>

#include "GltfBuilder.h"
#include "content/MatchTemplates.h"

namespace Models {

// Posts, crossbar and the frame that holds the net out at the back.
Primitive GoalFrame(const Content::PitchLayout& pitch, int material);
// Roof, back and sides of the net, sagging a little between the bars.
Primitive GoalNet(const Content::PitchLayout& pitch, int material);

}  // namespace Models
