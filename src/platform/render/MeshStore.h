#pragma once
// The meshes of the model files, uploaded once and kept, by name: each a list of primitives with
// its vertex and index buffers and its material.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/resources/Model.h"

namespace platform::render {

struct GpuPrimitive {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    bool wideIndices = false;  // 32-bit indices
    bool skinned = false;
    bool secondUvs = false;
    host::resources::MaterialInfo material;
    std::size_t id = 0;  // unique in the store, for batching
};

struct GpuMesh {
    std::string name;
    std::vector<GpuPrimitive> primitives;
    // A sphere round every vertex, in the mesh's own space (a skinned mesh's in its rest pose).
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
};

// Vertex attribute locations every mesh shader uses.
enum Attribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kUv1 = 3,
    kJoints = 4,
    kWeights = 5,
    kInstanceMatrix = 6,  // 6, 7, 8, 9
    kInstanceColour = 10,
    kInstanceExtra = 11,
};

class MeshStore {
public:
    MeshStore() = default;
    ~MeshStore();
    MeshStore(const MeshStore&) = delete;
    MeshStore& operator=(const MeshStore&) = delete;

    // Uploads every mesh of the file; a name already known keeps its first mesh.
    void Add(const host::resources::ModelData& model);
    const GpuMesh* Find(std::string_view name) const;
    std::size_t PrimitiveCount() const { return nextId_; }

private:
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    std::size_t nextId_ = 0;
};

}  // namespace platform::render
