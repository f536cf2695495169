#pragma once
// The referee's calls on screen: for a few seconds after each, the caption under the game-on bar
// says what was given ("Free kick", "Penalty", "Offside", "Advantage") or shows the card and the
// name of the player it was shown to. It reads the match's events at the end of every frame.

#include <string>

#include "host/Component.h"

namespace host {
class Node;
}
namespace Entities {
class Stadium;
struct MatchEvent;
}  // namespace Entities

class RefereeCaptions : public host::Component {
public:
    void FrameEnd() override;

    // How long a caption stays up, in seconds of the game.
    static constexpr float kShownFor = 2.5f;

    // The caption a call shows, and which card with it ("" for none, "yellow", "red"); empty
    // text for an event that is no call.
    struct Caption {
        std::string text;
        std::string card;
    };
    static Caption CaptionOf(const Entities::MatchEvent& event);

    static constexpr const char* kPanelTag = "RefereeCall";

private:
    // The caption's box in the panel, which shows and hides.
    host::Node* Box();
    void Show(const Caption& caption);
    void Hide();

    float left_ = 0.0f;
    host::Node* panel_ = nullptr;
};
