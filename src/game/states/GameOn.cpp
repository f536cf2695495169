#include "game/states/GameOn.h"

#include "host/Scene.h"

namespace States::GameManager {

void GameOn::Enter() {
    if (Managers::SoundManager* sound = Sound()) sound->StopGameSoundAC();
    Managers::GameManager& manager = Owner();
    host::Template& tmpl = Checked(manager.Stadium());
    // Under the game scene's root, so that a reload of the scene takes the match with it.
    stadium =
        &manager.GetScene().Instantiate(tmpl, host::Vec3::Zero(), host::Quat::Identity(), manager.GetNode().Parent());
}

void GameOn::Exit() {
    if (Managers::SoundManager* sound = Sound()) sound->PlayGameSoundAC();
    host::Scene& scene = Owner().GetScene();
    scene.Destroy(stadium);
    stadium = nullptr;
    // A match left from its pause menu never runs the pause's exit: the menus need time to run.
    scene.SetTimeScale(1.0f);
    if (Managers::GUIManager* gui = Gui()) {
        Show(gui->GamePausedPanel(), false);
        Show(gui->FullTimePanel(), false);
    }
}

}  // namespace States::GameManager
