#pragma once
// The drawable parts of a scene, found once and kept: its renderers and cameras with the last two
// poses of their nodes, and its widgets in the order they are drawn. The scene keeps one once
// something asks to draw it, rebuilds it when nodes or components come or go, and takes the poses
// after every physics step and at the end of every frame. Drawing then walks these lists instead
// of the node tree.
//
// Poses are kept on the clock that moves them. A body the physics world moves, and everything
// that rides on it, moves only in physics steps: its two poses are those at the last two steps,
// so that a picture between them shows motion whether or not the last frame had a step. Anything
// else (a camera, a node moved in frame ticks) keeps its poses at the last two frame ends.

#include <cstdint>
#include <vector>

#include "host/Math.h"
#include "host/ui/Widgets.h"

namespace host {
class Node;
class Scene;
}  // namespace host

namespace host::render {

class Camera;
class Renderer;
class Skin;

struct Pose {
    Vec3 position;
    Quat rotation;
};

class SceneIndex {
public:
    struct RendererEntry {
        const Renderer* renderer = nullptr;
        const Node* node = nullptr;
        const Skin* skin = nullptr;  // the nearest on the node or above it, if any
        Pose previous;
        Pose current;
        std::uint32_t version = 0;  // the node's transform version at the last capture
        bool moved = false;         // it moved between the last two captures
        // Carried by a physics body (its own or an ancestor's): posed on the physics clock.
        bool carried = false;
    };
    struct CameraEntry {
        const Camera* camera = nullptr;
        const Node* node = nullptr;
        Pose previous;
        Pose current;
    };
    struct WidgetEntry {
        const Node* node = nullptr;
        const ui::RectLayout* layout = nullptr;  // null: the widget fills its parent
        int parent = -1;  // the entry of the nearest laid-out ancestor, always earlier in the list
        const ui::Picture* picture = nullptr;
        const ui::Text* text = nullptr;
        const ui::Control* control = nullptr;
        const ui::ClickBlocker* blocker = nullptr;
    };

    explicit SceneIndex(const Scene& scene);

    // Rebuilds the lists if the scene's nodes or components changed since the last look.
    void Refresh();
    // After a physics step: each carried renderer's current pose becomes its previous one and the
    // node's pose now the current one.
    void CaptureStep();
    // The end of a frame: the same for the renderers that are not carried and for the cameras. A
    // carried renderer's current pose becomes its node's pose now, what the frame's ticks and
    // animation did after the step included: the pose of the last step as it is drawn.
    void CaptureFrame();

    const std::vector<RendererEntry>& Renderers() const { return renderers_; }
    const std::vector<CameraEntry>& Cameras() const { return cameras_; }
    const std::vector<WidgetEntry>& Widgets() const { return widgets_; }
    // Every widget's rectangle in canvas pixels, by entry, for a screen whose whole area in canvas
    // pixels is `screen`; a top-level widget is placed from the reference canvas.
    const std::vector<ui::Rect>& Place(const ui::Rect& screen);

    // A node moved farther than this in one frame or step was put there, not carried: it is drawn
    // where it now is rather than swept across the gap.
    static constexpr float kJumpDistance = 3.0f;

private:
    void Rebuild();
    void Collect(const Node& node, int parentWidget, const Skin* skin, bool carried);

    const Scene& scene_;
    std::uint64_t builtFor_ = ~std::uint64_t{0};
    std::vector<RendererEntry> renderers_;
    std::vector<CameraEntry> cameras_;
    std::vector<WidgetEntry> widgets_;
    std::vector<ui::Rect> placed_;
};

}  // namespace host::render
