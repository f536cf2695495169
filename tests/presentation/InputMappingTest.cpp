/*
 * Checks how a device, a controller id and a logical control name become the name the input layer
 * is asked for, and what reads under that name return. The mapping is tested first as a plain
 * static lookup with no scene. The later tests put axes and buttons into a Scene's input, run a
 * frame so they take effect, and read them back through InputController, by device and id or
 * merged for one person. The last two follow the list JoyStickManager keeps of connected
 * controllers, and what it logs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Log.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "presentation/InputController.h"
#include "presentation/JoyStickManager.h"

namespace {

using host::Scene;
using Others::InputController;
using Device = Others::Enums::ControllingDevice;
using Query = InputController::Query;

// One lookup and its answer. The query is part of the key because the same name can map for one
// kind of read and not for another: the first controller's "Sprint" maps when asked as held, and
// gives an empty name when asked as just pressed or as an axis.
struct NameCase {
    Device device;
    int id;
    const char* logical;
    Query query;
    const char* expected;  // empty: reads nothing
};

TEST(InputController, MapsLogicalNamesByDeviceAndControllerId) {
    // The keyboard's ids run the other way from the controllers': keyboard 1 is "KeyboardTwo" and
    // 2 is "KeyboardOne", while joystick 0 is "JoyStickOne" and 1 is "JoyStickTwo". The whole
    // keyboard passes even an unknown name through unchanged; a controller answers only for names
    // it knows, so "Submit" comes back empty.
    const NameCase cases[] = {
        {Device::keyboard, 0, "Horizontal", Query::axis, "Horizontal"},
        {Device::keyboard, 7, "Horizontal", Query::axis, "Horizontal"},             // any other id: the whole keyboard
        {Device::keyboard, 1, "Sprint", Query::buttonDown, "KeyboardTwoSprint"},    // the second half
        {Device::keyboard, 2, "Horizontal", Query::axis, "KeyboardOneHorizontal"},  // the first half
        {Device::keyboard, 0, "Anything", Query::button, "Anything"},
        {Device::joystick, 0, "Horizontal", Query::axis, "JoyStickOneHorizontal"},
        {Device::joystick, 1, "Horizontal", Query::axis, "JoyStickTwoHorizontal"},
        {Device::joystick, 0, "Vertical", Query::axis, "JoyStickOneVertical"},
        {Device::joystick, 1, "Vertical", Query::axis, "JoyStickTwoVertical"},
        {Device::joystick, 2, "Horizontal", Query::axis, ""},
        {Device::joystick, -1, "Vertical", Query::axis, ""},
        {Device::joystick, 0, "Shoot/Tackle", Query::button, "JoyStickOneShoot/Tackle"},
        {Device::joystick, 1, "Shoot/Tackle", Query::buttonDown, "JoyStickTwoShoot/Tackle"},
        {Device::joystick, 0, "Pass/Press", Query::buttonDown, "JoyStickOnePass/Press"},
        {Device::joystick, 1, "Pass/Press", Query::button, "JoyStickTwoPass/Press"},
        {Device::joystick, 0, "Sprint", Query::button, "JoyStickOneSprint"},
        {Device::joystick, 1, "Sprint", Query::button, "JoyStickTwoSprint"},
        {Device::joystick, 0, "Sprint", Query::buttonDown, ""},  // held only
        {Device::joystick, 0, "Submit", Query::button, ""},
        {Device::joystick, 0, "Sprint", Query::axis, ""},
        {Device::none, 0, "Horizontal", Query::axis, "JoyStickOneHorizontal"},  // not the keyboard: a controller
        {Device::none, 1, "Pass/Press", Query::buttonDown, "JoyStickTwoPass/Press"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(InputController::InputName(c.device, c.id, c.logical, c.query), c.expected)
            << Others::Enums::ToString(c.device) << " " << c.id << " " << c.logical << " " << static_cast<int>(c.query);
    }
}

TEST(InputController, QueriesTheInputLayerUnderTheMappedName) {
    Scene scene;
    auto& input = scene.Input();
    // The two values differ so that a read under the wrong name shows: keyboard id 7 must find
    // -0.5 under the plain name, joystick id 1 must find 0.75 under its prefixed one.
    input.SetAxis("Horizontal", -0.5f);
    input.SetAxis("JoyStickTwoHorizontal", 0.75f);
    input.PressButton("JoyStickOneSprint");
    input.PressButton("Pass/Press");
    scene.RunFrame(1.0 / 60.0);

    EXPECT_FLOAT_EQ(InputController::GetAxis(Device::keyboard, 7, "Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(InputController::GetAxis(Device::joystick, 1, "Horizontal"), 0.75f);
    // Id 2 maps to the empty name, which reads as a centred stick, not as another device's axis.
    EXPECT_FLOAT_EQ(InputController::GetAxis(Device::joystick, 2, "Horizontal"), 0.0f);
    EXPECT_TRUE(InputController::GetButton(Device::joystick, 0, "Sprint"));
    EXPECT_FALSE(InputController::GetButtonDown(Device::joystick, 0, "Sprint")) << "even in the frame it went down";
    // The input layer did see the press go down, so the false just above comes from the mapping
    // alone.
    EXPECT_TRUE(scene.Input().GetButtonDown("JoyStickOneSprint"));
    EXPECT_TRUE(InputController::GetButtonDown(Device::keyboard, 0, "Pass/Press"));
    // The press was made under the plain name, and the first controller looks under
    // "JoyStickOnePass/Press".
    EXPECT_FALSE(InputController::GetButtonDown(Device::joystick, 0, "Pass/Press"));
    // Nothing is released before this second frame, so the press stops being new but still counts
    // as held.
    scene.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(InputController::GetButtonDown(Device::keyboard, 0, "Pass/Press"));
    EXPECT_TRUE(InputController::GetButton(Device::keyboard, 0, "Pass/Press"));
}

// One person at a device (online): the keyboard and the first controller both steer his side,
// the stick pushed further winning and a button held on either counting; the second controller
// is someone else's.
TEST(InputController, OnePersonPlaysWithTheKeyboardOrTheFirstController) {
    struct Case {
        const char* what;
        float keys, pad;   // "Horizontal" on the keyboard, on the first controller
        const char* held;  // a button pressed, or none
        float stickX;      // the person's command
        bool pass, shoot, sprint;
    };
    // The further push is judged by size, not sign: -1.0 beats a resting 0.0, and 0.9 beats -0.3.
    // The mixed row also rules out adding the two, which would give 0.6.
    const Case cases[] = {
        {"the controller's stick alone", 0.0f, 0.8f, nullptr, 0.8f, false, false, false},
        {"the keys alone", -1.0f, 0.0f, nullptr, -1.0f, false, false, false},
        {"both: the stick pushed further", -0.3f, 0.9f, nullptr, 0.9f, false, false, false},
        {"the controller's pass", 0.0f, 0.0f, "JoyStickOnePass/Press", 0.0f, true, false, false},
        {"the controller's shot", 0.0f, 0.0f, "JoyStickOneShoot/Tackle", 0.0f, false, true, false},
        {"the controller's sprint", 0.0f, 0.0f, "JoyStickOneSprint", 0.0f, false, false, true},
        {"the keyboard's pass", 0.0f, 0.0f, "Pass/Press", 0.0f, true, false, false},
        {"the second controller's pass", 0.0f, 0.0f, "JoyStickTwoPass/Press", 0.0f, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh scene for each row, since a pressed button is not released here and would still
        // be held in the next.
        Scene scene;
        auto& controller = scene.CreateNode("Input").AddComponent<InputController>();
        scene.Input().SetAxis("Horizontal", c.keys);
        scene.Input().SetAxis("JoyStickOneHorizontal", c.pad);
        if (c.held) scene.Input().PressButton(c.held);
        scene.RunFrame(1.0 / 60.0);
        const Others::UserCommand command = controller.OnePerson();
        EXPECT_FLOAT_EQ(command.stickX, c.stickX) << c.what;
        EXPECT_EQ(command.pass, c.pass) << c.what;
        // The held and just-pressed flags share one expected value only because the command is
        // read in the very frame of the press.
        EXPECT_EQ(command.passDown, c.pass) << c.what << ": went down this frame";
        EXPECT_EQ(command.shoot, c.shoot) << c.what;
        EXPECT_EQ(command.shootDown, c.shoot) << c.what;
        EXPECT_EQ(command.sprint, c.sprint) << c.what;
    }
}

TEST(JoyStickManager, KeepsAndLogsTheConnectedControllersAsTheyComeAndGo) {
    Scene scene;
    scene.Input().ConnectController(0, "Gamepad A");
    scene.Input().ConnectController(1, "Gamepad B");
    // Capturing starts before the manager is created, because it logs the controllers already
    // connected at that moment; no frame has run when the list and log are first checked.
    host::LogCapture log;
    auto& manager = scene.CreateNode("JoyStickManager").AddComponent<Managers::JoyStickManager>();
    EXPECT_EQ(Managers::JoyStickManager::Instance(), &manager);
    EXPECT_EQ(manager.ConnectedJoyPads(), (std::vector<std::string>{"Gamepad A", "Gamepad B"}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Gamepad A", "Gamepad B"}));

    // A controller plugged in later joins the list and the log; one pulled out leaves its slot
    // empty, and nothing is logged for it.
    scene.Input().ConnectController(2, "Late pad");
    scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(manager.ConnectedJoyPads(), (std::vector<std::string>{"Gamepad A", "Gamepad B", "Late pad"}));
    scene.Input().DisconnectController(0);
    scene.RunFrame(1.0 / 60.0);
    // The emptied slot keeps its place, so "Gamepad B" stays at index 1 instead of sliding down to
    // 0.
    EXPECT_EQ(manager.ConnectedJoyPads(), (std::vector<std::string>{"", "Gamepad B", "Late pad"}));
    // Still three lines after two frames: a controller that stays connected is not logged again.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Gamepad A", "Gamepad B", "Late pad"}));
}

TEST(JoyStickManager, WithNoControllerTheListIsEmptyAndNothingIsLogged) {
    Scene scene;
    host::LogCapture log;
    auto& manager = scene.CreateNode("JoyStickManager").AddComponent<Managers::JoyStickManager>();
    EXPECT_TRUE(manager.ConnectedJoyPads().empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
