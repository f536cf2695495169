// The footballer: one skinned body with every part the game switches on and off, and every clip
// of his motion, written as player.glb.

#include <nlohmann/json.hpp>

#include "GltfBuilder.h"
#include "PlayerBody.h"
#include "PlayerClip.h"
#include "PlayerClips.h"
#include "PlayerSkeleton.h"

namespace Models {

namespace {

using PlayerSkeleton::Joint;
using PlayerSkeleton::kJointCount;

struct Look {
    const char* name;
    float roughness;
    bool doubleSided;
};

// The game paints every part's texture itself, so the colours here are white and only the way
// the surfaces take light differs. Hair is seen from inside where it hangs open.
constexpr Look kLooks[] = {
    {"Skin", 0.6f, false},   {"Kit", 0.85f, false},   {"Socks", 0.9f, false},
    {"Boots", 0.45f, false}, {"Gloves", 0.8f, false}, {"Hair", 0.95f, true},
};

std::vector<int> AddSkeleton(GltfBuilder& builder) {
    std::vector<int> nodes(kJointCount, -1);
    for (int j = 0; j < kJointCount; ++j) {
        const auto joint = static_cast<Joint>(j);
        const PlayerMath::Vec3 offset = PlayerSkeleton::RestOffset(joint);
        const int parent =
            joint == PlayerSkeleton::Root ? -1 : nodes[static_cast<std::size_t>(PlayerSkeleton::Parent(joint))];
        nodes[static_cast<std::size_t>(j)] =
            builder.AddNode(PlayerSkeleton::Name(joint), parent, {offset.x, offset.y, offset.z});
    }
    return nodes;
}

int AddSkin(GltfBuilder& builder, const std::vector<int>& nodes) {
    std::vector<std::array<float, 16>> inverseBind;
    for (int j = 0; j < kJointCount; ++j) {
        const PlayerMath::Vec3 p = PlayerSkeleton::RestPosition(static_cast<Joint>(j));
        inverseBind.push_back({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p.x, -p.y, -p.z, 1});
    }
    return builder.AddSkin("Footballer", nodes, inverseBind, nodes[PlayerSkeleton::Root]);
}

// The body is laid out with v running up the texture; glTF's v runs down from the image's top row,
// so it is written the other way up (and the number's square with it).
void FlipV(Primitive& p) {
    for (Vertex& v : p.vertices) v.uv[1] = 1.0f - v.uv[1];
    for (auto& uv : p.uv1) {
        if (uv[1] >= 0.0f) uv[1] = 1.0f - uv[1];
    }
}

void AddMeshes(GltfBuilder& builder, int skin) {
    std::vector<std::pair<std::string, int>> materials;
    for (const Look& look : kLooks) {
        MaterialLook m;
        m.name = look.name;
        m.roughness = look.roughness;
        m.doubleSided = look.doubleSided;
        materials.emplace_back(look.name, builder.AddMaterial(m));
    }
    for (PlayerBody::BodyMesh& mesh : PlayerBody::Meshes()) {
        for (const auto& [name, index] : materials) {
            if (name == mesh.material) mesh.primitive.material = index;
        }
        FlipV(mesh.primitive);
        const int node = builder.AddNode(mesh.name, -1, {}, {0, 0, 0, 1}, builder.AddMesh(mesh.name, {mesh.primitive}));
        builder.SetNodeSkin(node, skin);
    }
}

void AddClips(GltfBuilder& builder, const std::vector<int>& nodes) {
    for (const PlayerClip::Clip& clip : PlayerClips::All()) {
        const int animation = builder.AddAnimation(clip.name, PlayerClip::Channels(clip, nodes));
        if (!clip.extras.is_null()) builder.SetAnimationExtras(animation, clip.extras.dump());
    }
}

std::vector<ModelFile> MakePlayer() {
    GltfBuilder builder;
    const std::vector<int> nodes = AddSkeleton(builder);
    AddMeshes(builder, AddSkin(builder, nodes));
    AddClips(builder, nodes);
    const nlohmann::json extras = {
        {"plainSkinUv",
         {PlayerClip::Rounded(PlayerBody::kPlainSkinU), PlayerClip::Rounded(1.0f - PlayerBody::kPlainSkinV)}},
    };
    builder.SetExtras(extras.dump());
    return {{"player.glb", builder.Glb()}};
}

const GeneratorRegistration kRegistration("player", MakePlayer);

}  // namespace

}  // namespace Models
