#pragma once
// Poses each skinned instance of a picture once: a pass that draws nothing, whose vertex shader
// skins every vertex of every instance into the world and whose outputs transform feedback writes
// into a buffer, copied then into a texture. The lit picture and the shadows both draw their
// instances as before and read each vertex's posed position (and normal) from the texture, so that
// a body is skinned once a picture however many passes draw it.
//
// The posed vertices lie instance after instance, each instance's in the order of its mesh's
// vertices: an instance's vertex is its first posed vertex moved on by the vertex's number.

#include <cstddef>

#include "platform/render/MeshStore.h"
#include "platform/render/Shader.h"

namespace platform::render {

class SkinningPass {
public:
    // The posed texture's width in texels; two texels a vertex (its position, its normal), an
    // instance's vertices running on from one row into the next.
    static constexpr int kRowTexels = 2048;

    // Needs the GL context current; gl::GlError when its shader does not build.
    SkinningPass();
    ~SkinningPass();
    SkinningPass(const SkinningPass&) = delete;
    SkinningPass& operator=(const SkinningPass&) = delete;

    // Starts a picture's posing with room for `vertices` posed vertices, its program in use (its
    // joints read from texture unit `jointsUnit`).
    void Begin(std::size_t vertices, int jointsUnit);
    // Poses `instances` instances of `p`, after those posed so far since Begin: the caller has
    // bound the primitive's vertex array with the instances' attributes.
    void Pose(const GpuPrimitive& p, int instances);
    // Ends the posing and puts the posed vertices into the texture.
    void End();

    unsigned Texture() const { return texture_; }

private:
    Shader program_;
    unsigned buffer_ = 0;
    unsigned texture_ = 0;
    int rows_ = 0;            // that the buffer and the texture hold
    std::size_t posing_ = 0;  // vertices being posed since Begin
};

}  // namespace platform::render
