// Walk, Jog and Sprint: gait cycles of a left and a right step, made from the physics of the gait
// rather than from key poses. While a foot is on the ground it lies flat and slides straight back
// under the body at the clip's speed, so that played at the rate matching the player's ground
// speed the foot stands still on the pitch. In the run's flight both feet are off the ground and
// the hips follow a falling body's arc.

#include <cmath>

#include "PlayerClips.h"
#include "PlayerIk.h"

namespace Models::PlayerClips {

namespace {

using PlayerMath::Euler;
using PlayerMath::kPi;
using PlayerMath::Vec3;
using PlayerSkeleton::Pose;
using PlayerSkeleton::Side;
namespace J = PlayerSkeleton;

constexpr float kGravity = 9.81f;

struct Gait {
    const char* name;
    float duration;       // one cycle: a left and a right step
    float speed;          // nominal ground speed, metres per second
    float stance;         // seconds each foot is on the ground
    float stanceAhead;    // where the foot lands ahead of the hips, as a share of its ground travel
    float touchdownHips;  // hips height as a foot lands
    float walkRise;       // a walk's hips rise over the standing leg (no flight)
    float footWidth;      // ankles either side of the middle line
    float heelLift;       // how high the ankle swings up behind
    float reachLift;      // the ankle's height as the leg reaches forward
    float swingBack;      // how far the foot trails on after leaving the ground
    float swingAhead;     // how far it reaches past its landing place before it comes down
    float toePoint;       // the foot's largest toes-down turn in the swing, degrees
    float lean;           // trunk forward, degrees
    float pelvisTurn;     // degrees either way
    float chestTurn;
    float armSwing;    // upper arm either way, degrees
    float armForward;  // the arms' middle, forward of hanging
    float elbowBend;
    float elbowSwing;
};

constexpr Gait kWalk = {"Walk", 1.0f,  1.25f, 17.0f / 30.0f, 0.47f, 0.872f, 0.04f, 0.085f, 0.14f, 0.035f,
                        0.06f,  0.05f, 20.0f, 3.0f,          6.0f,  5.0f,   16.0f, -4.0f,  18.0f, 8.0f};
constexpr Gait kJog = {"Jog", 0.7f,  5.0f,  0.14f, 0.5f, 0.872f, 0.0f,  0.075f, 0.42f, 0.16f,
                       0.16f, 0.12f, 45.0f, 7.0f,  9.0f, 9.0f,   34.0f, -14.0f, 78.0f, 16.0f};
constexpr Gait kSprint = {"Sprint", 0.6f,  8.0f,  0.1f,  0.5f,  0.850f, 0.0f,  0.07f,  0.62f, 0.26f,
                          0.2f,     0.14f, 65.0f, 13.0f, 11.0f, 10.0f,  55.0f, -16.0f, 88.0f, 22.0f};

// Where in its cycle a foot is: on the ground (with the time since it landed) or swinging (with
// the share of the swing done).
struct FootPhase {
    bool planted;
    float sinceLanding;
    float swing;
};

float Wrap(float t, float period) {
    const float w = std::fmod(t, period);
    return w < 0.0f ? w + period : w;
}

FootPhase PhaseOf(const Gait& g, Side side, float t) {
    const float landing = side == Side::Left ? 0.0f : 0.5f * g.duration;
    const float since = Wrap(t - landing, g.duration);
    if (since <= g.stance) return {true, since, 0.0f};
    return {false, since, (since - g.stance) / (g.duration - g.stance)};
}

// A cubic through knots (time, value, slope), slopes in value per unit of time.
struct Knot {
    float at;
    float value;
    float slope;
};

float Through(const std::vector<Knot>& knots, float t) {
    std::size_t i = 0;
    while (i + 2 < knots.size() && knots[i + 1].at < t) ++i;
    const Knot& a = knots[i];
    const Knot& b = knots[i + 1];
    const float span = b.at - a.at;
    const float s = PlayerMath::Clamp((t - a.at) / span, 0.0f, 1.0f);
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.slope + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.slope;
}

float AnkleHeight() { return J::RestPosition(J::FootL).y; }

// How far the foot travels under the body while it is down, and where it lands and leaves.
float GroundTravel(const Gait& g) { return g.speed * g.stance; }
float Landing(const Gait& g) { return GroundTravel(g) * g.stanceAhead; }
float Leaving(const Gait& g) { return Landing(g) - GroundTravel(g); }

struct FootPlace {
    Vec3 ankle;
    float pitch;  // toes down, degrees
};

FootPlace Foot(const Gait& g, Side side, float t) {
    const FootPhase phase = PhaseOf(g, side, t);
    const float x = (side == Side::Left ? 1.0f : -1.0f) * g.footWidth;
    const float y0 = AnkleHeight();
    if (phase.planted) return {{x, y0, Landing(g) - g.speed * phase.sinceLanding}, 0.0f};

    // Swing, in the share s of the swing: the foot trails on, kicks up behind, reaches forward and
    // comes down at its landing place moving back under the body already.
    const float swingTime = g.duration - g.stance;
    const float back = -g.speed * swingTime;  // the ground's speed under the body, per unit of s
    const float s = phase.swing;
    const float z = Through({{0.0f, Leaving(g), back},
                             {0.3f, Leaving(g) - g.swingBack, 0.0f},
                             {0.78f, Landing(g) + g.swingAhead, 0.0f},
                             {1.0f, Landing(g), back * 0.6f}},
                            s);
    const float y = Through({{0.0f, y0, 1.2f * g.heelLift / 0.3f},
                             {0.35f, y0 + g.heelLift, 0.0f},
                             {0.8f, y0 + g.reachLift, -g.reachLift / 0.25f},
                             {1.0f, y0, -0.3f}},
                            s);
    const float pitch = Through({{0.0f, 0.0f, 2.0f * g.toePoint},
                                 {0.35f, g.toePoint, 0.0f},
                                 {0.8f, g.toePoint * 0.15f, -g.toePoint * 0.6f},
                                 {1.0f, 0.0f, 0.0f}},
                                s);
    // Keep the toes out of the ground as the foot tips over.
    const float toeDrop = 0.2f * std::sin(PlayerMath::Radians(std::fmax(pitch, 0.0f))) -
                          0.065f * (1.0f - std::cos(PlayerMath::Radians(pitch)));
    return {{x, std::fmax(y, y0 + toeDrop + 0.004f * std::sin(kPi * s)), z}, pitch};
}

// The hips' height: a falling body's arc in flight and a springy dip while a foot is down; a
// walk instead vaults over each standing leg.
float HipsHeight(const Gait& g, float t) {
    const float half = 0.5f * g.duration;
    const float since = Wrap(t, half);
    if (g.walkRise > 0.0f) {
        const float low = 0.5f * (g.stance - half);  // the middle of the time on both feet
        return g.touchdownHips + g.walkRise * 0.5f * (1.0f - std::cos(2.0f * kPi * (since - low) / half));
    }
    const float flight = half - g.stance;
    if (since <= g.stance) {
        const float dip = kGravity * flight * g.stance / (2.0f * kPi);
        return g.touchdownHips - dip * std::sin(kPi * since / g.stance);
    }
    const float f = since - g.stance;
    return g.touchdownHips + 0.5f * kGravity * f * (flight - f);
}

Pose GaitPose(const Gait& g, float t) {
    const float phase = 2.0f * kPi * t / g.duration;  // 0: the left foot lands
    const float c = std::cos(phase);
    const float s = std::sin(phase);
    Pose pose;
    // The hips sway over the standing foot a little.
    pose.hips = {0.012f * c, HipsHeight(g, t), 0.0f};
    pose.rotation[J::Hips] = Euler({g.lean * 0.5f, -g.pelvisTurn * c, 3.0f * s});
    pose.rotation[J::Spine] = Euler({g.lean * 0.3f, 0.5f * g.pelvisTurn * c, -1.5f * s});
    pose.rotation[J::Chest] = Euler({g.lean * 0.2f + 2.0f, (0.5f * g.pelvisTurn + g.chestTurn) * c, -1.5f * s});
    pose.rotation[J::Neck] = Euler({-g.lean * 0.4f, -0.5f * g.chestTurn * c, 0.0f});
    pose.rotation[J::Head] = Euler({-g.lean * 0.4f, -0.5f * g.chestTurn * c, 0.0f});

    // Arms swing against the legs: the right arm comes forward with the left foot.
    for (Side side : {Side::Left, Side::Right}) {
        const float sign = side == Side::Left ? 1.0f : -1.0f;
        const J::Limb arm = J::Arm(side);
        const float swing = sign * c;  // +1: this arm at the back
        pose.rotation[arm.upper] = Euler({g.armForward + g.armSwing * swing, 0.0f, sign * -8.0f});
        pose.rotation[arm.lower] = Euler({-(g.elbowBend - g.elbowSwing * swing), 0.0f, 0.0f});
        pose.rotation[arm.end] = Euler({0.0f, 0.0f, sign * 6.0f});
    }
    for (Side side : {Side::Left, Side::Right}) {
        const float sign = side == Side::Left ? 1.0f : -1.0f;
        const FootPlace foot = Foot(g, side, t);
        PlayerIk::SolveLeg(pose, side, foot.ankle, Euler({foot.pitch, sign * 4.0f, 0.0f}), 0.0f,
                           {sign * 0.12f, 0.0f, 1.0f});
    }
    return pose;
}

// A foot on the ground is keyed densely: between keys a renderer blends each joint's turn on its
// own, which bends the foot's straight path. The faster the run, the faster the leg turns and
// the closer the keys: at this spacing the foot stays within a millimetre of its line.
constexpr float kStanceKeysPerMetre = 40.0f;

std::vector<float> StanceKeyTimes(const Gait& g) {
    std::vector<float> times;
    const int steps = static_cast<int>(std::ceil(g.stance * g.speed * kStanceKeysPerMetre));
    for (float landing : {0.0f, 0.5f * g.duration}) {
        for (int i = 0; i <= steps; ++i) {
            const float t = landing + g.stance * static_cast<float>(i) / static_cast<float>(steps);
            times.push_back(t > g.duration + 1e-6f ? t - g.duration : t);
        }
    }
    return times;
}

PlayerClip::Clip Cycle(const Gait& g) {
    const float half = 0.5f * g.duration;
    PlayerClip::Clip clip = PlayerClip::Sample(
        g.name, g.duration, true, [&g](float t) { return GaitPose(g, t); }, StanceKeyTimes(g));

    nlohmann::json stance = nlohmann::json::array();
    stance.push_back({{"foot", "L"}, {"from", 0.0}, {"to", PlayerClip::Rounded(g.stance)}});
    if (half + g.stance <= g.duration + 1e-6f) {
        stance.push_back(
            {{"foot", "R"}, {"from", PlayerClip::Rounded(half)}, {"to", PlayerClip::Rounded(half + g.stance)}});
    } else {
        // A walk's right foot is still down as the cycle starts again.
        stance.push_back({{"foot", "R"}, {"from", PlayerClip::Rounded(half)}, {"to", PlayerClip::Rounded(g.duration)}});
        stance.push_back({{"foot", "R"}, {"from", 0.0}, {"to", PlayerClip::Rounded(half + g.stance - g.duration)}});
    }
    clip.extras = {{"strideLength", PlayerClip::Rounded(g.speed * g.duration)}, {"stance", stance}};
    return clip;
}

}  // namespace

std::vector<PlayerClip::Clip> Locomotion() { return {Cycle(kWalk), Cycle(kJog), Cycle(kSprint)}; }

}  // namespace Models::PlayerClips
