#pragma once
// Models read from glTF 2.0 files (.glb or .gltf, through tinygltf): meshes by name with their
// materials, a skeleton and its clips. Everything is brought into the game's world as it is read:
// glTF is right-handed with +X on a model's left, the game's world has +x on the right of a figure
// facing +z, so x is mirrored. The triangles keep their order: seen through the game's camera,
// which shows that left-handed world, a file's counter-clockwise fronts stay counter-clockwise.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/Math.h"

namespace host::resources {

class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AlphaMode { opaque, mask, blend };

struct MaterialInfo {
    std::string name;
    std::array<float, 4> baseColour{1.0f, 1.0f, 1.0f, 1.0f};  // linear
    std::array<float, 3> emissive{0.0f, 0.0f, 0.0f};
    float metallic = 0.0f;
    float roughness = 0.8f;
    bool doubleSided = false;
    AlphaMode alphaMode = AlphaMode::opaque;
    float alphaCutoff = 0.5f;
    // An image the file carries for the base colour (RGBA8, sRGB, top row first), if any.
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<std::uint8_t> image;
};

struct MeshPrimitive {
    std::vector<float> positions;  // x, y, z a vertex
    std::vector<float> normals;
    std::vector<float> uvs;             // u, v
    std::vector<float> uvs1;            // a second set, when the file has one
    std::vector<std::uint16_t> joints;  // four a vertex, when skinned
    std::vector<float> weights;
    std::vector<std::uint32_t> indices;  // three a triangle
    int material = -1;                   // into the model's materials
    std::size_t VertexCount() const { return positions.size() / 3; }
};

struct MeshData {
    std::string name;
    std::vector<MeshPrimitive> primitives;
    bool skinned = false;
};

struct Joint {
    std::string name;
    int parent = -1;   // an earlier joint, or -1 for a root
    Vec3 translation;  // the rest pose, relative to the parent
    Quat rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Mat4 inverseBind;
};

struct Skeleton {
    std::vector<Joint> joints;  // parents before children
    int Find(const std::string& name) const;
};

struct ClipChannel {
    enum class Path { translation, rotation, scale };
    int joint = -1;
    Path path = Path::rotation;
    std::vector<float> times;
    std::vector<float> values;  // 3 or 4 a key
};

// NOLINTNEXTLINE(bugprone-exception-escape): json's move is noexcept, which the check cannot see.
struct Clip {
    std::string name;
    float duration = 0.0f;
    std::vector<ClipChannel> channels;
    nlohmann::json extras;  // what the file says of the clip for the game
};

// NOLINTNEXTLINE(bugprone-exception-escape): as Clip's.
struct ModelData {
    std::vector<MaterialInfo> materials;
    std::vector<MeshData> meshes;
    Skeleton skeleton;  // empty when the file has no skin
    std::vector<Clip> clips;
    nlohmann::json extras;

    const MeshData* FindMesh(const std::string& name) const;
    const Clip* FindClip(const std::string& name) const;
};

// ModelError naming the file and the reason when it cannot be read. A model file is trusted no
// more than any other outside input: its size, its pictures, every index and extent in it and its
// nesting are checked, and the buffers it names are read only from its own folder.
ModelData LoadModel(const std::string& path);
// The same from bytes already read (`path` names them in messages); the buffers it names are read
// from `folder`, or from nowhere when it is empty.
ModelData ReadModel(const std::string& path, const std::vector<unsigned char>& bytes, const std::string& folder);
// A model file's data, shared by every reader of the same path in the process.
std::shared_ptr<const ModelData> SharedModel(const std::string& path);

}  // namespace host::resources
