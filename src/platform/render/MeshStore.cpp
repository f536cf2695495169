/*
 * Turns model meshes into GL buffers that are kept by mesh name for as long as the store lives.
 * For a name not yet held, Add has Upload pack each primitive into one vertex buffer, then gives
 * it an id and grows a box over its positions, from which the mesh's bounding sphere comes. Find
 * then hands out pointers into the map. Uploading and destroying both call GL directly, so the
 * context that owns the buffers must be current for each.
 */
#include "platform/render/MeshStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gl/Gles.h"

namespace platform::render {
namespace {

// Interleaved: position, normal, uv, second uv (when present), joints and weights (when skinned).
GpuPrimitive Upload(const host::resources::MeshPrimitive& p, const host::resources::ModelData& model) {
    GpuPrimitive g;
    g.skinned = !p.joints.empty();
    g.secondUvs = !p.uvs1.empty();
    const std::size_t n = p.VertexCount();
    // Position, normal and uv make 8 floats, so a plain vertex takes 32 bytes; with second uvs and
    // skinning it is 14 floats plus 8 bytes of joints, 64 in all.
    const std::size_t floats = 8 + (g.secondUvs ? 2 : 0) + (g.skinned ? 4 : 0);
    const std::size_t stride = floats * 4 + (g.skinned ? 8 : 0);
    std::vector<unsigned char> data(n * stride);
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char* v = data.data() + i * stride;
        std::size_t at = 0;
        const auto put = [&](const float* src, std::size_t count) {
            std::memcpy(v + at, src, count * 4);
            at += count * 4;
        };
        put(&p.positions[i * 3], 3);
        put(&p.normals[i * 3], 3);
        put(&p.uvs[i * 2], 2);
        if (g.secondUvs) put(&p.uvs1[i * 2], 2);
        if (g.skinned) {
            std::memcpy(v + at, &p.joints[i * 4], 8);
            at += 8;
            put(&p.weights[i * 4], 4);
        }
    }
    glGenVertexArrays(1, &g.vertexArray);
    glBindVertexArray(g.vertexArray);
    glGenBuffers(1, &g.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
    const auto stride_i = static_cast<GLsizei>(stride);
    // The offsets must advance in the same order and by the same sizes as the packing loop above.
    std::size_t offset = 0;
    const auto floatAttribute = [&](unsigned location, int count) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride_i, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(count) * 4;
    };
    floatAttribute(kPosition, 3);
    floatAttribute(kNormal, 3);
    floatAttribute(kUv, 2);
    if (g.secondUvs) {
        floatAttribute(kUv1, 2);
    } else {
        // With no array enabled here, the shader reads this constant for each vertex. It is
        // context state, not part of the vertex array.
        glVertexAttrib2f(kUv1, -1.0f, -1.0f);
    }
    if (g.skinned) {
        glEnableVertexAttribArray(kJoints);
        glVertexAttribIPointer(kJoints, 4, GL_UNSIGNED_SHORT, stride_i, reinterpret_cast<const void*>(offset));
        offset += 8;
        floatAttribute(kWeights, 4);
    }
    glGenBuffers(1, &g.indexBuffer);
    // The vertex array records this binding, so it must still be bound here and is released only
    // afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    g.indexCount = static_cast<int>(p.indices.size());
    // The highest index is n - 1, so 65535 vertices reach 65534 and fit in 16 bits, leaving 65535,
    // the primitive restart value, unused.
    g.wideIndices = n > 65535;
    if (g.wideIndices) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * 4), p.indices.data(),
                     GL_STATIC_DRAW);
    } else {
        std::vector<std::uint16_t> shorts(p.indices.begin(), p.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * 2), shorts.data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    if (p.material >= 0) g.material = model.materials[static_cast<std::size_t>(p.material)];
    return g;
}

}  // namespace

MeshStore::~MeshStore() {
    for (auto& [name, mesh] : meshes_) {
        for (GpuPrimitive& p : mesh.primitives) {
            glDeleteVertexArrays(1, &p.vertexArray);
            glDeleteBuffers(1, &p.vertexBuffer);
            glDeleteBuffers(1, &p.indexBuffer);
        }
    }
}

void MeshStore::Add(const host::resources::ModelData& model) {
    for (const host::resources::MeshData& mesh : model.meshes) {
        if (meshes_.count(mesh.name)) continue;
        GpuMesh gpu;
        gpu.name = mesh.name;
        float low[3] = {0.0f, 0.0f, 0.0f}, high[3] = {0.0f, 0.0f, 0.0f};
        bool any = false;
        for (const auto& p : mesh.primitives) {
            GpuPrimitive g = Upload(p, model);
            // Ids run from 0 without gaps, so the renderer can index an array of PrimitiveCount
            // entries by them.
            g.id = nextId_++;
            gpu.primitives.push_back(std::move(g));
            for (std::size_t i = 0; i + 2 < p.positions.size(); i += 3) {
                for (int axis = 0; axis < 3; ++axis) {
                    const float v = p.positions[i + static_cast<std::size_t>(axis)];
                    // The first vertex replaces the zeros, which would otherwise pull the origin
                    // into the box.
                    low[axis] = any ? std::min(low[axis], v) : v;
                    high[axis] = any ? std::max(high[axis], v) : v;
                }
                any = true;
            }
        }
        float squared = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            gpu.centre[axis] = 0.5f * (low[axis] + high[axis]);
            // Sums the squared half extents: a box of 2 by 4 by 4 gives 1 + 4 + 4 = 9, so a radius
            // of 3.
            squared += 0.25f * (high[axis] - low[axis]) * (high[axis] - low[axis]);
        }
        gpu.radius = std::sqrt(squared);
        meshes_.emplace(mesh.name, std::move(gpu));
    }
}

// Null for an unknown name. Map nodes don't move and none is erased, so the pointer stays good
// through later calls to Add.
const GpuMesh* MeshStore::Find(std::string_view name) const {
    const auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second;
}

}  // namespace platform::render
