/*
 * Turns a data tree of timed events into an InputScript that holds them. LoadInputScript opens the
 * file, and ReadInputScript checks each event's shape before it adds the event to the script, so
 * the reads further down can rely on the keys they need.
 */
#include "content/InputScriptData.h"

#include <limits>

namespace Content {
namespace {

std::string Name(const DataValue& v) {
    std::string name = v.String();
    if (name.empty()) v.Fail("an input name must not be empty");
    return name;
}

}  // namespace

host::input::InputScript ReadInputScript(const DataValue& root) {
    root.OnlyKeys({"events"});
    host::input::InputScript script;
    const DataValue events = root["events"];
    for (std::size_t i = 0; i < events.Size(); ++i) {
        const DataValue e = events.At(i);
        e.OnlyKeys({"at", "pressKey", "releaseKey", "tapKey", "for", "pressButton", "releaseButton", "axis", "value",
                    "pointer"});
        // The upper bound is the largest float, so in effect this refuses negative times. Events
        // are added in file order, and their times are not compared with one another here.
        const double at = e["at"].FloatIn(0.0f, std::numeric_limits<float>::max());
        int kinds = 0;
        for (const char* kind :
             {"pressKey", "releaseKey", "tapKey", "pressButton", "releaseButton", "axis", "pointer"}) {
            kinds += e.Has(kind) ? 1 : 0;
        }
        if (kinds != 1)
            e.Fail(
                "an event does exactly one of pressKey, releaseKey, tapKey, pressButton, releaseButton, axis, pointer");
        // Both keys must be present or both absent. That is why the tapKey and axis lines below
        // can read "for" and "value" without looking for them first, and why a "for" beside
        // pressKey is refused.
        if (e.Has("for") != e.Has("tapKey")) e.Fail("\"for\" goes with tapKey, and tapKey needs it");
        if (e.Has("value") != e.Has("axis")) e.Fail("\"value\" goes with axis, and axis needs it");
        // The count above let exactly one kind through, so one of the following branches acts for
        // each event.
        if (auto key = e.Find("pressKey")) script.PressKey(at, Name(*key));
        if (auto key = e.Find("releaseKey")) script.ReleaseKey(at, Name(*key));
        if (auto key = e.Find("tapKey")) script.TapKey(at, Name(*key), e["for"].FloatIn(0.0f, 3600.0f));
        if (auto button = e.Find("pressButton")) script.PressButton(at, Name(*button));
        if (auto button = e.Find("releaseButton")) script.ReleaseButton(at, Name(*button));
        if (auto axis = e.Find("axis")) script.SetAxis(at, Name(*axis), e["value"].FloatIn(-1.0f, 1.0f));
        if (auto pointer = e.Find("pointer")) {
            const std::string state = pointer->String();
            if (state == "down")
                script.PointerDown(at);
            else if (state == "up")
                script.PointerUp(at);
            else
                pointer->Fail("\"" + state + "\" is not one of: down, up");
        }
    }
    return script;
}

host::input::InputScript LoadInputScript(const std::string& fileName) {
    const DataFile file = DataFile::Load(fileName);
    return ReadInputScript(file.Root());
}

}  // namespace Content
