#pragma once
// What the stadium's states share: their owner, the teams, the ball and the user interface.

#include <string>

#include "common/Enums.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "presentation/GUIManager.h"
#include "presentation/SoundManager.h"
#include "statemachine/State.h"
#include "team/Team.h"

namespace States::Stadium {

template <class Derived>
class StadiumState : public StateOf<Entities::Stadium, Derived> {
protected:
    using MatchStatus = Others::Enums::MatchStatus;

    Entities::Stadium& Owner() const { return *this->owner(); }
    Entities::Team& Home() const { return Checked(Owner().HomeTeam()); }
    Entities::Team& Away() const { return Checked(Owner().AwayTeam()); }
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
    std::string Score() const { return std::to_string(Home().Scores()) + "-" + std::to_string(Away().Scores()); }
};

// The clock as the game-on bar shows it (seconds zero-filled) and as the pause menu does.
std::string PaddedClock(int minutes, int seconds);
std::string PlainClock(int minutes, int seconds);
// A button's caption is the text of its child named "Text".
void SetCaption(host::ui::Button* button, const std::string& caption);

}  // namespace States::Stadium
