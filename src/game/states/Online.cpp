/*
 * Drives the online screens and the way a person takes into a room. The online menu records
 * whether he hosts or joins, and the team and kit screens consult that record through the free
 * functions here to decide where on and back lead. The host and code screens then work on the
 * shared lobby, polling it on each Execute because its answers arrive later. Leaving either of
 * them gives up the room unless the match is already playing.
 */
#include "game/states/Online.h"

#include "game/states/MainMenu.h"
#include "game/states/SelectTeams.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/ActionRegistry.h"
#include "play/OnlineLobby.h"

namespace States::GameManager {

using Touchline::OnlineLobby;
using Touchline::OnlinePlay;

namespace {

// Looked up by name on each call and never cached, so no pointer outlives a reload of the scene.
// The result may be null, which the helpers below accept.
host::Node* Screen(std::string_view name) {
    host::Scene* scene = host::Scene::Current();
    return scene ? scene->Root().FindDescendant(name) : nullptr;
}

host::ui::Text* TextOf(host::Node* screen, std::string_view name) {
    host::Node* node = screen ? screen->FindDescendant(name) : nullptr;
    return node ? node->GetComponent<host::ui::Text>() : nullptr;
}

void Say(host::Node* screen, std::string_view name, const std::string& value) {
    if (host::ui::Text* text = TextOf(screen, name)) text->SetValue(value);
}

void ShowScreen(std::string_view name, bool shown) {
    if (host::Node* screen = Screen(name)) screen->SetActive(shown);
}

constexpr std::string_view kMenu = "OnlineMenu";
constexpr std::string_view kHost = "OnlineHostMenu";
constexpr std::string_view kCode = "OnlineCodeMenu";

}  // namespace

void OnlineMenu::Enter() {
    // Entering always starts without a way, so coming back from the team screen cancels the
    // earlier choice.
    way_ = OnlineWay::none;
    ShowScreen(kMenu, true);
}
void OnlineMenu::Exit() { ShowScreen(kMenu, false); }

void OnlineMenu::ChooseTeamsFor(OnlineWay way) {
    Managers::GameManager& manager = Owner();
    // The person is user one, on the side the room will give him; the other side is the other
    // person's, whose choice comes from the room.
    manager.PlayerSelectNoSide(2);
    // Anything but host is treated as joining, so callers pass only host or join.
    if (way == OnlineWay::host)
        manager.PlayerSelectHomeSide(1);
    else
        manager.PlayerSelectAwaySide(1);
    // Known before the team screen opens: it counts the steps of this way.
    way_ = way;
    manager.ChangeState<SelectTeams>();
}

void ShowStepsOfTheWay(const Managers::GameManager& manager, host::Node* panel) {
    if (!panel) return;
    const bool online = manager.GetState<OnlineMenu>().Way() != OnlineWay::none;
    if (host::Node* local = panel->FindDescendant("Step")) local->SetActive(!online);
    if (host::Node* steps = panel->FindDescendant("OnlineStep")) steps->SetActive(online);
}

// The way stays set after the change, so the team and kit screens still count as online if the
// person returns to them. Entering the online menu or the main menu clears it.
bool OnFromOnlineKits(Managers::GameManager& manager) {
    switch (manager.GetState<OnlineMenu>().Way()) {
        case OnlineWay::host:
            manager.ChangeState<OnlineHost>();
            return true;
        case OnlineWay::join:
            manager.ChangeState<OnlineJoin>();
            return true;
        case OnlineWay::none:
            break;
    }
    return false;
}

bool BackFromOnlineTeams(Managers::GameManager& manager) {
    // Tested before the change of state, because entering the online menu resets the way.
    if (manager.GetState<OnlineMenu>().Way() == OnlineWay::none) return false;
    manager.ChangeState<OnlineMenu>();
    return true;
}

void OnlineHost::Enter() {
    if (OnlineLobby* lobby = OnlineLobby::Instance()) lobby->Host();
    ShowScreen(kHost, true);
    // Fills the texts at once, so the screen does not show the previous room's code until the next
    // tick.
    Execute();
}

void OnlineHost::Execute() {
    host::Node* screen = Screen(kHost);
    const OnlineLobby* lobby = OnlineLobby::Instance();
    const std::string code = lobby ? lobby->RoomCode() : "";
    // The dashes hold the place until the lobby has a code to give.
    Say(screen, "Code", code.empty() ? "- - - - - -" : code);
    const std::string address = lobby ? lobby->PhoneAddress() : "";
    if (host::Node* phone = screen ? screen->FindDescendant("Phone") : nullptr) phone->SetActive(!address.empty());
    Say(screen, "Address", address);
    Say(screen, "Status", lobby ? lobby->Status() : "");
}

void OnlineHost::Exit() {
    ShowScreen(kHost, false);
    // On to the match the room plays, or back: a room still waiting is left.
    OnlineLobby* lobby = OnlineLobby::Instance();
    const OnlinePlay* play = lobby ? lobby->Play() : nullptr;
    // A non-null play implies a non-null lobby, so Leave needs no check of its own. A failed room
    // is left as well as a waiting one.
    if (play && play->GetStage() != OnlinePlay::Stage::Playing) lobby->Leave();
}

// Joining and watching share one panel, so each entry rewrites its texts and drops the code,
// message and joined mark of the previous visit.
void OnlineCodeEntry::EnterScreen(bool watch) {
    watch_ = watch;
    joined_ = false;
    code_.clear();
    message_.clear();
    host::Node* screen = Screen(kCode);
    Say(screen, "Title", watch ? "WATCH A MATCH" : "JOIN A MATCH");
    Say(screen, "Step",
        watch ? "THE ROOM CODE OF THE MATCH TO WATCH" : "STEP 3 OF 3: THE ROOM CODE THE HOST WAS GIVEN");
    // The label is searched for beneath the button, so another node named "Text" on the screen is
    // not changed by mistake.
    if (host::Node* join = screen ? screen->FindDescendant("Join") : nullptr)
        Say(join, "Text", watch ? "Watch" : "Join");
    ShowScreen(kCode, true);
    Refresh();
}

void OnlineCodeEntry::Type(const std::string& key) {
    // Once a join is under way the code is fixed; it can be edited again only after a failure or a
    // new entry.
    if (joined_) return;
    code_ = Touchline::TypedCode(code_, key);
    message_.clear();
    Refresh();
}

void OnlineCodeEntry::Submit() {
    OnlineLobby* lobby = OnlineLobby::Instance();
    if (joined_ || !lobby) return;
    // A true result only starts the attempt. A refusal by the room shows up later as the Failed
    // stage, which ExecuteScreen handles.
    if (!lobby->Join(code_, watch_)) {
        message_ = "a room code is six letters";
    } else {
        joined_ = true;
        message_.clear();
    }
    Refresh();
}

void OnlineCodeEntry::ExecuteScreen(host::Scene& scene) {
    // The window's keyboard types the code as the pad's letters do.
    const host::input::InputSystem& input = scene.Input();
    // Letters that go down in the same tick are taken in alphabetical order, so B and A together
    // add "AB".
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (input.GetKeyDown(std::string(1, letter))) Type(std::string(1, letter));
    }
    if (input.GetKeyDown("Backspace")) Type("Backspace");
    OnlineLobby* lobby = OnlineLobby::Instance();
    const OnlinePlay* play = lobby ? lobby->Play() : nullptr;
    if (joined_ && play && play->GetStage() == OnlinePlay::Stage::Failed) {
        // Refused (no such room, a full one) or cut off: said, and the code may be typed again.
        message_ = play->Failure();
        joined_ = false;
        // Leave comes after the failure text has been copied, since `play` was obtained from the
        // lobby.
        lobby->Leave();
    }
    Refresh();
}

