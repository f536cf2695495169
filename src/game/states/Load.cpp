/*
 * Runs the start-up screen as a timed state. Enter prepares settings, sound and panels and sets
 * the countdown, Execute runs it down, and Exit hides the loading panel.
 */
#include "game/states/Load.h"

#include "game/states/MainMenu.h"
#include "host/Scene.h"

namespace States::GameManager {

void Load::Enter() {
    Managers::GameManager& manager = Owner();
    // This must come before the sound set-up, which reads the manager's record. Without a data
    // manager the record stays as it was.
    if (Managers::DataManager* data = Managers::DataManager::Instance()) manager.SetSettings(data->GetGameSettings());
    const Managers::Settings& settings = manager.Settings();
    if (Managers::SoundManager* sound = Sound()) {
        sound->Init(settings.sound, settings.volume);
        sound->PlayGameSoundAC();
    }
    if (Managers::GUIManager* gui = Gui()) {
        Show(gui->GameOnMenuPanel(), false);
        Show(gui->LoadGamePanel(), true);
        Show(gui->LoadMatchPanel(), false);
        Show(gui->GamePausedPanel(), false);
        Show(gui->MatchInfoPanel(), false);
        Show(gui->MenuBackground(), true);
        Show(gui->SelectKitsMenuPanel(), false);
        Show(gui->SelectSidesMenuPanel(), false);
        Show(gui->SelectTeamsMenuPanel(), false);
        Show(gui->StartMenuPanel(), false);
        Show(gui->SettingsMenuPanel(), false);
        Show(gui->TeamManagementPanel(), false);
        Show(gui->FullTimePanel(), false);
    }
    waitTime = static_cast<float>(manager.LoadWaitTime());
}

void Load::Execute() {
    // With a wait of 2 and frames of 0.5 s, the fourth call reaches 0 and changes state; a wait of
    // 0 ends on the first call.
    waitTime -= host::GameTime().frameDuration;
    if (waitTime <= 0.0f) Owner().ChangeState<MainMenu>();
}

void Load::Exit() {
    if (Managers::GUIManager* gui = Gui()) Show(gui->LoadGamePanel(), false);
}

}  // namespace States::GameManager
