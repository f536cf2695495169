/*
 * Builds a real match world from a seed and options, runs it just far enough for the teams to
 * exist, then clears it so a test can lay out its own situation. Prepare does the building, and
 * the constructor binds references to the stadium, teams and ball that it left behind. Unless the
 * options say otherwise, the constructor also stops the periodic routines, parks the players,
 * empties the control slots and centres the ball. From there a test places players and the ball,
 * and moves time on by single ticks or whole frames.
 */
#include "support/MatchFixture.h"

#include <stdexcept>

#include "content/TuningData.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "host/Random.h"
#include "host/input/InputSystem.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "presentation/InputController.h"
#include "support/MatchSetup.h"
#include "team/Team.h"

// Sides and teams are set here, but whether a user steers his team is left to the caller; Prepare
// sets that straight afterwards.
void ChooseMatch(Managers::GameManager& manager, int homeTeam, int awayTeam) {
    manager.PublishWithoutMenus();
    auto& one = manager.UserControllerOne();
    one.side = Others::Enums::Side::home;
    one.selectedTeam = homeTeam;
    auto& two = manager.UserControllerTwo();
    two.side = Others::Enums::Side::away;
    two.selectedTeam = awayTeam;
    manager.MatchSettings().halfLength = 1;
}

namespace {

using host::Vec3;

// The seed goes in before the world is built, so that random draws made during the build follow
// from it too. Teams, difficulty and formation must all be written before the first frame, because
// that is when the teams are built from them.
Content::MatchWorld Prepare(host::Scene& scene, const FixtureOptions& options) {
    host::GameRandom().Seed(options.seed);
    Content::MatchWorld world = Content::BuildMatchWorld(scene);
    ChooseMatch(*world.manager, options.homeTeam, options.awayTeam);
    world.manager->UserControllerOne().isControllingTeam = options.homeUser;
    world.manager->UserControllerTwo().isControllingTeam = options.awayUser;
    auto& settings = world.manager->MatchSettings();
    settings.difficulty = options.difficulty;
    settings.matchType = Others::Enums::MatchType::normalTimeAndAdditionalTimeOnly;
    if (options.formation) {
        // Changes the league records themselves, since the teams do not exist yet. A team index
        // outside the competition throws here.
        auto& teams = world.league->Countries().at(0).competitions.at(0).teams;
        teams.at(options.homeTeam).formation = *options.formation;
        teams.at(options.awayTeam).formation = *options.formation;
    }
    scene.Instantiate(*world.stadium, {}, host::Quat::Identity());
    // The stadium's Load builds both teams on the first frame; their players start on the second.
    scene.RunFrame(MatchFixture::kFrame);
    if (!options.justBuilt) scene.RunFrame(MatchFixture::kFrame);
    return world;
}

// Turns a missing object into an exception that names it, which lets the fixture hold plain
// references instead of pointers.
template <class T>
T& Required(T* p, const char* what) {
    if (!p) throw std::runtime_error(std::string("the match has no ") + what);
    return *p;
}

}  // namespace

// Slots 0 to 10 run from z = -25 to z = 25, so a team of eleven stands centred on the halfway
// line: slot 5 is at z = 0.
Vec3 ParkingSpot(bool homeTeam, int slot) {
    // Beyond the stadium's walls: out of reach of any pass, lofted or not.
    return {homeTeam ? -75.0f : 75.0f, 0.0f, -25.0f + 5.0f * static_cast<float>(slot)};
}

// Members are initialised in the order the header declares them. The scene must come before the
// world built in it, and the world before the references, which look up what Prepare created.
MatchFixture::MatchFixture(const FixtureOptions& options)
    : world(Prepare(scene, options)),
      stadium(Required(Entities::Stadium::Instance(), "stadium")),
      home(Required(stadium.HomeTeam(), "home team")),
      away(Required(stadium.AwayTeam(), "away team")),
      ball(Required(Entities::Ball::Instance(), "ball")) {
    if (home.Players().size() != 11 || away.Players().size() != 11)
        throw std::runtime_error("a team has not eleven players");
    // A match that is just built is left alone even when tidy is set, because its players have not
    // started yet.
    if (!options.tidy || options.justBuilt) return;
    for (Entities::Team* team : {&home, &away}) {
        // With these routines stopped, a player's periodic AI runs only when a test calls Tick.
        team->StopRoutine("CustomUpdate");
        for (Entities::Player* p : team->Players()) p->StopRoutine("CustomUpdate");
    }
    ParkEveryone();
    ClearSlots();
    PlaceBall({0.0f, 0.0f, 0.0f});
}

