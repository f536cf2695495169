#include <gtest/gtest.h>

#include "content/InputData.h"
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
    input.BeginFrame(0.0);
    EXPECT_TRUE(input.GetButtonDown("Pass/Press"));
    EXPECT_TRUE(input.GetButtonDown("Shoot/Tackle"));
    EXPECT_TRUE(input.GetButton("Sprint"));
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("JoyStickTwoHorizontal"), 0.5f);
    EXPECT_TRUE(input.GetButton("JoyStickTwoShoot/Tackle"));
    EXPECT_TRUE(input.GetButton("JoyStickOneSprint"));
    EXPECT_FALSE(input.GetButton("JoyStickOneShoot/Tackle"));
}

TEST(InputData, RejectsKeysThatFeedNothingOrBoth) {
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
