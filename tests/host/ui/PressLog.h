#pragma once
// Records the presses its node receives, for the press routing tests.

#include <string>
#include <vector>

#include "host/Component.h"

namespace ui_test {

struct PressLog : host::Component {
    void OnPressDown() override { events.push_back("down"); }
    void OnPressUp() override { events.push_back("up"); }
    std::vector<std::string> events;
};

}  // namespace ui_test
