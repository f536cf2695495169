#pragma once
// A match built from the real data, stopped before its kick-off, on which a test draws the
// situation it needs: both teams initialised, every player parked off the pitch beside his own
// touch line, the ball on the centre spot, no control slots set and no AI tick running on its own.
// A test then places the players and the ball, sets the match status and the slots, and either
// calls a query, runs one AI tick by hand (`Tick`) or runs frames and watches the states.

#include <cstdint>
#include <optional>
#include <typeinfo>

#include "common/Enums.h"
#include "content/MatchWorld.h"
#include "host/Math.h"
#include "host/Scene.h"
#include "player/Player.h"
#include "statemachine/MachineCore.h"

namespace Entities {
class Ball;
class Stadium;
class Team;
}  // namespace Entities

namespace Managers {
struct MatchParameters;
}

struct FixtureOptions {
    std::uint64_t seed = 7;
    Others::Enums::Difficulty difficulty = Others::Enums::Difficulty::easy;
    bool homeUser = false;  // the home team is steered by a user on the keyboard
    bool awayUser = false;
    int homeTeam = 0;  // league team indices of the first competition of the first country
    int awayTeam = 1;
    // Replaces the formation of both league records before the teams are built.
    std::optional<Others::Enums::Formation> formation = std::nullopt;
    // Parks the players, centres the ball, clears the control slots and stops the periodic AI
    // ticks. Off, the match stands as Load left it, ticks running.
    bool tidy = true;
    // Stops right after the frame in which the teams were built, before any player has started
    // or moved (implies no tidying).
    bool justBuilt = false;
};

class MatchFixture {
public:
    explicit MatchFixture(const FixtureOptions& options = {});
    ~MatchFixture();
    MatchFixture(const MatchFixture&) = delete;
    MatchFixture& operator=(const MatchFixture&) = delete;

    host::Scene scene;
    Content::MatchWorld world;
    Entities::Stadium& stadium;
    Entities::Team& home;
    Entities::Team& away;
    Entities::Ball& ball;

    // The running match's tuning (the game manager's).
    static const Managers::MatchParameters& Tuning();
    // The same values read from the data file, for a test that needs them before or across
    // fixtures.
    static Managers::MatchParameters FileTuning();

    Entities::Player& Home(int slot) const;
    Entities::Player& Away(int slot) const;
    Entities::Player& Keeper(const Entities::Team& team) const;

    // The goal a team defends, its position and its forward (into the pitch).
    static host::Vec3 GoalOf(const Entities::Team& team);
    static host::Vec3 GoalForward(const Entities::Team& team);

    // Puts a player at `position`, facing `facing` (ignored when zero), standing, with his
    // steering and look targets held there and his home position there.
    void Place(Entities::Player& player, host::Vec3 position, host::Vec3 facing = {});
    // Back to his parking spot off the pitch.
    void Park(Entities::Player& player);
    void ParkEveryone();
    // The ball at rest at a ground point.
    void PlaceBall(host::Vec3 position);

    void SetStatus(Others::Enums::MatchStatus status);
    void SetDifficulty(Others::Enums::Difficulty difficulty);
    void ClearSlots();

    // A state change taken at once: requested and run through the player's frame tick.
    template <class S>
    void Enter(Entities::Player& player);
    // One periodic AI tick of a player, by hand.
    void Tick(Entities::Player& player);
    void Frames(int count);
    // A frame's start by hand, as the loop makes it: the input layer takes what the devices did
    // and the users' commands of the frame go to the match.
    void StartFrame();

    static constexpr double kFrame = 1.0 / 60.0;
};

// The state object of a machine.
template <class S, class Machine>
S& StateObject(Machine& machine) {
    return static_cast<S&>(machine.StateOfType(typeid(S)));
}

// A change to S is waiting for the machine's next frame tick.
template <class S>
bool Requested(const MachineCore& machine) {
    return machine.NextStatePointer() == &machine.StateOfType(typeid(S));
}

inline bool NothingRequested(const MachineCore& machine) { return machine.NextStatePointer() == nullptr; }

// Where a player parks: beside his own team's touch line (home at -x, away at +x), off the pitch
// and out of every zone, five metres from the next slot.
host::Vec3 ParkingSpot(bool homeTeam, int slot);

template <class S>
void MatchFixture::Enter(Entities::Player& player) {
    player.ChangeState<S>();
    player.Tick();
}
