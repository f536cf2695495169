#pragma once
// A small way to build glTF 2.0 models in code: meshes made of primitives with their vertex
// attributes, materials, nodes, skins and animations, written as one binary .glb file. The
// models the game ships are made with it; an artist's file from any tool loads the same way.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/resources/TinyGltf.h"

namespace Models {

struct Vertex {
    std::array<float, 3> position{};
    std::array<float, 3> normal{0.0f, 1.0f, 0.0f};
    std::array<float, 2> uv{};
};

// One draw of a mesh: triangles over vertices, in one material.
struct Primitive {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    int material = -1;
    // Optional, one per vertex when present.
    std::vector<std::array<float, 2>> uv1;
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<std::array<float, 4>> weights;
};

struct MaterialLook {
    std::string name;
    std::array<float, 4> baseColour{1.0f, 1.0f, 1.0f, 1.0f};  // linear
    float metallic = 0.0f;
    float roughness = 0.8f;
    bool doubleSided = false;
    std::string alphaMode = "OPAQUE";  // "OPAQUE", "MASK" or "BLEND"
    float alphaCutoff = 0.5f;
    std::array<float, 3> emissive{0.0f, 0.0f, 0.0f};  // linear; lamps and markers glow
};

// A keyframed property of one node: times in seconds, values as 3 (translation, scale) or 4
// (rotation, x y z w) floats per key.
struct Channel {
    int node = -1;
    std::string path;  // "translation", "rotation" or "scale"
    std::vector<float> times;
    std::vector<float> values;
};

class GltfBuilder {
public:
    GltfBuilder();

    int AddMaterial(const MaterialLook& look);
    // A mesh of the given name; returns its index.
    int AddMesh(const std::string& name, const std::vector<Primitive>& primitives);
    // A node; returns its index. A node without a parent is a root of the scene.
    int AddNode(const std::string& name, int parent = -1, std::array<float, 3> translation = {},
                std::array<float, 4> rotation = {0.0f, 0.0f, 0.0f, 1.0f}, int mesh = -1);
    // A skin over the joint nodes, with each joint's inverse bind matrix (column-major).
    int AddSkin(const std::string& name, const std::vector<int>& joints,
                const std::vector<std::array<float, 16>>& inverseBindMatrices, int skeletonRoot = -1);
    void SetNodeSkin(int node, int skin);
    int AddAnimation(const std::string& name, const std::vector<Channel>& channels);
    // Free-form data an asset carries for the game (e.g. the stride length of a run).
    void SetExtras(const std::string& json);
    void SetAnimationExtras(int animation, const std::string& json);

    tinygltf::Model& Model() { return model_; }
    // The model as the bytes of a .glb file; the same model always gives the same bytes.
    std::string Glb() const;

private:
    int AddView(const void* data, std::size_t bytes, int target);
    int AddAccessor(const void* data, std::size_t count, int componentType, int type, int target,
                    bool withBounds = false, bool normalized = false);

    tinygltf::Model model_;
};

// A generator of model files: writes each file it makes into `directory` under its own name, or
// returns the bytes by name when `directory` is empty.
struct ModelFile {
    std::string name;  // e.g. "stadium.glb"
    std::string bytes;
};
using Generator = std::vector<ModelFile> (*)();

// Registers a generator under a name, from a static object in the generator's own file.
struct GeneratorRegistration {
    GeneratorRegistration(const char* name, Generator generator);
};
const std::vector<std::pair<std::string, Generator>>& Generators();

}  // namespace Models
