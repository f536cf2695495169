/*
 * Keeps flat lists of a scene's renderers, cameras and widgets, so that drawing need not walk the
 * node tree. Refresh compares structure versions and, when they differ, Rebuild collects the lists
 * again while carrying over the pose history. CaptureStep and CaptureFrame then move the stored
 * poses on, each for its own clock, and Place lays out the widgets. These calls refresh first,
 * because the entries hold plain pointers to nodes and components.
 */
#include "host/render/SceneIndex.h"

#include <unordered_map>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/physics/RigidBody.h"
#include "host/render/Renderer.h"
#include "host/render/Skin.h"
#include "host/ui/Widgets.h"

namespace host::render {

SceneIndex::SceneIndex(const Scene& scene) : scene_(scene) {}

void SceneIndex::Refresh() {
    if (builtFor_ != scene_.StructureVersion()) Rebuild();
}

void SceneIndex::Rebuild() {
    // Keep the history of the renderers and cameras that stay, so that a node added elsewhere in
    // the scene does not make everything jump.
    std::unordered_map<const Renderer*, RendererEntry> oldRenderers;
    // The entries are copied, since the lists are cleared just below.
    for (const RendererEntry& e : renderers_) oldRenderers.emplace(e.renderer, e);
    std::unordered_map<const Camera*, CameraEntry> oldCameras;
    for (const CameraEntry& e : cameras_) oldCameras.emplace(e.camera, e);

    renderers_.clear();
    cameras_.clear();
    widgets_.clear();
    const Node& root = const_cast<Scene&>(scene_).Root();
    // The walk starts at the root's children, so components on the root itself are not listed.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) Collect(*root.Child(i), -1, nullptr, false);

    for (RendererEntry& e : renderers_) {
        // Only the pose history is taken over. The skin and `carried` stay as Collect has just
        // found them, since a change in the tree may have altered both.
        if (const auto it = oldRenderers.find(e.renderer); it != oldRenderers.end() && it->second.node == e.node) {
            const RendererEntry& old = it->second;
            e.previous = old.previous;
            e.current = old.current;
            e.version = old.version;
            e.moved = old.moved;
        } else {
            // A newcomer gets two equal poses, so it appears in its place instead of sweeping in
            // from the origin.
            e.current = {e.node->Position(), e.node->Rotation()};
            e.previous = e.current;
            e.version = e.node->TransformVersion();
        }
    }
    for (CameraEntry& e : cameras_) {
        if (const auto it = oldCameras.find(e.camera); it != oldCameras.end() && it->second.node == e.node) {
            e = it->second;
        } else {
            e.current = {e.node->Position(), e.node->Rotation()};
            e.previous = e.current;
        }
    }
    builtFor_ = scene_.StructureVersion();
}

void SceneIndex::Collect(const Node& node, int parentWidget, const Skin* skin, bool carried) {
    // Returning here leaves out the whole subtree, not just this node.
    if (node.IsTemplatePrototype() || node.IsDestroyed()) return;
    int widget = parentWidget;
    WidgetEntry entry;
    // A node's own skin replaces the inherited one for its renderers and for the nodes below it.
    if (const auto* own = node.GetComponent<Skin>()) skin = own;
    // Once a body is met on the way down, everything beneath it counts as carried.
    carried = carried || node.GetComponent<RigidBody>() != nullptr;
    for (const auto& component : node.Components()) {
        const Component* c = component.get();
        if (const auto* r = dynamic_cast<const Renderer*>(c)) {
            RendererEntry e;
            e.renderer = r;
            e.node = &node;
            e.skin = skin;
            e.carried = carried;
            renderers_.push_back(e);
        } else if (const auto* cam = dynamic_cast<const Camera*>(c)) {
            CameraEntry e;
            e.camera = cam;
            e.node = &node;
            cameras_.push_back(e);
        } else if (const auto* layout = dynamic_cast<const ui::RectLayout*>(c)) {
            entry.layout = layout;
        } else if (const auto* picture = dynamic_cast<const ui::Picture*>(c)) {
            entry.picture = picture;
        } else if (const auto* text = dynamic_cast<const ui::Text*>(c)) {
            entry.text = text;
        } else if (const auto* control = dynamic_cast<const ui::Control*>(c)) {
            entry.control = control;
        } else if (const auto* blocker = dynamic_cast<const ui::ClickBlocker*>(c)) {
            entry.blocker = blocker;
        }
    }
    // A picture or text without a rectangle of its own, inside a laid-out widget, fills its parent.
    const bool fillsParent = !entry.layout && parentWidget >= 0 && (entry.picture || entry.text);
    // A node that has neither a layout nor fills a parent adds no entry, and its children hang
    // from the same widget as it does.
    if (entry.layout || fillsParent) {
        entry.node = &node;
        entry.parent = parentWidget;
        // The size before the push is the new entry's index: with three entries present, the
        // children get 3 as their parent. Parents therefore come before their children in the
        // list.
        widget = static_cast<int>(widgets_.size());
        widgets_.push_back(entry);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), widget, skin, carried);
}