void OnlineCodeEntry::Refresh() {
    host::Node* screen = Screen(kCode);
    std::string shown;
    // Pads the code to its full length: "ABC" is shown as "A B C _ _ _".
    for (std::size_t i = 0; i < Net::kRoomCodeLetters; ++i) {
        if (i) shown += ' ';
        shown += i < code_.size() ? code_[i] : '_';
    }
    Say(screen, "Code", shown);
    const OnlineLobby* lobby = OnlineLobby::Instance();
    // A message outranks the lobby's status, which is shown only after a join has started;
    // otherwise the line is emptied.
    Say(screen, "Status", !message_.empty() ? message_ : joined_ && lobby ? lobby->Status() : "");
}

void OnlineCodeEntry::ExitScreen() {
    ShowScreen(kCode, false);
    OnlineLobby* lobby = OnlineLobby::Instance();
    const OnlinePlay* play = lobby ? lobby->Play() : nullptr;
    // A match that is playing keeps its room when the screen closes; at any other stage the room
    // is given up.
    if (play && play->GetStage() != OnlinePlay::Stage::Playing) lobby->Leave();
    joined_ = false;
}

void AddOnlineStates(Managers::GameManager& manager) {
    manager.AddState<OnlineMenu>();
    manager.AddState<OnlineHost>();
    manager.AddState<OnlineJoin>();
    manager.AddState<OnlineWatch>();
}

void RegisterOnlineActions(Managers::GameManager& manager, host::ui::ActionRegistry& actions) {
    // The actions copy this pointer, so the manager must outlive their registration.
    Managers::GameManager* m = &manager;
    actions.Register("ChangeStateToOnline", [m] { m->ChangeState<OnlineMenu>(); });
    actions.Register("HostOnlineMatch", [m] { m->GetState<OnlineMenu>().ChooseTeamsFor(OnlineWay::host); });
    actions.Register("ChangeStateToOnlineJoin", [m] { m->GetState<OnlineMenu>().ChooseTeamsFor(OnlineWay::join); });
    actions.Register("ChangeStateToOnlineWatch", [m] { m->ChangeState<OnlineWatch>(); });
    // Chosen at each key press, not at registration, because both states use the same panel and
    // actions. On any other screen it gives null and the press does nothing.
    const auto entry = [m]() -> OnlineCodeEntry* {
        if (m->IsCurrentState<OnlineJoin>()) return &m->GetState<OnlineJoin>();
        if (m->IsCurrentState<OnlineWatch>()) return &m->GetState<OnlineWatch>();
        return nullptr;
    };
    actions.RegisterText("TypeRoomLetter", [entry](const std::string& key) {
        if (OnlineCodeEntry* e = entry()) e->Type(key);
    });
    actions.Register("JoinOnlineRoom", [entry] {
        if (OnlineCodeEntry* e = entry()) e->Submit();
    });
}

}  // namespace States::GameManager
