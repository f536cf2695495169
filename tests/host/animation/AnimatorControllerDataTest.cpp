// Reading animator controllers from data: what a good file gives, and how bad files are refused
// with the file, the key path and the reason.

#include "content/AnimatorControllerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/animation/AnimStateBehaviour.h"

namespace {

using host::AnimatorConditionMode;
using host::AnimatorParameterType;
using Json = nlohmann::json;

// Does nothing when called. It exists so that the "Marker" named in kGood has a type to resolve
// to.
class Marker : public host::AnimStateBehaviour {};

// A small controller that uses every feature of the format.
const char* const kGood = R"({
  // comments are allowed
  "parameters": [
    {"name": "velocity", "type": "float", "default": 1.5},
    {"name": "count", "type": "int", "default": 3},
    {"name": "alert", "type": "bool", "default": true},
    {"name": "go", "type": "trigger"}
  ],
  "layers": [
    {
      "name": "Base Layer",
      "ik": true,
      "defaultState": "Idle",
      "states": [
        {
          "name": "Idle", "length": 2.0, "loop": true,
          "events": [{"time": 0.25, "function": "Step"}],
          "behaviours": ["Marker"],
          "transitions": [
            {"to": "Run", "duration": 0.2, "conditions": [{"parameter": "velocity", "mode": "greater", "value": 0.5}]},
            {"to": "Run", "exitTime": 0.9, "conditions": [{"parameter": "count", "mode": "equals", "value": 2}]}
          ]
        },
        {"name": "Run", "length": 0.5, "speed": 2.0, "speedParameter": "velocity"}
      ],
      "anyStateTransitions": [
        {"to": "Idle", "canTransitionToSelf": true, "conditions": [{"parameter": "go", "mode": "set"}]}
      ]
    }
  ]
})";

// Registers "Marker" for the length of each test. Without it kGood itself would be refused at
// layers[0].states[0].behaviours[0], and that error could hide the one a bad-file case is after.
class ControllerDataTest : public ::testing::Test {
protected:
    host::AnimStateBehaviourRegistry::Scoped marker{"Marker", [] { return std::make_unique<Marker>(); }};
};

