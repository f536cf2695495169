#include "platform/render/SkinningPass.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/gl/Gles.h"
#include "platform/render/Shaders.h"

namespace platform::render {

SkinningPass::SkinningPass()
    : program_("skinning", shaders::kSkinVertex, shaders::kSkinFragment, {},
               {std::begin(shaders::kSkinnedOutputs), std::end(shaders::kSkinnedOutputs)}) {
    glGenBuffers(1, &buffer_);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Where each posed vertex's parts lie; Bind moves them all to a batch's first vertex.
    for (const unsigned location : {kPosition, kNormal, kUv, kUv1, kInstanceColour, kInstanceExtra}) {
        glEnableVertexAttribArray(location);
    }
    glBindVertexArray(0);
}

SkinningPass::~SkinningPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &buffer_);
    for (const Repeated& r : repeated_) {
        if (r.buffer) glDeleteBuffers(1, &r.buffer);
    }
}

void SkinningPass::Begin(std::size_t vertices, int jointsUnit) {
    if (vertices > capacity_) {
        capacity_ = std::max(vertices, capacity_ * 2);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * kStride), nullptr, GL_STREAM_COPY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    program_.Use();
    glUniform1i(program_.Uniform("u_joints"), jointsUnit);
    glEnable(GL_RASTERIZER_DISCARD);
    // Bound nowhere else while transform feedback writes it (WebGL checks it at each draw).
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer_);
    glBeginTransformFeedback(GL_POINTS);
}

void SkinningPass::Pose(const GpuPrimitive& p, int instances) {
    glDrawArraysInstanced(GL_POINTS, 0, p.vertexCount, instances);
}

void SkinningPass::End() {
    glEndTransformFeedback();
    // A buffer bound for transform feedback may not be drawn from (WebGL checks it at each draw).
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glDisable(GL_RASTERIZER_DISCARD);
}

void SkinningPass::Bind(const GpuPrimitive& p, std::size_t first, int instances) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t base = first * kStride;
    const auto attribute = [&](unsigned location, int count, std::size_t floatsIn) {
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kStride),
                              reinterpret_cast<const void*>(base + floatsIn * sizeof(float)));
    };
    attribute(kPosition, 3, 0);
    attribute(kNormal, 3, 3);
    attribute(kUv, 2, 6);
    attribute(kUv1, 2, 8);
    attribute(kInstanceColour, 4, 10);
    attribute(kInstanceExtra, 4, 14);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndicesFor(p, instances).buffer);
}

int SkinningPass::DrawPosed(const GpuPrimitive& p, int instances) const {
    const Repeated& r = repeated_[p.id];
    const int count = p.indexCount * instances;
    glDrawElements(GL_TRIANGLES, count, r.wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    return count;
}

// Made again, for twice as many, when a picture has more instances than it holds; bound to this
// pass's own vertex array, the one bound when it is made.
const SkinningPass::Repeated& SkinningPass::IndicesFor(const GpuPrimitive& p, int instances) {
    if (repeated_.size() <= p.id) repeated_.resize(p.id + 1);
    Repeated& r = repeated_[p.id];
    if (instances <= r.instances) return r;
    r.instances = std::max(instances, r.instances * 2);
    const std::size_t vertices = static_cast<std::size_t>(p.vertexCount) * static_cast<std::size_t>(r.instances);
    r.wide = vertices > 65536;
    std::vector<std::uint32_t> indices;
    indices.reserve(p.indices.size() * static_cast<std::size_t>(r.instances));
    for (int i = 0; i < r.instances; ++i) {
        const auto moved = static_cast<std::uint32_t>(i * p.vertexCount);
        for (const std::uint32_t index : p.indices) indices.push_back(index + moved);
    }
    if (!r.buffer) glGenBuffers(1, &r.buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.buffer);
    if (r.wide) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
    } else {
        const std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * 2), shorts.data(),
                     GL_STATIC_DRAW);
    }
    return r;
}

}  // namespace platform::render
