/*
 * Checks the two readers of input data: the key map that gives keys and controller controls their
 * game names, and the script that becomes a list of timed events. The map is tested through a real
 * InputSystem, with device events going in and named buttons and axes coming out. The refusal
 * tests parse each text first and then expect the reader to throw, so their texts must be valid
 * JSON.
 */
#include <gtest/gtest.h>

#include "content/InputData.h"
#include "content/InputScriptData.h"
#include "host/input/InputSystem.h"

namespace {

TEST(InputData, TheAuthoredMapFeedsTheGamesNames) {
    host::input::InputSystem input(Content::LoadInputMap());
    input.ConnectController(0, "Pad one");
    input.ConnectController(1, "Pad two");
    input.PressKey("Space");
    input.PressKey("X");
    input.PressKey("LeftShift");
    input.PressKey("Return");
    input.PressKey("A");
    input.PressKey("UpArrow");
    input.SetControllerAxis(1, "LeftStickX", 0.5f);
    input.SetControllerButton(1, "West", true);
    input.SetControllerButton(0, "RightShoulder", true);
    // The presses are made before the frame begins, and the questions are asked within it, where
    // GetButtonDown reports buttons that have just gone down.
    input.BeginFrame(0.0);
    EXPECT_TRUE(input.GetButtonDown("Pass/Press"));
    EXPECT_TRUE(input.GetButtonDown("Shoot/Tackle"));
    EXPECT_TRUE(input.GetButton("Sprint"));
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    // Controller 1 feeds the names beginning with JoyStickTwo and controller 0 those with
    // JoyStickOne. The stick's 0.5 arrives unscaled.
    EXPECT_FLOAT_EQ(input.GetAxis("JoyStickTwoHorizontal"), 0.5f);
    EXPECT_TRUE(input.GetButton("JoyStickTwoShoot/Tackle"));
    EXPECT_TRUE(input.GetButton("JoyStickOneSprint"));
    // West was pressed on the second controller only, so the first one's name must stay silent.
    EXPECT_FALSE(input.GetButton("JoyStickOneShoot/Tackle"));
}

TEST(InputData, RejectsKeysThatFeedNothingOrBoth) {
    // Each text breaks one rule: an axis value of 0, an axis and a button together, neither of
    // them, an empty key, a value on a button, an empty button name, and an unknown section.
    const char* bad[] = {
        R"({"keyboard": [{"key": "A", "axis": "Horizontal", "value": 0}]})",
        R"({"keyboard": [{"key": "A", "axis": "Horizontal", "value": 1, "button": "Submit"}]})",
        R"({"keyboard": [{"key": "A"}]})",
        R"({"keyboard": [{"key": "", "button": "Submit"}]})",
        R"({"keyboard": [{"key": "A", "button": "Submit", "value": 1}]})",
        R"({"keyboard": [], "controllers": [{"buttons": {"South": ""}}]})",
        R"({"keyboard": [], "mouse": {}})",
    };
    for (const char* text : bad) {
        const auto file = Content::DataFile::FromText("input.json", text);
        EXPECT_THROW(Content::ReadInputMap(file.Root()), Content::DataError) << text;
    }
}

}  // namespace

namespace {

TEST(InputScriptData, ReadsTimedEventsInTimeOrder) {
    const auto file = Content::DataFile::FromText("script.json", R"({"events": [
        {"at": 1.0, "tapKey": "Space", "for": 0.1},
        {"at": 0.5, "axis": "Horizontal", "value": -1},
        {"at": 2.0, "pointer": "down"},
        {"at": 2.0, "pressButton": "Submit"}]})");
    const auto events = Content::ReadInputScript(file.Root()).Events();
    using Kind = host::input::InputEvent::Kind;
    // Four entries give five events, because the tap becomes a press at 1.0 and a release 0.1
    // later, at 1.1. The entry at 0.5 moves to the front, and the two at 2.0 keep their order in
    // the file.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, Kind::setAxis);
    EXPECT_FLOAT_EQ(events[0].value, -1.0f);
    EXPECT_EQ(events[1].kind, Kind::pressKey);
    EXPECT_EQ(events[2].kind, Kind::releaseKey);
    EXPECT_NEAR(events[2].time, 1.1, 1e-6);
    EXPECT_EQ(events[3].kind, Kind::pointerDown);
    EXPECT_EQ(events[4].kind, Kind::pressButton);
    EXPECT_EQ(events[4].name, "Submit");
}

TEST(InputScriptData, RejectsEventsThatDoNothingOrTwoThings) {
    // A tap without its length, an axis without its value and a value of 2 are refused too, as are
    // a negative time and an unknown pointer action.
    for (const char* text :
         {R"({"events": [{"at": 1}]})", R"({"events": [{"at": 1, "pressKey": "A", "releaseKey": "A"}]})",
          R"({"events": [{"at": -1, "pressKey": "A"}]})", R"({"events": [{"at": 1, "tapKey": "A"}]})",
          R"({"events": [{"at": 1, "axis": "Horizontal"}]})", R"({"events": [{"at": 1, "pointer": "left"}]})",
          R"({"events": [{"at": 1, "axis": "Horizontal", "value": 2}]})"}) {
        const auto file = Content::DataFile::FromText("script.json", text);
        EXPECT_THROW(Content::ReadInputScript(file.Root()), Content::DataError) << text;
    }
}

}  // namespace
