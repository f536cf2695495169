/*
 * Builds the whole game scene from data files and runs it frame by frame. RegisterGameScene reads
 * the files into one shared SceneContent, registers the templates and ends with a template whose
 * builder calls BuildGameScene on that content. Game owns the preferences and the scene, and
 * instantiates the template at the start and again when a reload is requested, so a restart reuses
 * the content already loaded. Within BuildGameScene the order counts: actions are registered
 * before the panels are built, and widgets are looked up once the panels exist.
 */
#include "content/GameScene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/AnimatorControllerData.h"
#include "content/ControlsText.h"
#include "content/DataFile.h"
#include "content/FormationData.h"
#include "content/InputData.h"
#include "content/LayerData.h"
#include "content/LeagueData.h"
#include "content/MatchTemplates.h"
#include "content/PanelData.h"
#include "content/ResourceData.h"
#include "content/ServiceData.h"
#include "content/SoundData.h"
#include "content/TuningData.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "host/Log.h"
#include "host/Node.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/animation/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/input/InputSystem.h"
#include "host/services/Platform.h"
#include "host/storage/Files.h"
#include "host/storage/PreferencesStore.h"
#include "host/text/Printable.h"
#include "host/ui/ActionRegistry.h"
#include "host/ui/Press.h"
#include "host/ui/References.h"
#include "match/Stadium.h"
#include "presentation/AchievementNotice.h"
#include "presentation/Achievements.h"
#include "presentation/AchievementsPage.h"
#include "presentation/GUIManager.h"
#include "presentation/InPlayOnly.h"
#include "presentation/InputController.h"
#include "presentation/JoyStickManager.h"
#include "presentation/MatchPresentation.h"
#include "presentation/RefereeCaptions.h"
#include "presentation/SoundManager.h"
#include "presentation/TeamManagementScreen.h"
#include "presentation/TouchDetection.h"
#include "presentation/TouchOverlay.h"
#include "team/Formation.h"
#include "team/FormationManager.h"

