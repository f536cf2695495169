/*
 * Turns a thumb's drag into a push vector for the scene's input system and moves two child
 * pictures to match. The start hook copies each picture's layout; a drag then overwrites the live
 * layout, and going to rest writes the copy back. Each new push passes through one method, so the
 * getters and the input system are given the same pair.
 */
#include "host/input/OnScreenStick.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"

namespace host::input {

void OnScreenStick::OnStart() {
    for (auto [part, name] : {std::pair{&base_, kBase}, std::pair{&knob_, kKnob}}) {
        part->node = GetNode().FindChild(name);
        const auto* layout = part->node ? part->node->GetComponent<ui::RectLayout>() : nullptr;
        // A part without its child or layout keeps a null node, which Follow and Rest skip, so the
        // stick still pushes without pictures.
        if (!layout) {
            part->node = nullptr;
            continue;
        }
        part->rect = layout->rect;
        part->anchor = layout->anchor;
        part->onScreen = layout->onScreen;
        Rest(*part);
    }
}

// Centred on a point of the stick's own area, bright.
void OnScreenStick::Follow(Part& part, float x, float y) {
    if (!part.node) return;
    auto* layout = part.node->GetComponent<ui::RectLayout>();
    layout->anchor = ui::Anchor::topLeft;
    layout->onScreen = false;
    // Half the size comes off to centre the picture: 200 wide at x 150 gives rect.x 50.
    layout->rect.x = x - layout->rect.width * 0.5f;
    layout->rect.y = y - layout->rect.height * 0.5f;
    if (auto* image = part.node->GetComponent<ui::Picture>()) image->tint = {255, 255, 255, 255};
}

void OnScreenStick::Rest(Part& part) {
    if (!part.node) return;
    auto* layout = part.node->GetComponent<ui::RectLayout>();
    layout->rect = part.rect;
    layout->anchor = part.anchor;
    layout->onScreen = part.onScreen;
    if (auto* image = part.node->GetComponent<ui::Picture>()) image->tint = restTint;
}

void OnScreenStick::OnDragStart(float x, float y) {
    held_ = true;
    centreX_ = x;
    centreY_ = y;
    Follow(base_, x, y);
    Follow(knob_, x, y);
    Push(0.0f, 0.0f);
}

void OnScreenStick::OnDrag(float x, float y) {
    if (!held_) return;
    float dx = x - centreX_;
    float dy = y - centreY_;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Both the scaling and the push divide by reach, so a radius of zero or less must not get
    // there.
    const float reach = radius > 0.0f ? radius : 1.0f;
    // With radius 100, a drag of (300, 400) is 500 long and shrinks by 0.2 to (60, 80), giving a
    // push of (0.6, -0.8).
    if (distance > reach) {
        dx *= reach / distance;
        dy *= reach / distance;
    }
    Follow(knob_, centreX_ + dx, centreY_ + dy);
    // The knob has already moved, so it follows the thumb even where the push reads as none.
    // Beyond the zone the push isn't rescaled: by default it starts at 0.12.
    if (distance < deadZone * reach) {
        Push(0.0f, 0.0f);
    } else {
        // Screen y grows downwards; the stick's up is +1.
        Push(dx / reach, -dy / reach);
    }
}

void OnScreenStick::OnDragEnd() {
    held_ = false;
    Rest(base_);
    Rest(knob_);
    Push(0.0f, 0.0f);
}

void OnScreenStick::OnDestroy() {
    // The input system keeps the last push it was given, so a stick destroyed mid-drag has to zero
    // it.
    if (held_) Push(0.0f, 0.0f);
}

void OnScreenStick::Push(float horizontal, float vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    GetScene().Input().SetStick(horizontal, vertical);
}

}  // namespace host::input
