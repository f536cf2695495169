#include "game/states/MainMenu.h"

#include "game/states/Online.h"
#include "play/OnlineLobby.h"

namespace States::GameManager {

void MainMenu::Enter() {
    // Back at the menu from the team or kit screens: the way into a room is forgotten.
    Owner().GetState<OnlineMenu>().Forget();
    if (Managers::GUIManager* gui = Gui()) {
        Show(gui->MenuBackground(), true);
        Show(gui->StartMenuPanel(), true);
        // Online play needs a relay to talk to: only a platform that has one offers it.
        if (host::Node* panel = gui->StartMenuPanel())
            Show(panel->FindChild("Online"), Touchline::OnlineLobby::Instance() != nullptr);
    }
}

void MainMenu::Exit() {
    if (Managers::GUIManager* gui = Gui()) Show(gui->StartMenuPanel(), false);
}

}  // namespace States::GameManager
