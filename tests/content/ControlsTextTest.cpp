// The settings screen's table of controls comes from the input layer's key map.

#include <gtest/gtest.h>

#include "content/ControlsText.h"
#include "content/InputData.h"

namespace {

using Content::DescribeControls;

TEST(ControlsText, TheAuthoredMapReadsAsAPersonWouldSayIt) {
    // Each column is one string with a line for each action, in the order Move, Pass, Shoot /
    // tackle, Sprint, Pause, so line n of a device column belongs to line n of the actions. The
    // shared column is laid out by player instead.
    const Content::ControlsTable table = DescribeControls(Content::LoadInputMap());
    EXPECT_EQ(table.actions, "Move\nPass\nShoot / tackle\nSprint\nPause\n");
    EXPECT_EQ(table.keyboard, "Arrows / W A S D\nSpace\nX\nShift\nEsc\n");
    EXPECT_EQ(table.controller, "Left stick\nA\nB / X\nRB / RT\nStart\n");
    EXPECT_EQ(table.shared, "Player 1: Arrows, Period, Slash, Right Shift\nPlayer 2: W A S D, F, G, Left Shift\n");
}

TEST(ControlsText, FollowsTheMapWhateverItBinds) {
    host::input::InputMap map;
    map.keyboard.BindAxis("LeftArrow", "Horizontal", -1.0f);
    map.keyboard.BindAxis("J", "Horizontal", -1.0f);
    map.keyboard.BindButton("K", "Pass/Press");
    map.keyboard.BindButton("KeypadEnter", "Shoot/Tackle");
    map.keyboard.BindButton("LeftShift", "Sprint");  // one Shift alone is named as it is
    const Content::ControlsTable table = DescribeControls(map);
    // J is bound after LeftArrow yet comes first, so the keys are not listed in the order of
    // binding. Esc stands for Pause although this map binds nothing to it.
    EXPECT_EQ(table.keyboard, "J / Left\nK\nKeypad Enter\nLeft Shift\nEsc\n");
    EXPECT_EQ(table.controller, "-\n-\n-\n-\n-\n") << "no controller in the map";

    map.controllers.push_back({});
    map.controllers.front().buttons["North"] = {"JoyStickOneShoot/Tackle"};
    // The name starts with JoyStickTwo but sits on the first controller, so it must not show: Pass
    // stays "-", while North reads as Y.
    map.controllers.front().buttons["South"] = {"JoyStickTwoPass/Press"};  // the second controller's
    EXPECT_EQ(DescribeControls(map).controller, "-\n-\nY\n-\nStart\n");
}

}  // namespace
