#pragma once
// What the menu states share: their owner, the user interface, the sound and the league entries
// the users have chosen.

#include <string>

#include "common/Settings.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "host/Node.h"
#include "host/ui/Widgets.h"
#include "presentation/GUIManager.h"
#include "presentation/SoundManager.h"
#include "statemachine/State.h"

namespace States::GameManager {

template <class Derived>
class MenuState : public StateOf<Managers::GameManager, Derived> {
protected:
    Managers::GameManager& Owner() const { return *this->owner(); }
    static Managers::GUIManager* Gui() { return Managers::GUIManager::Instance(); }
    static Managers::SoundManager* Sound() { return Managers::SoundManager::Instance(); }
    static void Show(host::Node* node, bool shown) {
        if (node) node->SetActive(shown);
    }
    static void SetText(host::ui::Text* text, const std::string& value) {
        if (text) text->SetValue(value);
    }
    static void SetPicture(host::ui::Picture* picture, const std::string& path) {
        if (picture) picture->SetImage(path);
    }
};

// The league entries a user's indices point at, or null where they lead nowhere.
const Managers::DataManager::Country* SelectedCountry(const Managers::UserController& user);
const Managers::DataManager::Competition* SelectedCompetition(const Managers::UserController& user);
const Managers::DataManager::Team* SelectedTeam(const Managers::UserController& user);

// "normal" -> "Normal".
std::string Capitalised(std::string_view text);

}  // namespace States::GameManager