// Follows kGood from top to bottom. Sizes are checked with ASSERT before elements are indexed, so
// a short list ends the test instead of reading past its end.
TEST_F(ControllerDataTest, GoodFileGivesEveryField) {
    const host::AnimatorController c = Content::ReadAnimatorController(Content::DataFile::FromText("good.json", kGood));
    // A controller takes its name from the label given to FromText; the JSON has no name key at
    // the top level.
    EXPECT_EQ(c.name, "good.json");
    ASSERT_EQ(c.parameters.size(), 4u);
    EXPECT_EQ(c.parameters[0].type, AnimatorParameterType::Float);
    EXPECT_FLOAT_EQ(c.parameters[0].defaultFloat, 1.5f);
    EXPECT_EQ(c.parameters[1].type, AnimatorParameterType::Int);
    EXPECT_EQ(c.parameters[1].defaultInt, 3);
    EXPECT_EQ(c.parameters[2].type, AnimatorParameterType::Bool);
    EXPECT_TRUE(c.parameters[2].defaultBool);
    EXPECT_EQ(c.parameters[3].type, AnimatorParameterType::Trigger);

    ASSERT_EQ(c.layers.size(), 1u);
    const host::AnimatorLayer& layer = c.layers[0];
    EXPECT_EQ(layer.name, "Base Layer");
    EXPECT_TRUE(layer.ik);
    EXPECT_EQ(layer.defaultState, "Idle");
    ASSERT_EQ(layer.states.size(), 2u);
    const host::AnimatorState& idle = layer.states[0];
    EXPECT_FLOAT_EQ(idle.length, 2.0f);
    EXPECT_TRUE(idle.loop);
    // Idle gives no speed in kGood, so this checks the default of 1. The loop check on Run below
    // does the same for a key left out there, with a default of false.
    EXPECT_FLOAT_EQ(idle.speed, 1.0f);
    ASSERT_EQ(idle.events.size(), 1u);
    EXPECT_FLOAT_EQ(idle.events[0].time, 0.25f);
    EXPECT_EQ(idle.events[0].function, "Step");
    EXPECT_EQ(idle.behaviours, std::vector<std::string>{"Marker"});
    ASSERT_EQ(idle.transitions.size(), 2u);
    EXPECT_EQ(idle.transitions[0].to, "Run");
    // A transition without an exit time keeps an empty optional, which differs from an exit time
    // of 0, a value the format accepts.
    EXPECT_FALSE(idle.transitions[0].exitTime.has_value());
    EXPECT_FLOAT_EQ(idle.transitions[0].duration, 0.2f);
    EXPECT_EQ(idle.transitions[0].conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_DOUBLE_EQ(idle.transitions[0].conditions[0].threshold, 0.5);
    // Exit times can't be negative, so -1 stands for a missing one: the check then fails with a
    // readable value and no empty optional is read.
    EXPECT_FLOAT_EQ(idle.transitions[1].exitTime.value_or(-1.0f), 0.9f);
    EXPECT_EQ(idle.transitions[1].conditions[0].mode, AnimatorConditionMode::Equals);

    const host::AnimatorState& run = layer.states[1];
    EXPECT_FALSE(run.loop);
    EXPECT_FLOAT_EQ(run.speed, 2.0f);
    EXPECT_EQ(run.speedParameter, "velocity");
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    EXPECT_TRUE(layer.anyStateTransitions[0].canTransitionToSelf);
    // "set" is the mode for the trigger "go". It takes no value, unlike the comparisons above, so
    // there is no threshold to check.
    EXPECT_EQ(layer.anyStateTransitions[0].conditions[0].mode, AnimatorConditionMode::IsSet);
}

// One way to spoil a good controller and the error it must cause. The change edits a copy of kGood
// in place. The key path must match in full, while the reason needs only to contain the given
// text, so wording around it can change without touching the table.
struct BadFile {
    const char* what;
    std::function<void(Json&)> change;
    const char* keyPath;
    const char* reason;  // a part of the reason
};

// Returns a reference into the document passed in, so assigning through it edits that document. On
// a non-const Json, operator[] adds a key that is absent, so a wrong key here would create an
// entry and not fail. The "misspelt key" case relies on that to add "lenght".
Json& Idle(Json& j) { return j["layers"][0]["states"][0]; }
// The condition that "velocity" is greater than 0.5, on Idle's first transition to Run. It has a
// float parameter, a mode and a value, so cases can break one of them and leave the other two
// valid.
Json& FirstCondition(Json& j) { return Idle(j)["transitions"][0]["conditions"][0]; }

// Applies each change to a fresh copy of the good controller and reads the result back as text. A
// new rule in the reader needs a row here; a change to kGood can shift the indices in the expected
// paths.
TEST_F(ControllerDataTest, BadFilesAreRefusedWithFileKeyPathAndReason) {
    // A missing key is reported at the object that lacks it, such as layers[0], and a bad value at
    // its own key. Some changes break more than one rule, and the expected path then fixes which
    // is reported. Renaming "count" to "velocity" also leaves Idle's second condition without its
    // parameter, yet the repeated name must be reported. Renaming Run to "Idle" likewise strands
    // the transitions to Run, and emptying the states strands the default state. The repeated
    // layer is a full copy of the first, so its name is the one thing wrong with it.
    const BadFile cases[] = {
        {"condition on an unknown parameter", [](Json& j) { FirstCondition(j)["parameter"] = "speed"; },
         "layers[0].states[0].transitions[0].conditions[0].parameter", "no parameter \"speed\""},
        {"transition to a missing state", [](Json& j) { Idle(j)["transitions"][0]["to"] = "Walk"; },
         "layers[0].states[0].transitions[0].to", "no state \"Walk\" in layer \"Base Layer\""},
        {"any-state transition to a missing state",
         [](Json& j) { j["layers"][0]["anyStateTransitions"][0]["to"] = "Walk"; },
         "layers[0].anyStateTransitions[0].to", "no state \"Walk\""},
        {"duplicate state names", [](Json& j) { j["layers"][0]["states"][1]["name"] = "Idle"; },
         "layers[0].states[1].name", "repeats the state name \"Idle\" of layers[0].states[0]"},
        {"no default state", [](Json& j) { j["layers"][0].erase("defaultState"); }, "layers[0]",
         "missing key \"defaultState\""},
        {"default state that does not exist", [](Json& j) { j["layers"][0]["defaultState"] = "Sleep"; },
         "layers[0].defaultState", "no state \"Sleep\""},
        {"duplicate parameter names", [](Json& j) { j["parameters"][1]["name"] = "velocity"; }, "parameters[1].name",
         "repeats the parameter name \"velocity\""},
        {"unknown parameter type", [](Json& j) { j["parameters"][0]["type"] = "double"; }, "parameters[0].type",
         "must be one of: float, int, bool, trigger"},
        {"default of the wrong kind", [](Json& j) { j["parameters"][2]["default"] = 1; }, "parameters[2].default",
         "must be true or false"},
        {"trigger with a default", [](Json& j) { j["parameters"][3]["default"] = true; }, "parameters[3].default",
         "a trigger has no default"},
        {"mode that does not fit the parameter", [](Json& j) { FirstCondition(j)["parameter"] = "alert"; },
         "layers[0].states[0].transitions[0].conditions[0].mode",
         "\"greater\" needs a float or int parameter; \"alert\" is a bool"},
        {"equals on a float", [](Json& j) { FirstCondition(j)["mode"] = "equals"; },
         "layers[0].states[0].transitions[0].conditions[0].mode", "needs an int parameter"},
        {"unknown mode", [](Json& j) { FirstCondition(j)["mode"] = "above"; },
         "layers[0].states[0].transitions[0].conditions[0].mode", "must be one of: greater, less"},
        {"comparison without a value", [](Json& j) { FirstCondition(j).erase("value"); },
         "layers[0].states[0].transitions[0].conditions[0]", "missing key \"value\""},
        {"trigger condition with a value",
         [](Json& j) { j["layers"][0]["anyStateTransitions"][0]["conditions"][0]["value"] = 1; },
         "layers[0].anyStateTransitions[0].conditions[0].value", "takes no value"},
        {"int threshold that is not whole", [](Json& j) { Idle(j)["transitions"][1]["conditions"][0]["value"] = 2.5; },
         "layers[0].states[0].transitions[1].conditions[0].value", "must be a whole number"},
        {"clip of no length", [](Json& j) { Idle(j)["length"] = 0; }, "layers[0].states[0].length",
         "must be more than 0 seconds"},
        {"negative speed", [](Json& j) { Idle(j)["speed"] = -1; }, "layers[0].states[0].speed", "at least 0"},
        {"speed parameter that is not a float",
         [](Json& j) { j["layers"][0]["states"][1]["speedParameter"] = "count"; }, "layers[0].states[1].speedParameter",
         "must name a float parameter; \"count\" is an int"},
        {"speed parameter that does not exist", [](Json& j) { j["layers"][0]["states"][1]["speedParameter"] = "pace"; },
         "layers[0].states[1].speedParameter", "no parameter \"pace\""},
        {"event outside the clip", [](Json& j) { Idle(j)["events"][0]["time"] = 1.5; },
         "layers[0].states[0].events[0].time", "between 0 and 1"},
        {"event without a function", [](Json& j) { Idle(j)["events"][0]["function"] = ""; },
         "layers[0].states[0].events[0].function", "needs the name of the operation"},
        {"behaviour nobody registered", [](Json& j) { Idle(j)["behaviours"][0] = "ShortPass"; },
         "layers[0].states[0].behaviours[0]", "no state behaviour type \"ShortPass\" is registered"},
        {"transition that would never wait", [](Json& j) { Idle(j)["transitions"][0].erase("conditions"); },
         "layers[0].states[0].transitions[0]", "needs a condition or an exit time"},
        {"any-state transition with an exit time",
         [](Json& j) { j["layers"][0]["anyStateTransitions"][0]["exitTime"] = 0.5; },
         "layers[0].anyStateTransitions[0].exitTime", "no source state"},
        {"any-state transition without a condition",
         [](Json& j) { j["layers"][0]["anyStateTransitions"][0].erase("conditions"); },
         "layers[0].anyStateTransitions[0]", "needs a condition"},
        {"self-transition flag on a state's own transition",
         [](Json& j) { Idle(j)["transitions"][0]["canTransitionToSelf"] = true; },
         "layers[0].states[0].transitions[0].canTransitionToSelf", "only any-state transitions"},
        {"negative exit time", [](Json& j) { Idle(j)["transitions"][1]["exitTime"] = -0.5; },
         "layers[0].states[0].transitions[1].exitTime", "at least 0"},
        {"negative duration", [](Json& j) { Idle(j)["transitions"][0]["duration"] = -1; },
         "layers[0].states[0].transitions[0].duration", "at least 0"},
        {"misspelt key", [](Json& j) { Idle(j)["lenght"] = 2; }, "layers[0].states[0].lenght", "unknown key"},
        {"no layers", [](Json& j) { j["layers"] = Json::array(); }, "layers", "at least one layer"},
        {"layers that are not a list", [](Json& j) { j["layers"] = Json::object(); }, "layers", "must be an array"},
        {"layer without states", [](Json& j) { j["layers"][0]["states"] = Json::array(); }, "layers[0].states",
         "at least one state"},
        {"two layers of one name", [](Json& j) { j["layers"].push_back(j["layers"][0]); }, "layers[1].name",
         "repeats the layer name \"Base Layer\""},
        {"state without a name", [](Json& j) { j["layers"][0]["states"][1]["name"] = ""; }, "layers[0].states[1].name",
         "needs a name"},
    };
    // The last argument makes the parser skip comments, which kGood contains; without it this
    // parse would throw. The argument before it keeps exceptions on, so a mistake in kGood stops
    // the test here and no case runs on a broken base.
    const Json good = Json::parse(kGood, nullptr, true, true);
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy for each case, so that one change can't carry over into the next.
        Json j = good;
        c.change(j);
        try {
            // Dumping to text sends the case through the same parsing as kGood in the test above.
            // This Json type writes object keys in alphabetical order, so "layers" comes before
            // "parameters" and "anyStateTransitions" before "states". The reader therefore has to
            // resolve names whatever order the keys come in.
            Content::ReadAnimatorController(Content::DataFile::FromText("bad.json", j.dump()));
            // Records the failure without leaving the function, so the remaining cases still run.
            // FAIL would return at the first file wrongly accepted.
            ADD_FAILURE() << "accepted";
        } catch (const Content::DataError& e) {
            EXPECT_EQ(e.File(), "bad.json");
            EXPECT_EQ(e.KeyPath(), c.keyPath);
            // The full reason is printed on a mismatch, since the check itself would show no more
            // than a position in the string.
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
        }
    }
}

