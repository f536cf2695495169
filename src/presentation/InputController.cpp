/*
 * Builds both users' commands once a frame. FrameStart takes them from the source if it yields
 * any, otherwise from FromDevices, keeps them in commands_ and passes them to the stadium. Device
 * reads go through InputName, which turns a logical control into the input layer's name; an empty
 * name reads as zero or not pressed. The pause request is held between frames until FrameStart has
 * gathered the commands and clears it.
 */
#include "presentation/InputController.h"

#include <array>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "presentation/TouchDetection.h"

namespace Others {
namespace {

struct Mapping {
    std::string_view logical;
    std::string_view first;   // controller id 0
    std::string_view second;  // controller id 1
};

constexpr std::array kAxes{
    Mapping{"Horizontal", "JoyStickOneHorizontal", "JoyStickTwoHorizontal"},
    Mapping{"Vertical", "JoyStickOneVertical", "JoyStickTwoVertical"},
};
constexpr std::array kButtons{
    Mapping{"Shoot/Tackle", "JoyStickOneShoot/Tackle", "JoyStickTwoShoot/Tackle"},
    Mapping{"Pass/Press", "JoyStickOnePass/Press", "JoyStickTwoPass/Press"},
    Mapping{"Sprint", "JoyStickOneSprint", "JoyStickTwoSprint"},
};
// Sprint is only ever held, so it has no went-down form for controllers.
constexpr std::array kButtonsDown{
    Mapping{"Shoot/Tackle", "JoyStickOneShoot/Tackle", "JoyStickTwoShoot/Tackle"},
    Mapping{"Pass/Press", "JoyStickOnePass/Press", "JoyStickTwoPass/Press"},
};

// A name that is not in the table gives an empty string: with id 1, "Sprint" finds
// "JoyStickTwoSprint" in kButtons but nothing in kButtonsDown. Every id but 0 takes the second
// column, so InputName turns away ids other than 0 and 1 first.
template <std::size_t N>
std::string Lookup(const std::array<Mapping, N>& table, int id, std::string_view logical) {
    for (const Mapping& m : table) {
        if (m.logical == logical) return std::string(id == 0 ? m.first : m.second);
    }
    return {};
}

// The static queries have no component to ask for its scene, so they use the current one; null
// here makes them report no input.
host::input::InputSystem* Layer() {
    host::Scene* scene = host::Scene::Current();
    return scene ? &scene->Input() : nullptr;
}

}  // namespace

// The keyboard ignores the query kind and checks no table. "Sprint" becomes "KeyboardTwoSprint"
// for id 1, "KeyboardOneSprint" for id 2, and stays "Sprint" for any other id.
std::string InputController::InputName(Enums::ControllingDevice device, int id, std::string_view logical, Query query) {
    if (device == Enums::ControllingDevice::keyboard) {
        if (id == kKeyboardSecondHalf) return "KeyboardTwo" + std::string(logical);
        if (id == kKeyboardFirstHalf) return "KeyboardOne" + std::string(logical);
        return std::string(logical);
    }
    if (id != 0 && id != 1) return {};
    switch (query) {
        case Query::axis:
            return Lookup(kAxes, id, logical);
        case Query::button:
            return Lookup(kButtons, id, logical);
        case Query::buttonDown:
            return Lookup(kButtonsDown, id, logical);
    }
    return {};
}

float InputController::GetAxis(Enums::ControllingDevice device, int id, const std::string& axis) {
    const std::string name = InputName(device, id, axis, Query::axis);
    auto* layer = Layer();
    return name.empty() || !layer ? 0.0f : layer->GetAxis(name);
}

bool InputController::GetButton(Enums::ControllingDevice device, int id, const std::string& button) {
    const std::string name = InputName(device, id, button, Query::button);
    auto* layer = Layer();
    return !name.empty() && layer && layer->GetButton(name);
}

bool InputController::GetButtonDown(Enums::ControllingDevice device, int id, const std::string& button) {
    const std::string name = InputName(device, id, button, Query::buttonDown);
    auto* layer = Layer();
    return !name.empty() && layer && layer->GetButtonDown(name);
}

// Reads from the scene it is given, not the current one. The screen button, start and pause fields
// are not set here; FromDevices fills them afterwards.
UserCommand InputController::Read(const host::Scene& scene, Enums::ControllingDevice device, int id) {
    const host::input::InputSystem& input = scene.Input();
    const auto axis = [&](std::string_view logical) {
        const std::string name = InputName(device, id, logical, Query::axis);
        return name.empty() ? 0.0f : input.GetAxis(name);
    };
    const auto held = [&](std::string_view logical) {
        const std::string name = InputName(device, id, logical, Query::button);
        return !name.empty() && input.GetButton(name);
    };
    const auto down = [&](std::string_view logical) {
        const std::string name = InputName(device, id, logical, Query::buttonDown);
        return !name.empty() && input.GetButtonDown(name);
    };
    UserCommand c;
    c.stickX = axis("Horizontal");
    c.stickY = axis("Vertical");
    c.pass = held("Pass/Press");
    c.passDown = down("Pass/Press");
    c.shoot = held("Shoot/Tackle");
    c.shootDown = down("Shoot/Tackle");
    c.sprint = held("Sprint");
    return c;
}

namespace {

// The first node of that name with a touch pulse, shown or hidden.
TouchDetection* FindButton(host::Node& node, std::string_view name) {
    // Depth first, in child order. A node with the right name but no TouchDetection does not end
    // the search, and a destroyed node is skipped with everything below it.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        host::Node* child = node.Child(i);
        if (child->IsDestroyed()) continue;
        if (child->Name() == name) {
            if (auto* touch = child->GetComponent<TouchDetection>()) return touch;
        }
        if (TouchDetection* found = FindButton(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void InputController::FindScreenButtons() {
    host::Scene& scene = GetScene();
    // The cached pointers hold only for the structure version they were found at. A button that
    // was not found stays null until the version changes.
    if (buttonsFoundAt_ == scene.StructureVersion()) return;
    buttonsFoundAt_ = scene.StructureVersion();
    passButton_ = FindButton(scene.Root(), "Pass");
    shootButton_ = FindButton(scene.Root(), "Shoot");
}

InputController::UserCommands InputController::FromDevices() {
    host::Scene& scene = GetScene();
    const Managers::MatchSetup* setup = Managers::MatchSetup::Current();
    UserCommands out{};
    // User two playing on the keyboard's second half leaves user one the first; otherwise user
    // one's keyboard is the whole of it.
    const Managers::UserController* two = setup ? &setup->UserTwo() : nullptr;
    const bool shared = two && two->controllingDevice == Enums::ControllingDevice::keyboard &&
                        two->deviceID == kKeyboardSecondHalf && two->isControllingTeam &&
                        two->side != Enums::Side::none;
    for (std::size_t user = 0; user < out.size(); ++user) {
        const Managers::UserController* chosen = setup ? (user == 0 ? &setup->UserOne() : two) : nullptr;
        if (!chosen) {
            // Without a setup both users read the whole keyboard, so one key press lands in both
            // commands.
            out[user] = Read(scene, Enums::ControllingDevice::keyboard, kWholeKeyboard);
            continue;
        }
        // With user two on a side with keyboard id 1, user one's keyboard id 0 is read as 2, so
        // "Horizontal" becomes "KeyboardOneHorizontal". The change is to this local copy; the
        // setup keeps its id.
        int id = chosen->deviceID;
        if (user == 0 && shared && chosen->controllingDevice == Enums::ControllingDevice::keyboard)
            id = kKeyboardFirstHalf;
        out[user] = Read(scene, chosen->controllingDevice, id);
    }
    // The screen's buttons are under every user's thumbs, as they always were.
    FindScreenButtons();
    const bool screenPass = passButton_ && passButton_->IsActiveAndEnabled() && passButton_->StartsThisFrame();
    const bool screenShoot = shootButton_ && shootButton_->IsActiveAndEnabled() && shootButton_->StartsThisFrame();
    for (UserCommand& c : out) {
        c.screenPass = screenPass;
        c.screenShoot = screenShoot;
    }
    // The start prompt is answered by any tap or key but Escape; the interface belongs to user one.
    const host::input::InputSystem& input = scene.Input();
    // A pointer still held from an earlier frame counts too, and Escape going down cancels even a
    // tap in the same frame.
    out[0].start = (input.PointerHeld() || input.AnyKeyDown()) && !input.EscapeDown();
    // Copied but not cleared, so a second call before FrameStart clears the flag still sees the
    // request.
    out[0].pause = pauseAsked_;
    return out;
}

// Screen buttons, start and pause come from user one's command alone. If user one already plays on
// controller 0, the merge changes nothing.
UserCommand InputController::OnePerson() {
    UserCommand c = FromDevices()[0];
    const UserCommand pad = Read(GetScene(), Enums::ControllingDevice::joystick, 0);
    // The stick pushed further steers: a controller at rest leaves the keys theirs.
    if (pad.stickX * pad.stickX + pad.stickY * pad.stickY > c.stickX * c.stickX + c.stickY * c.stickY) {
        // Squared lengths are compared and both axes move together. Keys at (1, 0) give 1, so a
        // pad at (0.6, 0.6) with 0.72 leaves them, while (1, 0.5) with 1.25 takes over; a tie
        // keeps user one's stick.
        c.stickX = pad.stickX;
        c.stickY = pad.stickY;
    }
    c.pass = c.pass || pad.pass;
    c.passDown = c.passDown || pad.passDown;
    c.shoot = c.shoot || pad.shoot;
    c.shootDown = c.shootDown || pad.shootDown;
    c.sprint = c.sprint || pad.sprint;
    return c;
}

void InputController::FrameStart() {
    std::optional<UserCommands> given;
    if (source_) given = source_(GetScene().GetTime().frameCount);
    commands_ = given ? *given : FromDevices();
    // Must come after the commands are gathered, since FromDevices reads the flag. It is also
    // cleared in frames the source answers, so an old request does not surface later.
    pauseAsked_ = false;
    Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (stadium && !stadium->GetNode().IsDestroyed()) stadium->SetCommands(commands_);
}

}  // namespace Others