MatchFixture::~MatchFixture() = default;

const Managers::MatchParameters& MatchFixture::Tuning() {
    return Required(Managers::GameManager::Instance(), "game manager").Tuning();
}

// Loads the file afresh on each call and needs no running match, unlike Tuning, which throws
// without a game manager.
Managers::MatchParameters MatchFixture::FileTuning() { return Content::LoadTuning().matchParameters; }

// A negative slot becomes a huge unsigned index, so at() throws for it just as it does for a slot
// past the end.
Entities::Player& MatchFixture::Home(int slot) const { return *home.Players().at(static_cast<std::size_t>(slot)); }
Entities::Player& MatchFixture::Away(int slot) const { return *away.Players().at(static_cast<std::size_t>(slot)); }

Entities::Player& MatchFixture::Keeper(const Entities::Team& team) const {
    for (Entities::Player* p : team.Players()) {
        if (p->IsGoalkeeper()) return *p;
    }
    throw std::runtime_error("a team without a goalkeeper");
}

Vec3 MatchFixture::GoalOf(const Entities::Team& team) { return Required(team.Goal(), "goal").Position(); }
Vec3 MatchFixture::GoalForward(const Entities::Team& team) { return Required(team.Goal(), "goal").Forward(); }

// The turn comes before the look target, which is taken ten metres along the new forward
// direction. A zero facing leaves the player turned as he was.
void MatchFixture::Place(Entities::Player& player, Vec3 position, Vec3 facing) {
    player.SetPosition(position);
    if (facing.SqrMagnitude() > 0.0f) player.GetNode().SetRotation(host::Quat::LookRotation(facing.Flat()));
    auto& steering = player.SteeringBehavioursController();
    steering.StopAllSteeringBehaviours();
    steering.SetSteeringTarget(position);
    steering.SetLookTarget(position + player.GetNode().Forward() * 10.0f);
    player.SetHomePosition(position);
}

void MatchFixture::Park(Entities::Player& player) {
    const bool homeSide = player.Team() == &home;
    const auto& players = player.Team()->Players();
    // The slot is the player's index in his own team's list. The search has no end test, so he
    // must be in the list of the team that Team() returns.
    int slot = 0;
    while (players[static_cast<std::size_t>(slot)] != &player) ++slot;
    // Facing along the touch line, away from the play.
    Place(player, ParkingSpot(homeSide, slot), {homeSide ? -1.0f : 1.0f, 0.0f, 0.0f});
}

void MatchFixture::ParkEveryone() {
    for (Entities::Team* team : {&home, &away}) {
        for (Entities::Player* p : team->Players()) Park(*p);
    }
}

void MatchFixture::PlaceBall(Vec3 position) {
    ball.RigidbodyComponent().SetKinematic(false);
    ball.Trap();
    ball.SetPosition(position);
    ball.SetOwner(nullptr);
}

void MatchFixture::SetStatus(Others::Enums::MatchStatus status) { stadium.SetMatchStatus(status); }

void MatchFixture::SetDifficulty(Others::Enums::Difficulty difficulty) { stadium.SetDifficulty(difficulty); }

void MatchFixture::ClearSlots() {
    for (Entities::Team* team : {&home, &away}) {
        team->SetControllingPlayer(nullptr);
        team->SetReceivingPlayer(nullptr);
        team->SetSupportingPlayer(nullptr);
        team->SetClosestPlayerToBall(nullptr);
    }
    // This flag belongs to the stadium, not to a team, so it is cleared once, outside the loop.
    stadium.SetKeeperHasBall(false);
}

// Runs the AI step, not the frame tick that Enter uses to carry out a state change.
void MatchFixture::Tick(Entities::Player& player) { player.Custom(); }

// Sixty frames make one second of play; zero or a negative count runs none.
void MatchFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame(kFrame);
}

// The devices are read before the controller, so that its commands come from this frame's input.
// The scene itself does not advance.
void MatchFixture::StartFrame() {
    scene.Input().BeginFrame(scene.GetTime().unscaledTime);
    Checked(Others::InputController::Instance()).FrameStart();
}
