#include "platform/render/SkinningPass.h"

#include <algorithm>
#include <iterator>

#include "platform/gl/Gles.h"
#include "platform/render/Shaders.h"

namespace platform::render {
namespace {

constexpr std::size_t kTexelBytes = 4 * sizeof(float);

// The texture's rows that `vertices` posed vertices fill, the last perhaps in part.
int RowsFor(std::size_t vertices) {
    return static_cast<int>((vertices * 2 + SkinningPass::kRowTexels - 1) / SkinningPass::kRowTexels);
}

}  // namespace

SkinningPass::SkinningPass()
    : program_("skinning", shaders::kSkinVertex, shaders::kSkinFragment, {},
               {std::begin(shaders::kSkinnedOutputs), std::end(shaders::kSkinnedOutputs)}) {
    glGenBuffers(1, &buffer_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Read texel by texel; floats are not filtered everywhere, and a texture that asks for it
    // would then read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SkinningPass::~SkinningPass() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &buffer_);
}

void SkinningPass::Begin(std::size_t vertices, int jointsUnit) {
    posing_ = vertices;
    const int rows = RowsFor(vertices);
    if (rows > rows_) {
        rows_ = std::max(rows, rows_ * 2);
        // Whole rows, so that the copy into the texture reads only what the buffer holds.
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rows_) * kRowTexels * kTexelBytes, nullptr,
                     GL_STREAM_COPY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, rows_, 0, GL_RGBA, GL_FLOAT, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    program_.Use();
    glUniform1i(program_.Uniform("u_joints"), jointsUnit);
    glEnable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer_);
    glBeginTransformFeedback(GL_POINTS);
}

void SkinningPass::Pose(const GpuPrimitive& p, int instances) {
    glDrawArraysInstanced(GL_POINTS, 0, p.vertexCount, instances);
}

void SkinningPass::End() {
    glEndTransformFeedback();
    // A buffer bound for transform feedback may not be read elsewhere (WebGL checks it).
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glDisable(GL_RASTERIZER_DISCARD);
    const int rows = RowsFor(posing_);
    if (rows == 0) return;
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, rows, GL_RGBA, GL_FLOAT, nullptr);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

}  // namespace platform::render
