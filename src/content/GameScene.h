#pragma once
// The whole game as one template, "GameScene": the league, the controllers list, the input
// mapping, the sound, the formation registry, the game manager with its menu animator, the panels
// with their bindings, the user interface registry, the touch overlay and the achievements. A
// match is instantiated inside it by the menu flow. Game runs one: it seeds the random source,
// builds the scene, and reloads it when the game asks.

#include <cstdint>
#include <memory>
#include <string_view>

#include "content/PanelData.h"

namespace host {
class Node;
class Scene;
class Template;
namespace storage {
class PreferencesStore;
}
}  // namespace host

namespace Managers {
class GameManager;
}

namespace Content {

inline constexpr const char* kGameSceneName = "GameScene";
inline constexpr const char* kPreferencesFile = "Saves/preferences.json";

// Loads every data file the game needs (DataError on a bad one), registers the menu animator's
// behaviours, the templates of a match and "GameScene" on the scene, sets the scene's input map
// and installs the resource catalogue. The achievements keep their counters in `preferences`,
// which must outlive the scene.
host::Template& RegisterGameScene(host::Scene& scene, host::storage::PreferencesStore& preferences);

// The match on the screens and in the speakers, and the pause menu's team-management screen, under
// `parent`; the game manager's team-management operations go to that screen.
void AddMatchPresentation(host::Node& parent, Managers::GameManager& manager);

// The game's components that the panels' data may name ("components": ["TouchDetection"]).
ComponentFactories PanelComponents();

class Game {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Seeds the game's random source before anything draws from it (the league is the first),
    // then builds the scene and the game in it. DataError when a data file is bad.
    explicit Game(std::uint64_t seed);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    host::Scene& Scene() { return *scene_; }
    // Makes the game's scene its thread's current one: the singletons and the random source the
    // game's code asks for are then this game's.
    void MakeCurrent();
    // The game scene being played.
    host::Node& Root() { return *root_; }

    // One frame; afterwards a requested reload of "GameScene" replaces the game scene.
    void RunFrame(double seconds = kFrameSeconds);
    int Reloads() const { return reloads_; }
    // Whether the scene's sound requests are kept after each frame for whoever plays them (a
    // game loop that hands them to its pictures); otherwise they are let go.
    void KeepSounds(bool keep) { keepSounds_ = keep; }
    bool QuitRequested() const;

    // The node at a path of names, e.g. "StartMenu/Play": the first name is a panel (or any node
    // of the game scene), each next one a child. Hidden nodes are found too; null when none.
    host::Node* Find(std::string_view path) const;
    // Presses and releases the control at `path` as a pointer would; false when it is missing,
    // hidden or covered.
    bool Click(std::string_view path);

private:
    void Load();

    std::unique_ptr<host::storage::PreferencesStore> preferences_;
    std::unique_ptr<host::Scene> scene_;
    host::Template* template_ = nullptr;
    host::Node* root_ = nullptr;
    int reloads_ = 0;
    bool keepSounds_ = false;
};

}  // namespace Content
