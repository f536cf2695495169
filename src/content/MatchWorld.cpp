/*
 * Assembles the scene a match runs in. Data files are loaded first, templates are registered from
 * them, and the manager nodes are created last, the game manager being handed the stadium and
 * player templates. The returned MatchWorld only points at what was made and owns none of it.
 */
#include "content/MatchWorld.h"

#include "content/FormationData.h"
#include "content/GameScene.h"
#include "content/LayerData.h"
#include "content/LeagueData.h"
#include "content/TuningData.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "host/Scene.h"
#include "presentation/InputController.h"
#include "team/Formation.h"
#include "team/FormationManager.h"

namespace Content {

MatchWorld BuildMatchWorld(host::Scene& scene) {
    // The loads take no scene, so a DataError from one of them comes before a template or node is
    // added to it. The formations need the pitch's size, so the pitch is read before them.
    LoadLayers();
    const Tuning tuning = LoadTuning();
    const PitchLayout pitch = LoadPitch();
    const PlayerLayout player = LoadPlayer();
    const std::vector<FormationLayout> layouts = LoadFormations(pitch.size);
    auto league = LoadLeague();

    MatchWorld world;
    world.stadium = &RegisterStadiumTemplate(scene, pitch, player);
    world.player = &RegisterPlayerTemplate(scene, player);
    const std::vector<host::Template*> formationTemplates = RegisterFormationTemplates(scene, layouts);

    // The league first: it is the first to draw from the game's random source.
    world.league = &scene.CreateNode("DataManager").AddComponent<Managers::DataManager>(std::move(league));
    world.formations = &scene.CreateNode("FormationManager").AddComponent<Managers::FormationManager>();
    for (host::Template* t : formationTemplates) {
        // The registry points at the component on the template's prototype, not at a created copy.
        world.formations->formations.push_back(t->Prototype().GetComponent<Entities::Formation>());
    }
    world.manager = &scene.CreateNode("GameManager").AddComponent<Managers::GameManager>();
    world.manager->SetLoadWaitTime(tuning.loadWaitTime);
    world.manager->SetAiUpdateFrequencies(tuning.aiUpdateFrequencies);
    world.manager->SetMatchParameters(tuning.matchParameters);
    world.manager->SetStadium(world.stadium);
    world.manager->SetPlayerTemplate(world.player);
    AddMatchPresentation(scene.Root(), *world.manager);
    // The users' hands: their commands at every frame's start.
    scene.CreateNode("InputController").AddComponent<Others::InputController>();
    return world;
}

}  // namespace Content
