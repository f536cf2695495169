#pragma once
// The stands: a closed bowl of two tiers under a roof, swept round the pitch from its four
// sides' cross-sections, which blend into each other through the corners; and the floodlight
// pylons behind the corners.

#include <vector>

#include "GltfBuilder.h"
#include "StadiumLayout.h"

namespace Models {

struct BowlMaterials {
    int concrete = -1;
    int crowd = -1;
    int glass = -1;
    int roof = -1;
    int steel = -1;
    int floodlight = -1;
};

// One primitive per material, in world position (the bowl is placed at the origin).
std::vector<Primitive> BuildStands(const StadiumLayout& layout, const BowlMaterials& materials);

}  // namespace Models
