#pragma once
// Panels of the user interface from data/ui/*.json: node trees of panels and widgets with their
// names, tags, active flags, layout rectangles, texts, pictures, toggles and buttons, the calls
// their controls make, and the names under which the game's records find them.
//
// A file holds {"textStyles": {name: style, ...}, "templates": {name: node, ...}, "nodes": [node, ...]}.
// A text style: {"size": canvas pixels, "colour": "#rrggbb[aa]", "align": "left" | "centre" |
// "right", "valign": "top" | "middle" | "bottom", "weight": "regular" | "bold" | "display", "style": another
// style it starts from}; the style named "default", if any, is where every text of the file starts.
// A node:
//   name, tag, active, rect [x, y, width, height], touchRect (the rect on touch screens, where
//   fingers need larger targets), anchor (the point of the parent's rectangle the
//   rect is placed from: "topLeft" (default), "top", "topRight", "left", "centre", "right",
//   "bottomLeft", "bottom", "bottomRight"), onScreen (true: placed from the whole screen instead),
//   fillScreen (true: covers the whole screen, margins beside or above the canvas included),
//   panel (true, or {"keyboard": false for a screen whose controls the keyboard does not move
//   between, "cancel": the path below it of the control Escape presses, "focus": the path of the
//   control the keyboard's focus starts on}), text ("..." or {"value": "...", "style":
//   name, and any key of a style}), picture ("path" or {"image": "path", "fill": 0..1, "tint": "#rrggbb[aa]", "fit":
//   "stretch" | "contain" | "cover", "aspect": width / height}), button {"interactable", "calls"}, toggle {"isOn",
//   "interactable", "calls"}, toggleGroup (true), blocker (true), components ([registered component names]), ref
//   ("Record.field" or [...]), children [node, ...], use (a template of the file: its keys apply where the node has
//   none; the node's vars are set
//        first and the template's vars may use them),
//   repeat {"count": n, "step": [dx, dy]} (n copies, each shifted by step and with {i} = 0..n-1),
//   vars {"name": "value"} (for "{name}" in the names, tags, texts, paths, refs and call texts below),
//   touchOnly (true: drawn and pressed on touch screens only), noTouch (true: only on screens that
//   take no touches), stick {"radius", "deadZone"} (the
//   on-screen joystick over the node's area), holds ("a virtual button" a finger on it holds).
// A call is {"action": name} with at most one of "text": "...", "number": n or "control": true,
// or {"show": ref} / {"hide": ref}, which shows or hides the node of that ref (made by this
// file or an earlier one).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "host/ui/Widgets.h"

namespace host {
class Node;
}
namespace host::ui {
class ActionRegistry;
class Control;
}  // namespace host::ui

namespace Content {

// Components that panel data may name, by name (e.g. the game's touch handling).
using ComponentFactories = std::map<std::string, std::function<void(host::Node&)>, std::less<>>;

class PanelBuilder {
public:
    // What one file may make: the game's own make a few hundred nodes, and a text of a few words.
    static constexpr int kMaxNodes = 20000;
    static constexpr std::size_t kMaxText = 4096;

    PanelBuilder(const host::ui::ActionRegistry& actions, ComponentFactories components);

    // Builds the file's nodes under `parent` and returns them. On a DataError nothing of the file
    // stays in the scene (what was built is destroyed at the end of the frame).
    std::vector<host::Node*> Build(const DataValue& root, host::Node& parent);
    // The files listed in data/ui/index.json, in order ({"files": ["menus.json", ...]}).
    std::vector<host::Node*> BuildAll(host::Node& parent, const std::string& index = "ui/index.json");

private:
    using Vars = std::map<std::string, std::string, std::less<>>;
    struct Description;

    host::Node& BuildNode(const Description& description, host::Node& parent, const Vars& vars, float dx, float dy);
    void BuildList(const DataValue& list, host::Node& parent, const Vars& vars,
                   const std::map<std::string, DataValue, std::less<>>& templates, std::vector<host::Node*>* built);
    std::string Expand(const DataValue& where, const std::string& text, const Vars& vars) const;
    void ReadStyles(const DataValue& root);
    host::ui::TextStyle ReadStyle(const DataValue& v, host::ui::TextStyle base) const;
    static host::ui::TextStyle ReadStyleKeys(const DataValue& v, host::ui::TextStyle base);
    void AddCalls(const DataValue& control, host::Node& node, const Vars& vars, host::ui::Control& widget);
    void AddTouchControls(const Description& description, host::Node& node, const Vars& vars);
    void ResolveShowAndHide();

    struct NodeSwitch {
        DataValue where;
        std::string ref;
        bool show = false;
        host::ui::Control* control = nullptr;
    };

    const host::ui::ActionRegistry& actions_;
    ComponentFactories components_;
    std::map<std::string, host::Node*, std::less<>> refs_;  // every ref built so far, to catch a name used twice
    std::vector<NodeSwitch> switches_;                      // show and hide calls of the file being built
    const std::map<std::string, DataValue, std::less<>>* templates_ = nullptr;
    std::map<std::string, host::ui::TextStyle, std::less<>> styles_;  // the file's text styles, by name
    int nodesBuilt_ = 0;                                              // by the file being built
};

}  // namespace Content
