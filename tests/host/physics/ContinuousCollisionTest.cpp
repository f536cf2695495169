// The hardest kick never passes through a post, a bar, a net or a figure, whatever the direction:
// at 40 m/s the ball travels 0.8 m a step, several times the thickness of any of them.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kKickSpeed = 40.0f;
constexpr float kPostRadius = 0.06f;
constexpr float kFigureRadius = 0.3f;
// Not a whole number of steps away, so that impacts fall inside a step.
constexpr float kStartDistance = 2.9f;

enum class Obstacle { Post, Bar, Net, Figure };

struct KickCase {
    std::string name;
    Obstacle obstacle;
    Vec3 direction;       // of the kick
    Vec3 offset;          // of the ball's line from the obstacle's centre
    host::Quat turn;      // of the obstacle
    Vec3 figureVelocity;  // of a running figure
    float restitution;
    bool rebounds;  // aimed well inside the obstacle: it must come back
};

void PrintTo(const KickCase& c, std::ostream* os) { *os << c.name; }

Vec3 Horizontal(float degrees) {
    const float a = degrees * host::kDegToRad;
    return {std::sin(a), 0.0f, std::cos(a)};
}

std::vector<KickCase> Cases() {
    std::vector<KickCase> cases;
    const host::Quat upright;
    for (int az = 0; az < 360; az += 30) {
        const Vec3 d = Horizontal(static_cast<float>(az));
        const Vec3 side = Cross(Vec3::Up(), d);
        const std::string a = std::to_string(az);
        cases.push_back({"PostHeadOnFrom" + a, Obstacle::Post, d, {}, upright, {}, 0.5f, true});
        cases.push_back({"PostOffCentreFrom" + a, Obstacle::Post, d, side * 0.05f, upright, {}, 0.5f, true});
        cases.push_back({"PostGrazedFrom" + a, Obstacle::Post, d, side * 0.16f, upright, {}, 0.5f, false});
        cases.push_back({"PostDeadFrom" + a, Obstacle::Post, d, {}, upright, {}, 0.0f, false});
        cases.push_back({"FigureStillFrom" + a, Obstacle::Figure, d, side * 0.1f, upright, {}, 0.5f, true});
        cases.push_back({"FigureRunningAtBallFrom" + a, Obstacle::Figure, d, {}, upright, d * -8.0f, 0.5f, true});
        cases.push_back({"FigureRunningAcrossFrom" + a, Obstacle::Figure, d, {}, upright, side * 8.0f, 0.3f, true});
    }
    for (int el = -75; el <= 75; el += 25) {
        const float e = static_cast<float>(el) * host::kDegToRad;
        const Vec3 front{0.0f, std::sin(e), std::cos(e)};
        const Vec3 back{0.0f, std::sin(e), -std::cos(e)};
        const std::string a = (el < 0 ? "Minus" : "") + std::to_string(std::abs(el));
        cases.push_back({"BarFromFrontAt" + a, Obstacle::Bar, front, {1.0f, 0.0f, 0.0f}, {}, {}, 0.5f, true});
        cases.push_back({"BarFromBehindAt" + a, Obstacle::Bar, back, {-2.0f, 0.0f, 0.0f}, {}, {}, 0.5f, true});
        cases.push_back(
            {"BarSkewedAt" + a, Obstacle::Bar, (front + Vec3{0.6f, 0.0f, 0.0f}).Normalized(), {}, {}, {}, 0.2f, true});
    }
    // Nets: the back (facing +z), a side (turned to face x), the roof (facing up), a slanted one.
    const struct {
        const char* name;
        host::Quat turn;
    } nets[] = {{"Back", {}},
                {"Side", host::Quat::Yaw(90.0f)},
                {"Roof", host::Quat::AngleAxis(90.0f, Vec3::Right())},
                {"Slanted", host::Quat::AngleAxis(35.0f, Vec3::Right()) * host::Quat::Yaw(20.0f)}};
    for (const auto& net : nets) {
        const Vec3 normal = net.turn.Rotate(Vec3::Forward());
        const Vec3 along = net.turn.Rotate(Vec3::Right());
        for (int incidence : {90, 60, 30}) {
            const float i = static_cast<float>(incidence) * host::kDegToRad;
            const Vec3 in = (-normal * std::sin(i) + along * std::cos(i)).Normalized();
            const std::string a = std::to_string(incidence);
            cases.push_back(
                {std::string("Net") + net.name + "At" + a, Obstacle::Net, in, {}, net.turn, {}, 0.0f, false});
            cases.push_back({std::string("Net") + net.name + "FromInsideAt" + a,
                             Obstacle::Net,
                             -in,
                             {},
                             net.turn,
                             {},
                             0.0f,
                             false});
        }
    }
    return cases;
}

