/*
 * Turns the referee's calls among the stadium's events into a caption on a panel of the game
 * scene. At the end of each frame FrameEnd passes the events through CaptionOf, and Show fills the
 * box and starts the countdown in left_. The same method runs that countdown down and calls Hide
 * when the time is up, the match is over or the stadium is gone. The box is looked up by tag when
 * it is first needed.
 */
#include "presentation/RefereeCaptions.h"

#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/Widgets.h"
#include "match/MatchEvents.h"
#include "match/Stadium.h"
#include "player/Player.h"

namespace {

namespace Event = Entities::Event;

std::string Name(const Entities::Player* p) { return p ? p->_name + " " + p->surname : std::string(); }

}  // namespace

// An advantage that was called back gives no caption here, and neither do restarts other than free
// kicks and penalties.
RefereeCaptions::Caption RefereeCaptions::CaptionOf(const Entities::MatchEvent& e) {
    if (const auto* r = e.As<Event::Restart>()) {
        if (r->kind == Entities::RestartKind::freeKick) return {"Free kick", ""};
        if (r->kind == Entities::RestartKind::penaltyKick) return {"Penalty", ""};
    } else if (e.As<Event::Offside>()) {
        return {"Offside", ""};
    } else if (const auto* a = e.As<Event::Advantage>(); a && !a->calledBack) {
        return {"Advantage", ""};
    } else if (const auto* c = e.As<Event::Card>()) {
        return {Name(c->player), c->red ? "red" : "yellow"};
    }
    return {};
}

void RefereeCaptions::FrameEnd() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium || stadium->GetNode().IsDestroyed()) {
        // With no match a caption still up is taken down once; Hide zeroes left_, so later frames
        // do nothing.
        if (left_ > 0.0f) Hide();
        return;
    }
    // The last call of the frame is the one shown (a card after the free kick it came with).
    for (const Entities::MatchEvent& e : stadium->Events()) {
        const Caption caption = CaptionOf(e);
        if (!caption.text.empty()) Show(caption);
    }
    // A new caption loses its first frame's time at once: from 2.5 s, frames of 0.02 s leave 2.48
    // s, then 2.46 s.
    if (left_ > 0.0f) {
        left_ -= GetScene().GetTime().frameDuration;
        if (left_ <= 0.0f || stadium->IsOver()) Hide();
    }
}

host::Node* RefereeCaptions::Box() {
    // Made with the game scene, as this is: found once, and gone with it.
    if (!panel_) {
        host::Node* panel = GetScene().FindWithTag(kPanelTag);
        panel_ = panel ? panel->FindChild("Box") : nullptr;
    }
    return panel_;
}

void RefereeCaptions::Show(const Caption& caption) {
    host::Node* panel = Box();
    if (!panel) return;
    left_ = kShownFor;
    panel->SetActive(true);
    if (host::Node* text = panel->FindChild("Text")) {
        if (auto* widget = text->GetComponent<host::ui::Text>()) widget->SetValue(caption.text);
    }
    if (host::Node* card = panel->FindChild("Card")) {
        // The card is switched off for a call without one, or the card of an earlier booking would
        // stay beside the new text.
        card->SetActive(!caption.card.empty());
        if (auto* picture = card->GetComponent<host::ui::Picture>())
            picture->SetImage(caption.card == "red" ? "UI/RedCard" : "UI/YellowCard");
    }
}

void RefereeCaptions::Hide() {
    left_ = 0.0f;
    if (host::Node* panel = Box()) panel->SetActive(false);
}
