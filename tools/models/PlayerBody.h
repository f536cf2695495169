#pragma once
// The footballer's meshes at rest, skinned to his skeleton: the bare skin and every part the game
// switches on and off (two shirts, shorts, three sock lengths, boots, gloves, two hair styles).

#include <string>
#include <vector>

#include "GltfBuilder.h"

namespace Models::PlayerBody {

struct BodyMesh {
    std::string name;      // the name the game switches the part by
    std::string material;  // the name the game binds its texture by
    Primitive primitive;   // its material index is set by whoever adds it to a model
};

std::vector<BodyMesh> Meshes();

// The texture place that the head's face square leaves plain: everything of the skin but the
// face samples it.
constexpr float kPlainSkinU = 0.03f;
constexpr float kPlainSkinV = 0.03f;

}  // namespace Models::PlayerBody