class HardestKick : public PhysicsTest, public ::testing::WithParamInterface<KickCase> {
protected:
    host::Node& AddObstacle(const KickCase& c) {
        host::Node& node = scene.CreateNode("Obstacle");
        node.SetTag("Obstacle");
        host::Collider* collider = nullptr;
        switch (c.obstacle) {
            case Obstacle::Post:
                collider = &node.AddComponent<host::CapsuleCollider>(kPostRadius, 2.44f + 2.0f * kPostRadius);
                break;
            case Obstacle::Bar:
                collider =
                    &node.AddComponent<host::CapsuleCollider>(kPostRadius, 7.32f, host::CapsuleCollider::Axis::X);
                break;
            case Obstacle::Net:
                collider = &node.AddComponent<host::BoxCollider>(Vec3{3.0f, 3.0f, 0.01f});
                break;
            case Obstacle::Figure: {
                // Its centre at the origin, like the other obstacles.
                auto& capsule = node.AddComponent<host::CapsuleCollider>(kFigureRadius, 1.8f);
                auto& body = node.AddComponent<host::RigidBody>();
                body.SetKinematic(true);
                node.AddComponent<KinematicMover>(c.figureVelocity, 1000);
                collider = &capsule;
                break;
            }
        }
        collider->SetRestitution(c.restitution);
        node.SetRotation(c.turn);
        return node;
    }
};

// The part of `v` across the obstacle's long axis (a net has none: it is a wall).
Vec3 Across(const KickCase& c, Vec3 v) {
    const Vec3 axis = c.obstacle == Obstacle::Bar ? Vec3::Right() : Vec3::Up();
    return v - axis * Dot(v, axis);
}

TEST_P(HardestKick, NeverPassesThrough) {
    const KickCase& c = GetParam();
    World().SetGravity(Vec3::Zero());
    host::Node& obstacle = AddObstacle(c);
    const host::Collider& obstacleCollider = *obstacle.GetComponent<host::Collider>();
    // In the frame of a running figure the ball approaches along its relative velocity.
    const Vec3 approach = (c.direction * kKickSpeed - c.figureVelocity).Normalized();
    const Vec3 approachAcross = Across(c, approach);
    host::Node& ball = AddBall(c.offset - approach * kStartDistance, c.restitution);
    host::RigidBody& body = BodyOf(ball);
    body.SetVelocity(c.direction * kKickSpeed);
    EventLog& log = LogOf(ball);

    for (int i = 0; i < 15; ++i) {
        Steps(1);
        const Vec3 centre = ball.Position();
        const host::geometry::SurfacePoint sp = host::geometry::Closest(obstacleCollider.Shape(), centre);
        ASSERT_GE(sp.distance, kBallRadius - 1e-3f) << "inside the obstacle after step " << i;
        if (c.obstacle == Obstacle::Net) {
            // A net is a wall: the ball stays on the side it came from.
            const Vec3 normal = c.turn.Rotate(Vec3::Forward());
            const float startSide = Dot(-approach, normal);
            ASSERT_GT(Dot(centre - obstacle.Position(), normal) * startSide, 0.0f) << "through the net at step " << i;
        } else if (c.rebounds && log.Count("ContactEnter", "Obstacle") > 0) {
            ASSERT_LT(Dot(Across(c, centre - obstacle.Position()), approachAcross), 0.0f)
                << "beyond the obstacle at step " << i;
        }
    }
    EXPECT_EQ(log.Count("ContactEnter", "Obstacle"), 1);
    if (c.rebounds) {
        EXPECT_LT(Dot(Across(c, body.Velocity() - c.figureVelocity), approachAcross), 0.0f) << "did not come back";
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, HardestKick, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace physics_test
