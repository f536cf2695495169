// The authored panels as a person meets them: every control a person must press lies on the
// screen, on a phone, a wide and a tall window alike, and nothing else is drawn over it. Each
// control is looked at on its own screen, with the parts of it the game shows in due course
// (a dialog, the swap button, the pause menu's late restart) shown.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AuthoredUi.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/Canvas.h"
#include "host/ui/Press.h"
#include "host/ui/Widgets.h"

namespace {

using host::Node;
using host::ui::Rect;

void Controls(Node& node, std::vector<Node*>& out) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        const auto* control = child.GetComponent<host::ui::Control>();
        if (control && control->Interactable()) out.push_back(&child);
        Controls(child, out);
    }
}

std::string PathOf(const Node& node, const Node& canvas) {
    std::string path = node.Name();
    for (const Node* n = node.Parent(); n && n != &canvas; n = n->Parent()) path = n->Name() + "/" + path;
    return path;
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

TEST(PanelLayout, EveryControlIsOnTheScreenAndUncovered) {
    host::Scene scene;
    testing_ui::AuthoredUi ui(scene);
    // A touch screen, where the match's on-screen stick and buttons are pressed too.
    scene.Input().SetTouchScreen(true);
    Node& canvas = ui.canvas;
    const host::ui::CanvasMapping screens[] = {host::ui::CanvasMapping::Fit(1280, 720),
                                               host::ui::CanvasMapping::Fit(844, 390),
                                               host::ui::CanvasMapping::Fit(1024, 768)};
    int checked = 0;
    for (std::size_t s = 0; s < canvas.ChildCount(); ++s) {
        Node& screen = *canvas.Child(s);
        std::vector<Node*> controls;
        Controls(screen, controls);
        for (Node* control : controls) {
            const std::string path = PathOf(*control, canvas);
            SCOPED_TRACE(path);
            // The control's screen alone, with everything between it and the control shown.
            for (std::size_t i = 0; i < canvas.ChildCount(); ++i)
                canvas.Child(i)->SetActive(canvas.Child(i) == &screen);
            std::vector<Node*> shown;
            for (Node* n = control; n != &screen; n = n->Parent()) {
                if (!n->ActiveSelf()) {
                    n->SetActive(true);
                    shown.push_back(n);
                }
            }
            for (const host::ui::CanvasMapping& mapping : screens) {
                const Rect whole = mapping.ScreenRect();
                EXPECT_TRUE(Inside(host::ui::AreaOf(*control, whole), whole))
                    << "off a " << mapping.screenWidth << "x" << mapping.screenHeight << " screen";
            }
            EXPECT_FALSE(host::ui::IsCovered(*control)) << "something is drawn over it";
            ++checked;
            for (Node* n : shown) n->SetActive(false);
        }
    }
    EXPECT_GT(checked, 100) << "every screen's controls were looked at";
}

}  // namespace
