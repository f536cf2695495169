#pragma once
// What a picture of the scene shows, as plain records: the meshes to draw with their materials
// and world matrices, the camera, and the widgets of the user interface in canvas pixels, in the
// order they are drawn. Whatever draws (a window, a web page, a terminal, a test) reads only
// this; nothing in it points back into the game.
//
// Moving things are drawn between their last two poses, on the clock that moves them (see
// SceneIndex): the game itself never sees these in-between poses.

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/Math.h"
#include "host/resources/Resources.h"
#include "host/ui/Widgets.h"

namespace host {
class Scene;
}

namespace host::render {

struct MeshDraw {
    std::string_view mesh;      // the key of the mesh to draw
    std::string_view material;  // the material's name
    // The material's replaced main texture, or null for the mesh's own.
    const resources::Texture* texture = nullptr;
    resources::Colour colour{255, 255, 255, 255};
    Mat4 world;
    bool visible = true;  // the renderer is enabled
    bool castsShadow = false;
    int label = 0;  // a number to paint on it (a shirt number), or 0
    // A skinned mesh's matrices, joint by joint (null for a rigid mesh): valid until the scene's
    // next frame.
    const Mat4* joints = nullptr;
    int jointCount = 0;
};

struct CameraDraw {
    bool present = false;
    Vec3 position;
    Quat rotation;              // looks along its +z
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

// How a control looks now.
enum class ControlLook { none, normal, hovered, pressed, disabled };

struct WidgetDraw {
    enum class Kind { picture, text };
    Kind kind = Kind::picture;
    ui::Rect rect;          // canvas pixels, from the canvas's top-left corner
    std::string_view name;  // the widget's node, for readers that look for one
    // Pictures.
    const resources::Picture* picture = nullptr;  // null: nothing to show (an empty picture)
    resources::Colour tint{255, 255, 255, 255};
    float fill = 1.0f;  // the share drawn, from the left
    ui::PictureFit fit = ui::PictureFit::stretch;
    float aspect = 1.0f;
    // Texts.
    std::string_view text;
    ui::TextStyle style;
    // The control the widget belongs to (its own, or the nearest one above it, as a button's
    // caption belongs to the button), if any: how it looks now.
    ControlLook look = ControlLook::none;
    bool focused = false;  // the keyboard's focus is on the widget's own control
    bool checked = false;  // it belongs to a toggle that is on
};

// The screen the canvas is shown on, in its own pixels.
struct Viewport {
    float width = 1280.0f;
    float height = 720.0f;
};

struct DrawList {
    CameraDraw camera;
    std::vector<MeshDraw> meshes;
    std::vector<WidgetDraw> widgets;
    ui::Rect screen;               // the whole screen in canvas pixels (the reference canvas lies inside it)
    float leastTextPixels = 0.0f;  // texts are drawn at least this high on the screen, where they fit
    float aspect = 16.0f / 9.0f;   // the screen's width over its height

    void Clear() {
        camera = {};
        meshes.clear();
        widgets.clear();
    }
};

// When a picture is taken, as a share of the way from the pose before the last to the last one on
// each of the scene's two clocks: 0 shows the one before, 1 the last. The default is the state as
// the last frame left it.
struct PictureTime {
    float frame = 1.0f;  // between the last two frame ends: cameras and what frame ticks move
    // Between the last two physics steps: what the physics world carries. Beyond 1 the picture
    // lies past a step that is due but whose frame has not yet run: the motion of the last step
    // goes on, as it will once that step has run.
    float step = 1.0f;
};

// The picture `realSeconds` after the end of the scene's last frame (at most a frame after it),
// the scene's time scale applied to the physics clock.
PictureTime PictureAfter(const Scene& scene, double realSeconds);

// Fills `out` from the scene's renderers, its main camera and its widgets. Reuses `out`'s
// storage: once it has held a frame of this size, filling it again allocates nothing.
void Extract(const Scene& scene, PictureTime when, DrawList& out, Viewport viewport = {});

}  // namespace host::render
