#pragma once
// A button of the on-screen controls: while a finger is on it, the input layer's virtual button
// of that name is held, exactly as a key bound to it would hold it (so "went down this frame"
// comes once, in the frame after the touch). Several fingers on several buttons hold them all.

#include <string>

#include "host/ui/Widgets.h"

namespace host::input {

class OnScreenButton : public ui::Control {
public:
    OnScreenButton() = default;
    explicit OnScreenButton(std::string button_) : button(std::move(button_)) {}

    std::string button;  // the virtual button it holds

    void OnPressDown() override;
    void OnPressUp() override;
    void OnDestroy() override;
    bool Holding() const { return holding_; }

private:
    void Hold(bool held);

    bool holding_ = false;
};

}  // namespace host::input
