#pragma once
// The settings screen's table of controls, made from the input layer's key map when the game
// starts, so that it always says what the keys and the controller's buttons really do: moving,
// passing, shooting and tackling, sprinting and pausing, one row each.

#include <string>

#include "host/input/InputSystem.h"

namespace Content {

// Three columns, row for row (lines end with "\n").
struct ControlsTable {
    std::string actions;
    std::string keyboard;
    std::string controller;  // the first controller's
    // Two people on one keyboard: a line each, its keys to move, pass, shoot and sprint; empty
    // when the map has no halves.
    std::string shared;
};

ControlsTable DescribeControls(const host::input::InputMap& map);

// What a person calls a key or a controller control: "Left Shift", "Esc", "A", "RB".
std::string KeyLabel(std::string_view key);
std::string ControllerLabel(std::string_view control);

}  // namespace Content