TEST_F(ControllerDataTest, TextThatIsNotJsonIsRefused) {
    try {
        // The text stops just after the array opens, so parsing fails before there is a document
        // to look into. For that reason the file and the reason are checked and no key path is.
        Content::ReadAnimatorController(Content::DataFile::FromText("broken.json", "{\"layers\": ["));
        FAIL() << "accepted";
    } catch (const Content::DataError& e) {
        EXPECT_EQ(e.File(), "broken.json");
        EXPECT_NE(e.Reason().find("is not valid JSON"), std::string::npos) << e.Reason();
    }
}

TEST_F(ControllerDataTest, MissingFileIsRefusedByName) {
    try {
        // Goes through the loader that opens files by name, where the tests above supply their
        // text directly. No file of this name may be added to the data, or the test loses its
        // subject.
        Content::LoadAnimatorController("animation/no-such-controller.json");
        FAIL() << "accepted";
    } catch (const Content::DataError& e) {
        // Looks for the name within File() and does not compare the whole, so the test does not
        // depend on any directory in front of it.
        EXPECT_NE(e.File().find("no-such-controller.json"), std::string::npos) << e.File();
        EXPECT_NE(e.Reason().find("cannot be opened"), std::string::npos) << e.Reason();
    }
}

}  // namespace