namespace Content {

namespace {

// What the game scene is built from, loaded and checked once for every instance.
struct SceneContent {
    Tuning tuning;
    Managers::DataManager::Configuration league;
    std::shared_ptr<const host::AnimatorController> menuAnimator;
    // Kept in parsed form, since the panels are built from these files again at each instantiation
    // of the scene.
    std::vector<DataFile> panels;
    Managers::SoundManager::Clips sounds;
    GPGSIds achievementIds;
    std::string storePage;
    // This and the player template stay null until RegisterGameScene fills them in, which it does
    // before it registers the scene's builder.
    host::Template* stadium = nullptr;
    host::Template* player = nullptr;
    std::vector<Entities::Formation*> formations;  // on the templates' prototypes
};

// Names in the index are relative to the index's own folder: "ui/index.json" gives the prefix
// "ui/", so an entry "a.json" is loaded as "ui/a.json". An index without a folder gets an empty
// prefix, because a lone "/" would turn the names into absolute paths.
std::vector<DataFile> LoadPanelFiles(const std::string& index = "ui/index.json") {
    const DataFile file = DataFile::Load(index);
    const DataValue root = file.Root();
    root.OnlyKeys({"files"});
    const DataValue files = root["files"];
    const std::string directory = std::filesystem::path(index).parent_path().string();
    const std::string prefix = directory.empty() ? "" : directory + "/";
    std::vector<DataFile> panels;
    for (const std::string& name : files.FileList()) {
        panels.push_back(DataFile::Load(prefix + name));
    }
    return panels;
}

// Checks in both directions: a name in the settings that the game does not know is refused, and so
// is an achievement of the game left without an identifier. The settings are plain values by now,
// so the errors spell out the file and key path themselves.
GPGSIds ReadAchievementIds(const ServiceSettings& services) {
    GPGSIds ids;
    for (const auto& [name, id] : services.achievementIds) {
        if (!ids.Set(name, id))
            throw DataError("services.json", "achievements." + name, "the game has no achievement of that name");
    }
    for (const GPGSIds::Entry& entry : GPGSIds::kEntries) {
        // An entry holds a pointer to the member of GPGSIds that its name stands for, so this
        // reads that member from `ids`. An empty identifier counts as none.
        if ((ids.*entry.field).empty()) {
            throw DataError("services.json", "achievements", "no identifier for " + std::string(entry.name));
        }
    }
    return ids;
}

// The first match in building order wins; null when no panel carries the tag.
host::Node* PanelTagged(const std::vector<host::Node*>& panels, std::string_view tag) {
    for (host::Node* panel : panels) {
        if (panel->CompareTag(tag)) return panel;
    }
    return nullptr;
}

// The settings screen's table of controls, from the key map in force.
void ShowControls(const host::ui::References& refs, const host::input::InputMap& map) {
    // Must stay a named local, because the pairs below hold pointers to its strings. A text widget
    // that the panels do not provide is skipped.
    const ControlsTable table = DescribeControls(map);
    for (const auto& [key, text] : {std::pair{"Controls.actions", &table.actions},
                                    {"Controls.keyboard", &table.keyboard},
                                    {"Controls.controller", &table.controller},
                                    {"Controls.shared", &table.shared}}) {
        if (auto* widget = refs.Find<host::ui::Text>(key)) widget->SetValue(*text);
    }
}

// Runs at each instantiation of the scene, so it may change nothing in `content`, which the next
// restart reads again. `preferences` is passed on by reference or pointer and has to outlive the
// nodes built here.
void BuildGameScene(host::Node& root, const SceneContent& content, host::storage::PreferencesStore& preferences) {
    // The league first: it is the first to draw from the game's random source.
    root.AddChild("DataManager").AddComponent<Managers::DataManager>(content.league);
    root.AddChild("JoyStickManager").AddComponent<Managers::JoyStickManager>();
    root.AddChild("InputController").AddComponent<Others::InputController>();
    auto& sound = root.AddChild("SoundManager").AddComponent<Managers::SoundManager>(content.sounds, 1.0f);
    auto& formations = root.AddChild("FormationManager").AddComponent<Managers::FormationManager>();
    // These are the components on the templates' prototypes, so the manager of a restarted game
    // gets the same formations as the one before.
    formations.formations = content.formations;

    host::Node& managerNode = root.AddChild("GameManager");
    auto& manager = managerNode.AddComponent<Managers::GameManager>();
    manager.SetLoadWaitTime(content.tuning.loadWaitTime);
    manager.SetAiUpdateFrequencies(content.tuning.aiUpdateFrequencies);
    manager.SetMatchParameters(content.tuning.matchParameters);
    manager.SetStadium(content.stadium);
    manager.SetPlayerTemplate(content.player);
    manager.SetPreferences(&preferences);
    managerNode.AddComponent<host::Animator>(content.menuAnimator);

    // Both the manager's and the sound's actions go in before the builder receives the registry,
    // so that panel data can refer to either.
    host::ui::ActionRegistry actions;
    manager.RegisterActions(actions);
    sound.RegisterActions(actions);
    host::Node& canvas = root.AddChild("Canvas");
    PanelBuilder builder(actions, PanelComponents());
    // Collected across the files so that the full-time panel can be found by its tag further down.
    std::vector<host::Node*> panels;
    for (const DataFile& file : content.panels) {
        for (host::Node* panel : builder.Build(file.Root(), canvas)) panels.push_back(panel);
    }
    // Finds the panels when it is created, which is after the whole scene is built.
    root.AddChild("GUIManager").AddComponent<Managers::GUIManager>();
    AddMatchPresentation(root, manager);

    // Has to follow the building of the panels: the references are gathered from what is under the
    // canvas at this moment.
    const host::ui::References refs = host::ui::References::Collect(canvas);
    ShowControls(refs, root.GetScene().Input().Map());
    auto& overlay = root.AddChild("TouchOverlay").AddComponent<TouchOverlay>();
    overlay.FindReferences(refs);
    manager.forfeitConfirmation = refs.FindNode("ForfeitConfirmation");
    manager.quitConfirmation = refs.FindNode("QuitConfirmation");
    overlay.storePage = content.storePage;
    // Looks the stadium up at each call instead of capturing it, because no match exists while the
    // scene is being built. Without a stadium the answer is no value, which stays distinct from
    // minute 0.
    overlay.matchMinute = []() -> std::optional<int> {
        const Entities::Stadium* stadium = Entities::Stadium::Instance();
        if (!stadium) return std::nullopt;
        return stadium->Minutes();
    };

    // The person's side: the first user who controls a team and has one.
    overlay.chosenSide = []() {
        // User one is asked before user two, so when both control a team the answer is user one's
        // side. A user who is marked as controlling but has no side yet is passed over.
        Managers::GameManager* game = Managers::GameManager::Instance();
        if (!game) return Others::Enums::Side::none;
        for (const Managers::UserController* user : {&game->UserControllerOne(), &game->UserControllerTwo()}) {
            if (user->isControllingTeam && user->side != Others::Enums::Side::none) return user->side;
        }
        return Others::Enums::Side::none;
    };

    host::services::Services& services = host::services::Services::Current();
    auto& achievements =
        root.AddChild("Achievements")
            .AddComponent<Achievements>(content.achievementIds, preferences, services.Achievements(), services.date);
    achievements.textScore = refs.FindNode("GameOnGUI.score");
    // The full-time screen marks the end of play.
    achievements.gamePause = PanelTagged(panels, "FullTime");
    // This and the next line copy what the overlay holds now, so the overlay's functions must be
    // set before this point.
    achievements.chosenSide = overlay.chosenSide;
    achievements.matchMinute = overlay.matchMinute;
    // Gives none both without a match and while one is still being played; the stadium's winner is
    // asked for once the match is over.
    achievements.winner = []() {
        const Entities::Stadium* stadium = Entities::Stadium::Instance();
        return stadium && stadium->IsOver() ? stadium->Winner() : Others::Enums::Side::none;
    };
    achievements.text = refs.FindNode("Achievements.text");
    achievements.touchOverlay = &overlay;

    // The list the service shows: the game's own page, drawn where the menus are.
    auto& list =
        root.AddChild("AchievementsPage").AddComponent<AchievementsPage>(services.Achievements(), achievements);
    list.page = refs.FindNode("AchievementsPage.page");
    list.back = refs.Find<TouchDetection>("AchievementsPage.back");
}

}  // namespace

// The screen is created first because the manager and the match presentation are both given its
// address.
void AddMatchPresentation(host::Node& parent, Managers::GameManager& manager) {
    auto& screen = parent.AddChild("TeamManagementScreen").AddComponent<TeamManagementScreen>();
    manager.SetTeamManagementScreen(&screen);
    parent.AddChild("MatchPresentation").AddComponent<MatchPresentation>().teamManagement = &screen;
    parent.AddChild("RefereeCaptions").AddComponent<RefereeCaptions>();
}

// To let panel data name another component, add a pair here. A factory receives the node and
// nothing else, so such a component must be constructible without arguments.
ComponentFactories PanelComponents() {
    return {{"TouchDetection", [](host::Node& n) { n.AddComponent<TouchDetection>(); }},
            {"InPlayOnly", [](host::Node& n) { n.AddComponent<InPlayOnly>(); }},
            {"AchievementNotice", [](host::Node& n) { n.AddComponent<AchievementNotice>(); }}};
}

// The loading comes before the first template is registered, so a DataError from one of these
// loads leaves the scene without a half-registered set of templates.
host::Template& RegisterGameScene(host::Scene& scene, host::storage::PreferencesStore& preferences) {
    auto content = std::make_shared<SceneContent>();
    LoadLayers();
    content->tuning = LoadTuning();
    const PitchLayout pitch = LoadPitch();
    const PlayerLayout player = LoadPlayer();
    // Needs the pitch loaded first, since the formations' spots are checked against its size.
    const std::vector<FormationLayout> layouts = LoadFormations(pitch.size);
    content->league = LoadLeague();
    Managers::GameManager::RegisterAnimStateBehaviours();
    content->menuAnimator = LoadAnimatorController("animation/menu.json");
    content->panels = LoadPanelFiles();
    content->sounds = LoadSounds();
    const ServiceSettings services = LoadServiceSettings();
    content->achievementIds = ReadAchievementIds(services);
    content->storePage = services.storePage;
    // Must be set before the scene is instantiated, because BuildGameScene reads this map to fill
    // the table of controls.
    scene.Input().SetMap(LoadInputMap());
    host::resources::Resources::Install(LoadResourceCatalogue());

    content->stadium = &RegisterStadiumTemplate(scene, pitch, player);
    content->player = &RegisterPlayerTemplate(scene, player);
    // The builder puts the Formation component on the template's root node, which is why it is
    // found directly on the prototype. The pointers stay in the order of the formation index.
    for (host::Template* t : RegisterFormationTemplates(scene, layouts)) {
        content->formations.push_back(t->Prototype().GetComponent<Entities::Formation>());
    }
    // The builder shares ownership of the content, which therefore lives on after this function
    // returns. The preferences are captured by reference only.
    return scene.RegisterTemplate(
        kGameSceneName, [content, &preferences](host::Node& root) { BuildGameScene(root, *content, preferences); });
}

namespace {

// The stored files as a game finds them at its start: what a save killed half way left behind
// goes, and a preferences file that cannot be read is told, once (the game goes on without it).
std::unique_ptr<host::storage::PreferencesStore> OpenPreferences() {
    const std::filesystem::path file(kPreferencesFile);
    host::storage::RemoveStaleTemporaries(file.parent_path());
    auto store = std::make_unique<host::storage::PreferencesStore>(file);
    if (!store->Problem().empty()) {
        // With an error code the check does not throw. If it fails, or the path is no regular
        // file, the note about the kept copy is left out of the message.
        std::error_code ec;
        const std::string kept = std::filesystem::is_regular_file(file, ec)
                                     ? " (the file is kept as " + file.string() + ".damaged at the next save)"
                                     : "";
        host::Log::Error(host::text::Printable(file.string() + ": " + store->Problem() +
                                               "; the lifetime counts start again from nothing" + kept));
    }
    return store;
}

}  // namespace

// preferences_ is declared before scene_, so it is constructed first and destroyed last; the
// achievements in the scene use the store for as long as the scene exists. Keep that order in the
// class.
Game::Game(std::uint64_t seed) : preferences_(OpenPreferences()), scene_(std::make_unique<host::Scene>()) {
    host::GameRandom().Seed(seed);
    // Requests left by an earlier game of this process are not this one's.
    host::services::Services::Current().app = host::services::AppRequests{};
    template_ = &RegisterGameScene(*scene_, *preferences_);
    Load();
}

// Defined here because the header only forward-declares the store and the scene, and unique_ptr
// needs the complete types to delete them.
Game::~Game() = default;

void Game::MakeCurrent() { scene_->MakeCurrent(); }

// Overwrites root_ without releasing the previous tree, so a caller that replaces a running game
// must destroy the old root first.
void Game::Load() { root_ = &scene_->Instantiate(*template_, host::Vec3::Zero(), host::Quat::Identity()); }

void Game::RunFrame(double seconds) {
    scene_->RunFrame(seconds);
    // Nobody to hear them: a headless game lets its sound requests go.
    if (!keepSounds_) scene_->Sounds().Clear();
    // Looked at after the frame has run, so the game scene is never replaced in the middle of it.
    // A request naming another scene changes nothing here.
    const auto reload = host::services::Services::Current().app.TakeReload();
    if (!reload || *reload != kGameSceneName) return;
    // The whole game restarts: the old scene and any match in it go at the end of the next
    // frame, and game time runs again whatever stopped it.
    scene_->Destroy(root_);
    scene_->SetTimeScale(1.0f);
    // Comes after Destroy, which needed the old value of root_. Until the old tree is gone both
    // are in the scene, but Root and Find already work on the new one.
    Load();
    // Counts restarts, not loads: the first Load, made by the constructor, leaves it at 0.
    ++reloads_;
}

bool Game::QuitRequested() const { return host::services::Services::Current().app.QuitRequested(); }

namespace {

// Searches depth first: a child's name is tested, then its whole subtree, then the next sibling,
// so a deep match under an early child beats a direct child that comes later. The starting node
// itself is not tested. A destroyed child is skipped together with what hangs below it.
host::Node* FindAnywhere(host::Node& node, std::string_view name) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        host::Node* child = node.Child(i);
        if (child->IsDestroyed()) continue;
        if (child->Name() == name) return child;
        if (host::Node* found = FindAnywhere(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

host::Node* Game::Find(std::string_view path) const {
    if (path.empty() || !root_) return nullptr;
    std::vector<std::string_view> names;
    // Cuts the path at its slashes. For "StartMenu/Play" the first slash is at 9, giving
    // "StartMenu"; the search resumes at 10, finds no slash and takes the rest, "Play". The pieces
    // are views into `path`, so they must not be kept beyond this call. A trailing slash adds an
    // empty last name.
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    host::Node* node = nullptr;
    // The canvas is tried first so that a panel wins over a node of the same name elsewhere in the
    // scene, such as one of the nodes that carry the managers.
    if (host::Node* canvas = root_->FindChild("Canvas")) node = canvas->FindChild(names.front());
    if (!node) node = FindAnywhere(*root_, names.front());
    // Later names must be direct children, with no deeper search. A missing or destroyed child
    // sets node to null, which ends the loop and becomes the result.
    for (std::size_t i = 1; node && i < names.size(); ++i) {
        node = node->FindChild(names[i]);
        if (node && node->IsDestroyed()) node = nullptr;
    }
    return node;
}

// A path that leads nowhere gives false before the press is attempted, so the control passed on is
// never null.
bool Game::Click(std::string_view path) {
    host::Node* control = Find(path);
    return control && host::ui::Click(*control);
}

}  // namespace Content
