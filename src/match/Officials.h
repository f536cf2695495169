#pragma once
// The match officials: the referee and his two assistants, on the pitch to be seen. Each runs a
// small machine of duties of his own: the referee follows play at a distance, out of the ball's
// line, facing it, walks over to a player he books and holds the card up over him; each assistant
// runs his touchline level with the second-last defender of his half or the ball, whichever is
// nearer the goal line, and stands with his flag raised from an offside call until the free kick
// is taken.
//
// They only watch. They are no bodies of the physics world (the ball goes through them and so do
// the players), draw no random numbers and are read by nothing that plays the match, so they are
// kept out of the digest: a match plays the same with or without them.

#include <array>
#include <cmath>
#include <limits>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Scene.h"

namespace host {
class Node;
}

namespace Entities {

class Player;
class Stadium;

// Where the officials go, as a pure function of the ball and the defences.
namespace OfficialsPlacement {

struct Measures {
    float halfWidth = 34.0f;   // the touchline's x
    float halfLength = 52.5f;  // the goal line's z
    // The assistants run this far outside the touchlines.
    float assistantOut = 1.5f;
    // The referee keeps this far from the ball, on the diagonal between his assistants: from the
    // far touchline's side of the -z half to the near touchline's side of the +z half.
    float refereeNearest = 10.0f;
    float refereeFarthest = 18.0f;
    float diagonalShare = 0.55f;  // of the half width at the goal lines
    // Out of the ball's line: the lane it is travelling along, how wide and how far ahead.
    float laneHalfWidth = 5.0f;
    float laneLength = 35.0f;
    float laneMinSpeed = 2.0f;
    // Inside the pitch, at least this far from the lines.
    float margin = 2.0f;
};

// No second-last defender: a side with fewer than two players.
inline constexpr float kNoDefender = std::numeric_limits<float>::quiet_NaN();

struct Situation {
    host::Vec3 ball;
    host::Vec3 ballVelocity;
    // For each end (0: the goal at -z, 1: the goal at +z), the z of the second-last player of the
    // side defending it (the keeper counts): the offside line.
    std::array<float, 2> secondLast{kNoDefender, kNoDefender};
};

struct Places {
    host::Vec3 referee;
    // The assistant of the -z half runs the near touchline (+x), the one of the +z half the far
    // one (-x), so that each keeps play between himself and the referee.
    std::array<host::Vec3, 2> assistants;
};

// The assistant of end `end` (0 or 1): on his touchline, level with the offside line or the
// ball, whichever is nearer his goal line, never beyond the halfway line or the goal line.
host::Vec3 AssistantPlace(const Measures& m, const Situation& s, int end);
host::Vec3 RefereePlace(const Measures& m, const Situation& s);
Places Place(const Measures& m, const Situation& s);
// The end whose half a point of the pitch lies in.
inline int EndOf(host::Vec3 point) { return point.z < 0.0f ? 0 : 1; }

}  // namespace OfficialsPlacement

class Officials : public host::Component {
public:
    static Officials* Instance() { return host::Scene::CurrentSingle<Officials>(); }
    Officials() = default;
    ~Officials() override;

    enum class Who { referee = 0, assistantNear = 1, assistantFar = 2 };
    // The duty an official is on: the machine each of them runs.
    enum class Duty {
        followPlay,     // the referee with the play, an assistant along his line
        showCard,       // the referee at the booked player, the card held up
        signalOffside,  // an assistant still, level with the offence, his flag raised
    };
    struct Official {
        host::Node* node = nullptr;
        host::Vec3 position;
        host::Vec3 velocity;
        host::Vec3 target;
        float yaw = 0.0f;  // degrees, 0 facing +z
        Duty duty = Duty::followPlay;
        float dutySeconds = 0.0f;  // in the duty so far
    };
    // The card over a booked player, while it is shown.
    struct CardShown {
        const Player* player = nullptr;
        bool red = false;
        host::Vec3 at;  // the ground under it: where the player stands, or stood
        float seconds = 0.0f;
    };

    // How long the card is held up, and the longest a flag waits for the free kick it calls.
    static constexpr float kCardSeconds = 2.0f;
    static constexpr float kFlagWithoutKickSeconds = 4.0f;

    // The nodes they move; set as the stadium is built.
    void SetNodes(host::Node* referee, host::Node* assistantNear, host::Node* assistantFar);
    OfficialsPlacement::Measures& Measures() { return measures_; }
    const OfficialsPlacement::Measures& Measures() const { return measures_; }

    void OnCreate() override;
    void OnStart() override;
    // After the frame's play: what it did decides where they go next.
    void LateTick() override;

    const Official& Get(Who who) const { return officials_[static_cast<std::size_t>(who)]; }
    bool FlagRaised(Who who) const { return Get(who).duty == Duty::signalOffside; }
    // The card being shown, or null.
    const CardShown* Card() const { return card_.player ? &card_ : nullptr; }
    // The situation they read this frame, and where it sends each of them.
    OfficialsPlacement::Situation Read(const Stadium& stadium) const;

private:
    void Watch(const Stadium& stadium, float dt);
    void Steer(Official& official, float dt, host::Vec3 look);
    void PlaceAtOnce(const Stadium& stadium);

    std::array<Official, 3> officials_{};
    OfficialsPlacement::Measures measures_;
    CardShown card_;
    bool placed_ = false;
    bool freeKickStaged_ = false;  // the free kick the flag waits for has been staged
};

}  // namespace Entities
