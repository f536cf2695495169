#pragma once
// The users' hands, turned into their commands: at every frame's start it reads each user's
// device (the keyboard, or the user's game controller) through the input layer, with the
// on-screen buttons, the start prompt's tap and the interface's pause, into user one's and user
// two's command of the frame (common/UserCommand.h), and hands them to the match. A source set
// instead (a replay, the network) gives the commands of the frames it has. It also maps the
// game's logical control names onto the input layer's names: unchanged for the keyboard, the
// per-controller names for a game controller.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/Enums.h"
#include "common/UserCommand.h"
#include "host/Component.h"
#include "host/Scene.h"

namespace host {
class Node;
class Scene;
}  // namespace host

class TouchDetection;

namespace Others {

class InputController : public host::Component {
public:
    using UserCommands = std::array<UserCommand, 2>;
    // The commands of a frame (the game's frame count), or nothing for the devices to give them.
    using Source = std::function<std::optional<UserCommands>(std::uint64_t frame)>;

    static InputController* Instance() { return host::Scene::CurrentSingle<InputController>(); }
    ~InputController() override {
        if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
    }
    void OnCreate() override { GetScene().SetSingle<InputController>(this); }
    void FrameStart() override;

    static float GetAxis(Enums::ControllingDevice device, int id, const std::string& axis);
    static bool GetButton(Enums::ControllingDevice device, int id, const std::string& button);
    static bool GetButtonDown(Enums::ControllingDevice device, int id, const std::string& button);

    // The keyboard's ids: the whole of it (one person on it), the half user two takes when two
    // share it (WASD and the keys by them), and the half left to user one then (the arrows).
    static constexpr int kWholeKeyboard = 0;
    static constexpr int kKeyboardSecondHalf = 1;
    static constexpr int kKeyboardFirstHalf = 2;

    enum class Query { axis, button, buttonDown };
    // The input layer's name that a query of `logical` reads, or empty when it reads nothing.
    static std::string InputName(Enums::ControllingDevice device, int id, std::string_view logical, Query query);

    // What a device gives this frame: the stick and the buttons.
    static UserCommand Read(const host::Scene& scene, Enums::ControllingDevice device, int id);
    // Both users' commands of this frame from their devices, as the game chose them.
    UserCommands FromDevices();
    // The one person at this device, whoever the game's users are (online, where the other side
    // is on another device): user one's command from the devices, with the first controller's
    // stick and buttons as well, so that he plays with the keyboard, the screen or a controller,
    // whichever he picks up.
    UserCommand OnePerson();
    // The commands handed to the match this frame.
    const UserCommands& Commands() const { return commands_; }

    // The interface's pause button: user one asks for the pause at the next frame's start.
    void AskForPause() { pauseAsked_ = true; }
    void SetSource(Source source) { source_ = std::move(source); }

private:
    // The on-screen buttons, looked up again only when nodes have come or gone since.
    void FindScreenButtons();

    UserCommands commands_{};
    Source source_;
    bool pauseAsked_ = false;
    TouchDetection* passButton_ = nullptr;
    TouchDetection* shootButton_ = nullptr;
    std::uint64_t buttonsFoundAt_ = ~std::uint64_t{0};
};

}  // namespace Others
