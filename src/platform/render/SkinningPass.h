#pragma once
// Poses each skinned instance of a picture once: a pass that draws nothing, whose vertex shader
// skins every vertex of every instance into the world and whose outputs transform feedback
// writes into a buffer. The lit picture and the shadows then both draw those posed vertices, so
// that a body is skinned once a picture however many passes draw it.
//
// The posed vertices of a batch lie instance after instance; a primitive's triangles index them
// through an index buffer of its own indices repeated for each instance, each time moved on by
// the primitive's vertex count (OpenGL ES 3.0 and WebGL 2 draw no indexed instances from a base
// vertex).

#include <cstddef>
#include <vector>

#include "platform/render/MeshStore.h"
#include "platform/render/Shader.h"

namespace platform::render {

class SkinningPass {
public:
    // The floats of one posed vertex: position, normal, the two texture coordinates, the
    // instance's colour and numbers.
    static constexpr std::size_t kFloats = 18;
    static constexpr std::size_t kStride = kFloats * sizeof(float);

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
    void End();

    // Binds the posed vertices of `instances` instances of `p`, the first of them at posed vertex
    // `first`, and their triangles' indices, for DrawPosed.
    void Bind(const GpuPrimitive& p, std::size_t first, int instances);
    // Draws the triangles of what Bind bound; the number of indices drawn.
    int DrawPosed(const GpuPrimitive& p, int instances) const;

private:
    struct Repeated {
        unsigned buffer = 0;
        int instances = 0;  // the most it holds
        bool wide = false;
    };
    const Repeated& IndicesFor(const GpuPrimitive& p, int instances);

    Shader program_;
    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;  // in posed vertices
    unsigned vertexArray_ = 0;
    std::vector<Repeated> repeated_;  // by primitive id
};

}  // namespace platform::render
