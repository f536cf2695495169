/*
 * Turns the scene's current state into a flat draw list. Extract brings the scene's index up to
 * date, then fills meshes, camera and widgets from its lists, in that order. Moving things are
 * blended between two stored poses by the shares in PictureTime, which PictureAfter works out from
 * the real time since the last frame. The records borrow names, textures and joint matrices from
 * the scene instead of copying them, so a list is for use before the scene changes again.
 */
#include "host/render/DrawList.h"

#include <algorithm>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/render/Renderer.h"
#include "host/render/SceneIndex.h"
#include "host/render/Skin.h"
#include "host/ui/Canvas.h"
#include "host/ui/TouchOnly.h"

namespace host::render {
namespace {

// Two poses a frame apart differ by a small turn at most, for which a normalised blend of the
// rotations is as good as the arc and far cheaper.
Quat Blend(const Quat& a, Quat b, float t) {
    // A quaternion and its negative are the same rotation. Flipping one when the dot product is
    // negative makes the blend take the short way round.
    if (QuatDot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

// `alpha` past 1 goes on beyond `b` by as much (a step's turn and travel are small).
Pose Between(const Pose& a, const Pose& b, float alpha) {
    // The last pose is returned untouched at exactly 1, and for a still thing at any alpha, so
    // neither picks up rounding from the blend.
    if (alpha == 1.0f || (a.position == b.position && a.rotation == b.rotation)) return b;
    if (alpha <= 0.0f) return a;
    const Quat rotation = a.rotation == b.rotation ? b.rotation : Blend(a.rotation, b.rotation, alpha);
    return {Lerp(a.position, b.position, alpha), rotation};
}

// The order of the tests sets which state wins: disabled hides pressed, and pressed hides hovered.
ControlLook LookOf(const ui::Control& control) {
    if (!control.Interactable()) return ControlLook::disabled;
    if (control.Pressed()) return ControlLook::pressed;
    if (control.Hovered()) return ControlLook::hovered;
    return ControlLook::normal;
}

void ExtractMeshes(SceneIndex& index, PictureTime when, DrawList& out) {
    for (const SceneIndex::RendererEntry& e : index.Renderers()) {
        // The index also holds inactive nodes, so activity is tested at each extraction. A
        // disabled renderer on an active node still gets a record, with `visible` false.
        if (!e.node->ActiveInHierarchy() || e.node->IsDestroyed()) continue;
        const Renderer& r = *e.renderer;
        // Carried things were captured at physics steps and the rest at frame ends, so each must
        // be blended by the share of its own clock.
        const Pose pose = Between(e.previous, e.current, e.carried ? when.step : when.frame);
        MeshDraw& d = out.meshes.emplace_back();
        d.mesh = r.Mesh();
        d.material = r.GetMaterial().name;
        d.texture = r.GetMaterial().mainTexture.get();
        d.colour = r.GetMaterial().colour;
        d.world = Mat4::FromPose(pose.position, pose.rotation, r.Scale());
        d.visible = r.Enabled();
        d.castsShadow = r.CastsShadow();
        d.label = r.Label();
        if (e.skin) {
            // Points into the skin's own storage. Asking for the joints also loads a model whose
            // reading was put off until now.
            d.joints = e.skin->Joints().data();
            d.jointCount = static_cast<int>(e.skin->Joints().size());
        }
    }
}

void ExtractCamera(SceneIndex& index, float alpha, DrawList& out) {
    const SceneIndex::CameraEntry* chosen = nullptr;
    for (const SceneIndex::CameraEntry& e : index.Cameras()) {
        if (!e.camera->IsActiveAndEnabled()) continue;
        // The first active camera is taken, and only a tagged one can replace an untagged one.
        // With untagged A, tagged B and tagged C, the choice goes from A to B and stays there.
        if (!chosen ||
            (e.node->CompareTag(Camera::kMainCameraTag) && !chosen->node->CompareTag(Camera::kMainCameraTag))) {
            chosen = &e;
        }
    }
    // With no active camera, `present` stays false as Clear left it.
    if (!chosen) return;
    const Pose pose = Between(chosen->previous, chosen->current, alpha);
    out.camera.present = true;
    out.camera.position = pose.position;
    out.camera.rotation = pose.rotation;
    out.camera.fieldOfView = chosen->camera->fieldOfView;
    out.camera.nearClip = chosen->camera->nearClip;
    out.camera.farClip = chosen->camera->farClip;
}

// The nearest control at or above a widget: a caption or an icon looks as its button does.
const ui::Control* ControlOf(const std::vector<SceneIndex::WidgetEntry>& widgets, std::size_t i) {
    // Starts at the widget itself, so its own control comes first. A parent's entry lies earlier
    // in the list, so the index falls on each turn until it reaches -1 and the walk ends.
    for (int at = static_cast<int>(i); at >= 0; at = widgets[static_cast<std::size_t>(at)].parent) {
        if (const ui::Control* control = widgets[static_cast<std::size_t>(at)].control) return control;
    }
    return nullptr;
}

// A toggle's check mark shows only while the toggle is on.
bool IsHiddenCheckmark(const std::vector<SceneIndex::WidgetEntry>& widgets, const SceneIndex::WidgetEntry& w) {
    // The name alone is not enough: the entry must have no control of its own, and its direct
    // parent entry must hold a toggle.
    if (w.control || w.parent < 0 || w.node->Name() != ui::Toggle::kCheckmark) return false;
    const auto* toggle = dynamic_cast<const ui::Toggle*>(widgets[static_cast<std::size_t>(w.parent)].control);
    return toggle && !toggle->IsOn();
}

void ExtractWidgets(SceneIndex& index, DrawList& out) {
    // Place refreshes the index and returns one rectangle for each widget entry, so `placed[i]`
    // belongs to `widgets[i]`.
    const std::vector<ui::Rect>& placed = index.Place(out.screen);
    const auto& widgets = index.Widgets();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const SceneIndex::WidgetEntry& w = widgets[i];
        if (!w.node->ActiveInHierarchy() || w.node->IsDestroyed() || ui::HiddenOnThisScreen(*w.node)) continue;
        if (IsHiddenCheckmark(widgets, w)) continue;
        const ui::Control* control = ControlOf(widgets, i);
        const ControlLook look = control ? LookOf(*control) : ControlLook::none;
        // Focus is taken from the widget's own control, while the look and the check come from the
        // nearest control above it too. A button's caption thus darkens with the button but does
        // not show the focus itself.
        const bool focused = w.control && w.control->Focused();
        const auto* toggle = dynamic_cast<const ui::Toggle*>(control);
        const bool checked = toggle && toggle->IsOn();
        const bool drawsPicture = w.picture && w.picture->Enabled();
        if (drawsPicture) {
            WidgetDraw& d = out.widgets.emplace_back();
            d.kind = WidgetDraw::Kind::picture;
            d.rect = placed[i];
            d.name = w.node->Name();
            // A picture of its own for the press shows it as it is, not darkened as well.
            const bool pressedPicture = look == ControlLook::pressed && w.picture->pressedImage;
            d.picture = pressedPicture ? w.picture->pressedImage.get() : w.picture->Image().get();
            d.tint = w.picture->tint;
            d.fill = w.picture->FillAmount();
            d.fit = w.picture->fit;
            d.aspect = w.picture->aspect;
            d.look = pressedPicture ? ControlLook::normal : look;
            d.focused = focused;
            d.checked = checked;
        }
        // A node with both a picture and a text gives two records, the picture first so that the
        // text is drawn over it.
        if (w.text && w.text->Enabled() && !w.text->Value().empty()) {
            WidgetDraw& d = out.widgets.emplace_back();
            d.kind = WidgetDraw::Kind::text;
            d.rect = placed[i];
            d.name = w.node->Name();
            d.text = w.text->Value();
            d.style = w.text->style;
            d.look = look;
            // When both are drawn, the picture alone shows the focus, so it is not marked twice.
            d.focused = focused && !drawsPicture;
            d.checked = checked;
        }
    }
}

}  // namespace

PictureTime PictureAfter(const Scene& scene, double realSeconds) {
    const Time& time = scene.GetTime();
    const double frame = static_cast<double>(time.unscaledFrameDuration);
    const double past = std::clamp(realSeconds, 0.0, frame);
    PictureTime when;
    // A frame of no length would divide by zero, so it shows the last pose. Otherwise 0.005 s into
    // a frame of 0.02 s gives 0.25.
    when.frame = frame > 0.0 ? static_cast<float>(past / frame) : 1.0f;
    // Real time is scaled before it joins the time already gone since the last step. Half a step
    // gone and a quarter of a step past give 0.75 at time scale 1; at time scale 0 the share stays
    // at 0.5.
    when.step = static_cast<float>((scene.SinceLastStep() + past * time.timeScale) / Time::kFixedStep);
    return when;
}

void Extract(const Scene& scene, PictureTime when, DrawList& out, Viewport viewport) {
    // A picture lies at most a frame past the last one, and a frame is shorter than a step.
    when.frame = std::clamp(when.frame, 0.0f, 1.0f);
    // Allows one whole step of motion beyond the last pose and no more.
    when.step = std::clamp(when.step, 0.0f, 2.0f);
    out.Clear();
    const ui::CanvasMapping mapping = ui::CanvasMapping::Fit(viewport.width, viewport.height);
    // Must be set before ExtractWidgets, which places the widgets from it. Clear does not reset
    // `screen`, `leastTextPixels` or `aspect`, so they are written anew on each call.
    out.screen = mapping.ScreenRect();
    out.leastTextPixels = scene.Input().LeastTextPixels();
    out.aspect = mapping.screenWidth / mapping.screenHeight;
    SceneIndex& index = scene.Index();
    index.Refresh();
    ExtractMeshes(index, when, out);
    ExtractCamera(index, when.frame, out);
    ExtractWidgets(index, out);
}

}  // namespace host::render
