/*
 * Turns the input configuration's data tree into the host's InputMap. LoadInputMap opens the file
 * and passes its root to ReadInputMap, which binds the keyboard entries one by one and then adds
 * the controllers and the stick, both of which may be absent. Bad input is reported through Fail
 * on the value at fault, and the map is returned only once the whole tree has been read.
 */
#include "content/InputData.h"

namespace Content {
namespace {

// A name or a list of names.
std::vector<std::string> Names(const DataValue& v) {
    // A plain string gives the same result as a list of one. An empty list passes the check below
    // and gives no names, so a key or control with one feeds nothing.
    std::vector<std::string> names;
    if (v.IsArray()) {
        for (std::size_t i = 0; i < v.Size(); ++i) names.push_back(v.At(i).String());
    } else {
        names.push_back(v.String());
    }
    for (const std::string& n : names) {
        if (n.empty()) v.Fail("an input name must not be empty");
    }
    return names;
}

host::input::ControllerMap ReadController(const DataValue& v) {
    v.OnlyKeys({"buttons", "axes"});
    host::input::ControllerMap map;
    if (auto buttons = v.Find("buttons")) {
        for (const std::string& control : buttons->Keys()) map.buttons[control] = Names((*buttons)[control]);
    }
    if (auto axes = v.Find("axes")) {
        for (const std::string& control : axes->Keys()) map.axes[control] = Names((*axes)[control]);
    }
    return map;
}

}  // namespace

host::input::InputMap ReadInputMap(const DataValue& root) {
    root.OnlyKeys({"keyboard", "controllers", "stick"});
    host::input::InputMap map;
    const DataValue keyboard = root["keyboard"];
    for (std::size_t i = 0; i < keyboard.Size(); ++i) {
        const DataValue entry = keyboard.At(i);
        entry.OnlyKeys({"key", "axis", "value", "button"});
        const std::string key = entry["key"].String();
        if (key.empty()) entry["key"].Fail("a key needs a name");
        const bool isAxis = entry.Has("axis");
        // Equal flags mean the entry has both keys or neither, so one comparison refuses both
        // cases: axis and button together give true == true, and a bare key gives false == false.
        if (isAxis == entry.Has("button")) entry.Fail("a key feeds either an axis or a button");
        if (isAxis) {
            const float value = entry["value"].FloatIn(-1.0f, 1.0f);
            if (value == 0.0f) entry["value"].Fail("a key on an axis must move it");
            for (const std::string& axis : Names(entry["axis"])) map.keyboard.BindAxis(key, axis, value);
        } else {
            if (entry.Has("value")) entry["value"].Fail("only a key on an axis has a value");
            for (const std::string& button : Names(entry["button"])) map.keyboard.BindButton(key, button);
        }
    }
    if (auto controllers = root.Find("controllers")) {
        for (std::size_t i = 0; i < controllers->Size(); ++i)
            map.controllers.push_back(ReadController(controllers->At(i)));
    }
    if (auto stick = root.Find("stick")) {
        stick->OnlyKeys({"horizontal", "vertical"});
        map.stick.horizontal = (*stick)["horizontal"].String();
        map.stick.vertical = (*stick)["vertical"].String();
    }
    return map;
}

host::input::InputMap LoadInputMap(const std::string& fileName) {
    const DataFile file = DataFile::Load(fileName);
    return ReadInputMap(file.Root());
}

}  // namespace Content
