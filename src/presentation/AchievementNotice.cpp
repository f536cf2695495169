#include "presentation/AchievementNotice.h"

#include <algorithm>
#include <cmath>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/Widgets.h"

void AchievementNotice::Tick() {
    host::Node& node = GetNode();
    const host::Node* labelNode = node.FindChild("Label");
    const auto* label = labelNode ? labelNode->GetComponent<host::ui::Text>() : nullptr;
    const double now = GetScene().GetTime().unscaledTime;
    if (label && !label->Value().empty() && label->Value() != shown_) {
        shown_ = label->Value();
        shownAt_ = now;
    }
    const double age = shownAt_ < 0.0 ? kShownSeconds + kFadeSeconds : now - shownAt_;
    opacity_ = static_cast<float>(std::clamp(1.0 - (age - kShownSeconds) / kFadeSeconds, 0.0, 1.0));

    const auto alpha = static_cast<std::uint8_t>(std::lround(255.0f * opacity_));
    // Most frames show what the last one did (nothing, mostly): the children keep it.
    const Applied applied{alpha, opacity_ > 0.0f, node.ChildCount()};
    if (applied_ && *applied_ == applied) return;
    applied_ = applied;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        host::Node& child = *node.Child(i);
        // The label stays active, its text kept for the achievements; only what is drawn fades.
        if (auto* picture = child.GetComponent<host::ui::Picture>()) {
            picture->tint.a = alpha;
            picture->SetEnabled(opacity_ > 0.0f);
        }
        if (auto* text = child.GetComponent<host::ui::Text>()) {
            text->style.colour.a = alpha;
            text->SetEnabled(opacity_ > 0.0f);
        }
    }
}
