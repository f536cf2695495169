/*
 * Builds the text columns of the controls table by searching the input map backwards, from an
 * action to the keys and controls that feed it. DescribeControls asks the KeysFeeding and
 * Controller helpers for each action, Grouped shortens sets of keys to one label, and Joined turns
 * the list into a cell. KeyLabel and ControllerLabel supply the wording for single names. Nothing
 * is stored between calls, so a changed map needs a new call.
 */
#include "content/ControlsText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Content {
namespace {

using host::input::InputMap;

// The window's devices pause the match (or go back a screen) on a controller's Start, as they do
// on the input layer's escape key.
constexpr std::string_view kControllerPause = "Start";

// Keeps the order of first appearance and drops repeats. An empty list gives "-", so a cell always
// has some text.
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    // These views point into the strings of parts, which outlive them.
    std::vector<std::string_view> seen;
    for (const std::string& part : parts) {
        // A stick feeds two axes and reads once.
        if (std::find(seen.begin(), seen.end(), part) != seen.end()) continue;
        seen.push_back(part);
        if (!out.empty()) out += " / ";
        out += part;
    }
    return out.empty() ? std::string("-") : out;
}

bool Has(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Keys that come as a set read as one: the four arrows, W A S D, a left and a right Shift.
std::vector<std::string> Grouped(std::vector<std::string> keys) {
    std::vector<std::string> out;
    // Replaces a set by its label only when every key of it is there. With W, A, S, D and UpArrow
    // the result is "W A S D", then "Up", since one arrow is not the set.
    const auto take = [&](std::initializer_list<std::string_view> set, const char* label) {
        for (std::string_view key : set) {
            if (!Has(keys, key)) return;
        }
        // Runs only after the whole set was found, so each find succeeds and erase never gets the
        // end iterator. The keys are this function's own copy.
        for (std::string_view key : set) keys.erase(std::find(keys.begin(), keys.end(), key));
        out.emplace_back(label);
    };
    // The order of these calls is the order of the labels, and single keys follow after all sets.
    take({"UpArrow", "LeftArrow", "DownArrow", "RightArrow"}, "Arrows");
    take({"W", "A", "S", "D"}, "W A S D");
    take({"LeftShift", "RightShift"}, "Shift");
    take({"LeftControl", "RightControl"}, "Ctrl");
    for (const std::string& key : keys) out.push_back(KeyLabel(key));
    return out;
}

std::vector<std::string> KeysFeedingButton(const InputMap& map, std::string_view button) {
    std::vector<std::string> keys;
    for (const auto& [key, feeds] : map.keyboard.keys) {
        if (Has(feeds.buttons, button)) keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> KeysFeedingAxes(const InputMap& map, std::string_view horizontal, std::string_view vertical) {
    std::vector<std::string> keys;
    for (const auto& [key, feeds] : map.keyboard.keys) {
        for (const host::input::AxisFeed& feed : feeds.axes) {
            if (feed.axis == horizontal || feed.axis == vertical) {
                keys.push_back(key);
                // A key is listed once even if it feeds both axes. Listed twice, it would survive
                // the grouping, which erases one copy, and the cell would read "Arrows / Up".
                break;
            }
        }
    }
    return keys;
}

std::vector<std::string> ControllerButtons(const InputMap& map, std::string_view button) {
    std::vector<std::string> labels;
    // Only the first controller is described, and calling front() on an empty list is undefined.
    if (map.controllers.empty()) return labels;
    for (const auto& [control, names] : map.controllers.front().buttons) {
        if (Has(names, button)) labels.push_back(ControllerLabel(control));
    }
    return labels;
}

std::vector<std::string> ControllerSticks(const InputMap& map, std::string_view horizontal, std::string_view vertical) {
    std::vector<std::string> labels;
    if (map.controllers.empty()) return labels;
    for (const auto& [control, names] : map.controllers.front().axes) {
        // Both axes of a stick may match here and give the same label twice; Joined reduces them
        // to one.
        if (Has(names, horizontal) || Has(names, vertical)) labels.push_back(ControllerLabel(control));
    }
    return labels;
}

}  // namespace

// Looks for a fixed label first, then splits the name where a capital follows a small letter. A
// name with neither, such as "W", comes back unchanged.
std::string KeyLabel(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kNamed{
        {{"Escape", "Esc"},
         {"Return", "Enter"},
         {"UpArrow", "Up"},
         {"DownArrow", "Down"},
         {"LeftArrow", "Left"},
         {"RightArrow", "Right"},
         {"LeftShift", "Left Shift"},
         {"RightShift", "Right Shift"}}};
    for (const auto& [name, label] : kNamed) {
        if (key == name) return std::string(label);
    }
    // "KeypadEnter" reads "Keypad Enter".
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // In "KeypadEnter" the space goes in at index 6, where "E" follows "d". Testing i first
        // keeps key[i - 1] inside the text.
        if (i > 0 && key[i] >= 'A' && key[i] <= 'Z' && key[i - 1] >= 'a' && key[i - 1] <= 'z') out += ' ';
        out += key[i];
    }
    return out;
}

std::string ControllerLabel(std::string_view control) {
    // The face buttons by where they sit, as the common pads letter them.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kNamed{
        {{"South", "A"},
         {"East", "B"},
         {"West", "X"},
         {"North", "Y"},
         {"LeftShoulder", "LB"},
         {"RightShoulder", "RB"},
         {"LeftTrigger", "LT"},
         {"RightTrigger", "RT"},
         {"LeftStickX", "Left stick"},
         {"LeftStickY", "Left stick"}}};
    for (const auto& [name, label] : kNamed) {
        if (control == name) return std::string(label);
    }
    if (control == "RightStickX" || control == "RightStickY") return "Right stick";
    // Controls without a label of their own are worded as keys are, so "Start" stays "Start".
    return KeyLabel(control);
}

