#include "game/states/Settings.h"

#include <cmath>
#include <iterator>

#include "host/Scene.h"
#include "host/storage/Files.h"

namespace States::GameManager {

using Others::Enums::Difficulty;

namespace {

void Mark(const Managers::CustomToggle& toggle, bool shown) {
    if (toggle.cherkmark) toggle.cherkmark->GetNode().SetActive(shown);
}

}  // namespace

void Settings::Enter() {
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    MarkChoices();
    if (const Managers::SettingsInfo ui = gui->SettingUI(); ui.soundToggle)
        ui.soundToggle->SetIsOn(Owner().Settings().sound);
    Show(gui->SettingsMenuPanel(), true);
}

// A press changes the settings; its mark moves with it on the next frame (the sound switch is a
// toggle, which shows its own state).
void Settings::Execute() { MarkChoices(); }

void Settings::MarkChoices() {
    const Managers::Settings& settings = Owner().Settings();
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    const Managers::SettingsInfo ui = gui->SettingUI();
    Mark(ui.difficultyToggles.belowNormal, settings.difficulty == Difficulty::easy);
    Mark(ui.difficultyToggles.normal, settings.difficulty == Difficulty::normal);
    Mark(ui.difficultyToggles.aboveNormal, settings.difficulty == Difficulty::hard);
    Mark(ui.halfLengthToggles.belowNormal, settings.halfLength == 1);
    Mark(ui.halfLengthToggles.normal, settings.halfLength == 2);
    Mark(ui.halfLengthToggles.aboveNormal, settings.halfLength == 3);
    // The volume offered nearest the one in force (the command line may set any).
    const auto& volumes = Managers::Settings::kVolumes;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < std::size(volumes); ++i) {
        if (std::fabs(volumes[i] - settings.volume) < std::fabs(volumes[nearest] - settings.volume)) nearest = i;
    }
    Mark(ui.volumeToggles.belowNormal, nearest == 0);
    Mark(ui.volumeToggles.normal, nearest == 1);
    Mark(ui.volumeToggles.aboveNormal, nearest == 2);
    const bool rules = Owner().RulesOn();
    Mark(ui.rulesToggles.aboveNormal, rules);
    Mark(ui.rulesToggles.belowNormal, !rules);
}

void Settings::Exit() {
    if (Managers::DataManager* data = Managers::DataManager::Instance()) {
        try {
            data->SaveGameSettings(Owner().Settings());
        } catch (const host::storage::StorageError& e) {
            // The settings stay in force for this run; the user is told through the error report.
            Owner().GetScene().ReportError(&Owner(), "Settings.Exit", e.what());
        }
    }
    if (Managers::GUIManager* gui = Gui()) Show(gui->SettingsMenuPanel(), false);
}

}  // namespace States::GameManager
