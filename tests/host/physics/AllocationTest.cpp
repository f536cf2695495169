// Once the bodies exist, a physics step allocates nothing: a match runs thousands of them.

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace physics_test {
namespace {

// Runs round a circle of its own by MovePosition and MoveRotation.
class Circling : public host::Component {
public:
    Circling(Vec3 centre, float radius, float phase) : centre_(centre), radius_(radius), angle_(phase) {}
    Vec3 Where() const { return centre_ + Vec3{std::cos(angle_), 0.0f, std::sin(angle_)} * radius_; }
    void PhysicsTick() override {
        angle_ += 0.7f * kStep;
        auto* body = GetNode().GetComponent<host::RigidBody>();
        body->MovePosition(Where());
        body->MoveRotation(host::Quat::Yaw(angle_ / host::kDegToRad));
    }

private:
    Vec3 centre_;
    float radius_;
    float angle_;
};

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
    recordEvents = false;
    AddGround();
    for (float side : {-1.0f, 1.0f}) {
        host::Node& post = scene.CreateNode("Post");
        post.SetPosition({3.66f * side, 1.22f, 52.5f});
        post.AddComponent<host::CapsuleCollider>(0.06f, 2.56f);
        host::Node& net = scene.CreateNode("Net");
        net.SetPosition({0.0f, 1.22f, 54.5f});
        net.AddComponent<host::BoxCollider>(Vec3{3.66f, 1.22f, 0.01f});
        AddZone("GoalLine", {side * 20.0f, 1.0f, 53.5f}, {15.0f, 1.0f, 1.0f}, "Ball");
        AddZone("TouchLine", {side * 35.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 55.0f}, "Ball");
    }
    AddZone("Everything", {0.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 10.0f});
    for (int i = 0; i < 22; ++i) {
        host::Node& figure = AddFigure("Figure", {0.0f, 0.0f, 0.0f});
        const Vec3 centre{static_cast<float>(i % 6) * 6.0f - 15.0f, 0.0f, static_cast<float>(i / 6) * 8.0f - 12.0f};
        figure.SetPosition(figure.AddComponent<Circling>(centre, 3.0f, static_cast<float>(i)).Where());
    }
    host::Node& ball = AddBall({0.0f, 1.0f, 0.0f}, 0.5f);
    ball.AddComponent<RollingResistance>(5.0f);
    BodyOf(ball).SetVelocity({4.0f, 3.0f, 9.0f});
    Steps(50);  // the world's buffers reach the sizes this scene needs

    testing_alloc::Start();
    Steps(300);
    EXPECT_EQ(testing_alloc::Stop(), 0);
    EXPECT_GT(ball.Position().z, 5.0f) << "the ball was in play";
}

// The zero counts above and in the match mean something only if the counter sees allocations.
TEST(AllocationCounter, CountsContainerAndPlainAllocationsWhileOn) {
    volatile std::size_t length = 100;  // not known to the compiler, so the string is really made
    testing_alloc::Start();
    const std::string text(length, 'x');
    void* raw = ::operator new(64);
    const long counted = testing_alloc::Stop();
    ::operator delete(raw);
    EXPECT_EQ(counted, 2) << text.size();

    void* after = ::operator new(64);
    ::operator delete(after);
    EXPECT_EQ(testing_alloc::Stop(), counted) << "nothing is counted once stopped";
}

}  // namespace
}  // namespace physics_test
