#pragma once
// The drawable parts of a scene, found once and kept: its renderers with the poses of their
// nodes at the last two fixed frames, its cameras, and its widgets in the order they are drawn.
// The scene keeps one once something asks to draw it, rebuilds it when nodes or components come
// or go, and takes the poses at the end of every frame. Drawing then walks these lists instead
// of the node tree.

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
    // The end of a fixed frame: each renderer's and camera's current pose becomes its previous
    // one and the node's pose now the current one.
    void CapturePoses();

    const std::vector<RendererEntry>& Renderers() const { return renderers_; }
    const std::vector<CameraEntry>& Cameras() const { return cameras_; }
    const std::vector<WidgetEntry>& Widgets() const { return widgets_; }
    // Every widget's rectangle in canvas pixels, by entry, for a screen whose whole area in canvas
    // pixels is `screen`; a top-level widget is placed from the reference canvas.
    const std::vector<ui::Rect>& Place(const ui::Rect& screen);

    // A node moved farther than this in one frame was put there, not carried: it is drawn where
    // it now is rather than swept across the gap.
    static constexpr float kJumpDistance = 3.0f;

private:
    void Rebuild();
    void Collect(const Node& node, int parentWidget, const Skin* skin);

    const Scene& scene_;
    std::uint64_t builtFor_ = ~std::uint64_t{0};
    std::vector<RendererEntry> renderers_;
    std::vector<CameraEntry> cameras_;
    std::vector<WidgetEntry> widgets_;
    std::vector<ui::Rect> placed_;
};

}  // namespace host::render
