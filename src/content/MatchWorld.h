#pragma once
// The managers a match stands on, without the menus: the game manager with the tuning and the
// stadium and player templates, the league, and the formation registry. The whole game builds
// these the same way; tests and tools use them alone.

#include "content/MatchTemplates.h"

namespace host {
class Scene;
class Template;
}  // namespace host

namespace Managers {
class DataManager;
class FormationManager;
class GameManager;
}  // namespace Managers

namespace Content {

struct MatchWorld {
    Managers::GameManager* manager = nullptr;
    Managers::DataManager* league = nullptr;
    Managers::FormationManager* formations = nullptr;
    host::Template* stadium = nullptr;
    host::Template* player = nullptr;
};

// Loads every data file a match needs (DataError on a bad one) and makes the managers under the
// scene's root. The league is generated from the game's random source as it stands.
MatchWorld BuildMatchWorld(host::Scene& scene);

}  // namespace Content
