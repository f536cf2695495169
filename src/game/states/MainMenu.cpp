/*
 * Shows the background and start panel on entry; exit hides only the panel, leaving the background
 * shown.
 */
#include "game/states/MainMenu.h"

namespace States::GameManager {

void MainMenu::Enter() {
    if (Managers::GUIManager* gui = Gui()) {
        Show(gui->MenuBackground(), true);
        Show(gui->StartMenuPanel(), true);
    }
}

void MainMenu::Exit() {
    if (Managers::GUIManager* gui = Gui()) Show(gui->StartMenuPanel(), false);
}

}  // namespace States::GameManager
