#pragma once
// Draws a draw list with OpenGL ES 3.0 (the same code on the desktop and, as WebGL 2, in the
// browser): the lit scene through its camera, in linear light with a sun and the sky, the
// figures' shadows on the grass, then the user interface on top, into a multisampled target
// that is resolved into the framebuffer asked for. Meshes and textures are uploaded once and
// kept; a frame is a few dozen instanced draws.

#include <memory>
#include <string>
#include <vector>

#include "host/render/DrawList.h"
#include "platform/art/Painter.h"

namespace platform {

struct RendererAssets {
    std::vector<std::string> models;  // glTF files whose meshes the scene names
    PaintFonts fonts;                 // for painted captions and the interface's text
    // How far a slanted surface's texture (the grass far off, the net, the crowd) is sampled
    // along its slant, at most: sharper with more, costly where the processor draws (1: none).
    float anisotropy = 8.0f;
};

// Whether the current GL context's pictures are drawn by the processor (Mesa's llvmpipe or
// softpipe, SwiftShader) rather than by a graphics card.
bool DrawnBySoftware();

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
    bool sceneKept = false;  // the scene was the last picture's, shown again without drawing it
};

// Where a point of the world lands in a picture `width` x `height` drawn from `camera`: pixels from
// the picture's top-left corner, and whether the point lies in front of the camera.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool inFront = false;
};
ScreenPoint Project(const host::render::CameraDraw& camera, host::Vec3 world, int width, int height);

class Renderer {
public:
    // Needs the GL context current; gl::GlError when a shader does not build, ModelError when a
    // model file cannot be read.
    explicit Renderer(const RendererAssets& assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into `framebuffer` (0: the window's) of that size in pixels. `seconds` is the time the
    // picture shows, for what moves by itself (the crowd).
    void Draw(const host::render::DrawList& list, int width, int height, unsigned framebuffer, double seconds = 0.0);
    const FrameStats& Stats() const;
    // Samples a pixel gets (1: none); the context's most is used when asked for more.
    void SetSamples(int samples);
    // The share of the picture's width and height the scene is drawn at before it is stretched to
    // the picture (from 0.25 to 1, the default); the interface is always drawn at full size.
    void SetSceneScale(float scale);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