ControlsTable DescribeControls(const InputMap& map) {
    struct Row {
        const char* action;
        std::vector<std::string> keys;
        std::vector<std::string> pad;
    };
    // Controller feeds are looked up with this prefix, as in "JoyStickOneSprint", while the
    // keyboard column uses the bare "Sprint".
    const std::string one = "JoyStickOne";
    const Row rows[] = {
        {"Move", Grouped(KeysFeedingAxes(map, "Horizontal", "Vertical")),
         ControllerSticks(map, one + "Horizontal", one + "Vertical")},
        {"Pass", Grouped(KeysFeedingButton(map, "Pass/Press")), ControllerButtons(map, one + "Pass/Press")},
        {"Shoot / tackle", Grouped(KeysFeedingButton(map, "Shoot/Tackle")),
         ControllerButtons(map, one + "Shoot/Tackle")},
        {"Sprint", Grouped(KeysFeedingButton(map, "Sprint")), ControllerButtons(map, one + "Sprint")},
        {"Pause",
         {KeyLabel(host::input::InputSystem::kEscapeKey)},
         map.controllers.empty() ? std::vector<std::string>{}
                                 : std::vector<std::string>{std::string(kControllerPause)}},
    };
    ControlsTable table;
    // Every row adds exactly one line to each column, with "-" where nothing is bound. That keeps
    // the three columns level.
    for (const Row& row : rows) {
        table.actions += std::string(row.action) + "\n";
        table.keyboard += Joined(row.keys) + "\n";
        table.controller += Joined(row.pad) + "\n";
    }
    int player = 1;
    for (const std::string half : {"KeyboardOne", "KeyboardTwo"}) {
        const std::vector<std::string> move = KeysFeedingAxes(map, half + "Horizontal", half + "Vertical");
        // A half without movement keys gets no line, whatever its buttons. The player number
        // counts the lines written, so it does not advance either.
        if (move.empty()) continue;
        table.shared += "Player " + std::to_string(player++) + ": " + Joined(Grouped(move)) + ", " +
                        Joined(Grouped(KeysFeedingButton(map, half + "Pass/Press"))) + ", " +
                        Joined(Grouped(KeysFeedingButton(map, half + "Shoot/Tackle"))) + ", " +
                        Joined(Grouped(KeysFeedingButton(map, half + "Sprint"))) + "\n";
    }
    return table;
}

}  // namespace Content
