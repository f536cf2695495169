#pragma once
// The input layer's configuration from data/input.json: which keys, controller controls and
// on-screen stick feed which virtual axes and buttons.
//
// {"keyboard": [{"key": "LeftArrow", "axis": "Horizontal", "value": -1}, {"key": "Space", "button": "Pass/Press"}],
//  "controllers": [{"buttons": {"South": ["JoyStickOnePass/Press"]}, "axes": {"LeftStickX":
//  ["JoyStickOneHorizontal"]}}], "stick": {"horizontal": "Horizontal", "vertical": "Vertical"}}

#include "content/DataFile.h"
#include "host/input/InputSystem.h"

namespace Content {

host::input::InputMap ReadInputMap(const DataValue& root);
host::input::InputMap LoadInputMap(const std::string& fileName = "input.json");

}  // namespace Content