const std::vector<ui::Rect>& SceneIndex::Place(const ui::Rect& screen) {
    Refresh();
    // Resized before the loop, because `parent` below refers into this same vector.
    placed_.resize(widgets_.size());
    constexpr ui::Rect kReference{0.0f, 0.0f, 1280.0f, 720.0f};
    const ui::Rect safe = ui::SafePart(scene_, screen);
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        const WidgetEntry& w = widgets_[i];
        // One forward pass is enough, as the parent's rectangle has been worked out by then.
        const ui::Rect& parent = w.parent >= 0 ? placed_[static_cast<std::size_t>(w.parent)] : kReference;
        placed_[i] = w.layout ? ui::Place(*w.layout, parent, screen, safe) : parent;
    }
    return placed_;
}

namespace {

// A pose that jumped too far to have been carried there is drawn where it is, not swept across.
template <class Entry>
void SnapIfPut(Entry& e) {
    // Compares squares to avoid a root: a move of 2 gives 4 against 9 and is blended, while one of
    // 3.5 gives 12.25 and snaps.
    if (SqrDistance(e.previous.position, e.current.position) > SceneIndex::kJumpDistance * SceneIndex::kJumpDistance)
        e.previous = e.current;
}

// The current pose becomes the previous one and the node's pose now the current one.
void Shift(SceneIndex::RendererEntry& e) {
    const std::uint32_t version = e.node->TransformVersion();
    // One more shift is needed after a node stops. Going from 1 to 2 leaves previous 1, current 2
    // and `moved` set; the next capture finds the same version but still shifts, giving 2 and 2,
    // and from then on it returns here.
    if (version == e.version && !e.moved) return;  // still, and already drawn still
    e.previous = e.current;
    e.current = {e.node->Position(), e.node->Rotation()};
    e.moved = version != e.version;
    e.version = version;
    SnapIfPut(e);
}

}  // namespace

void SceneIndex::CaptureStep() {
    Refresh();
    for (RendererEntry& e : renderers_) {
        if (e.carried) Shift(e);
    }
}

void SceneIndex::CaptureFrame() {
    Refresh();
    // With the physics stopped (a paused game) no step comes to move a carried thing on: whatever
    // moves it then puts it where it is drawn.
    const bool physicsStopped = scene_.GetTime().timeScale <= 0.0f;
    for (RendererEntry& e : renderers_) {
        if (!e.carried) {
            Shift(e);
            continue;
        }
        const std::uint32_t version = e.node->TransformVersion();
        if (version == e.version) continue;
        // The previous pose is left at the last step, as no new step has been taken here.
        e.current = {e.node->Position(), e.node->Rotation()};
        // The version is brought up to date here, so without this flag the next step's Shift could
        // take the node for still and leave its previous pose behind.
        e.moved = true;
        e.version = version;
        if (physicsStopped) e.previous = e.current;
        SnapIfPut(e);
    }
    for (CameraEntry& e : cameras_) {
        // Cameras keep no version, so both poses move on at each frame, which also brings a
        // stopped camera to rest.
        e.previous = e.current;
        e.current = {e.node->Position(), e.node->Rotation()};
        SnapIfPut(e);
    }
}

}  // namespace host::render
