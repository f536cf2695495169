// The physics step of a match: 22 kinematic figures moved every step, the ball in play under a
// rolling resistance, two goals of posts, bar and nets, and twelve zones that watch only the ball.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/Scene.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/LayerMask.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"

namespace {

using host::Vec3;

constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.11f;

// The benchmark's own layer names.
const bool kLayersNamed = [] {
    int layer = 0;
    for (const char* name : {"Default", "Ground", "Players", "Ball", "Zones"}) host::LayerMask::Define(layer++, name);
    return true;
}();

host::Node& Static(host::Scene& scene, const char* name, Vec3 at, int layer) {
    host::Node& node = scene.CreateNode(name);
    node.SetPosition(at);
    node.SetLayer(layer);
    return node;
}

void AddGoal(host::Scene& scene, float end) {
    const int layer = host::LayerMask::NameToLayer("Default");
    const float back = end + (end > 0 ? 2.0f : -2.0f);
    for (float side : {-3.66f, 3.66f}) {
        Static(scene, "Post", {side, 1.22f, end}, layer).AddComponent<host::CapsuleCollider>(0.06f, 2.56f);
        Static(scene, "SideNet", {side, 1.22f, (end + back) * 0.5f}, layer)
            .AddComponent<host::BoxCollider>(Vec3{0.01f, 1.22f, 1.0f});
    }
    Static(scene, "Bar", {0.0f, 2.44f, end}, layer)
        .AddComponent<host::CapsuleCollider>(0.06f, 7.44f, host::CapsuleCollider::Axis::X);
    Static(scene, "BackNet", {0.0f, 1.22f, back}, layer).AddComponent<host::BoxCollider>(Vec3{3.66f, 1.22f, 0.01f});
    Static(scene, "Roof", {0.0f, 2.44f, (end + back) * 0.5f}, layer)
        .AddComponent<host::BoxCollider>(Vec3{3.66f, 0.01f, 1.0f});
}

void AddZone(host::Scene& scene, Vec3 at, Vec3 half) {
    host::Node& node = Static(scene, "Zone", at, host::LayerMask::NameToLayer("Zones"));
    auto& box = node.AddComponent<host::BoxCollider>(half);
    box.SetTrigger(true);
    box.SetOnlyTag("Ball");
}

// What a ball model does every physics step: probe for the ground, brake while rolling on it.
class Rolling : public host::Component {
public:
    void OnCreate() override { body_ = GetNode().GetComponent<host::RigidBody>(); }
    void PhysicsTick() override { Roll(GetNode(), *body_); }
    static void Roll(host::Node& ball, host::RigidBody& b) {
        host::RigidBody* body = &b;
        host::RaycastHit hit;
        if (!ball.GetScene().Physics().Raycast(ball.Position(), -Vec3::Up(), kBallRadius + 0.05f,
                                               host::LayerMask::GetMask("Ground"), hit)) {
            return;
        }
        const Vec3 n = body->Velocity().Normalized();
        body->AddForce(Vec3{n.x, 0.0f, n.z} * -5.0f, host::ForceMode::Acceleration);
    }

private:
    host::RigidBody* body_ = nullptr;
};

// A figure running round its own circle at 7 m/s, the way steering moves a player's body. It
// turns by a fixed rotation each step, so that the figure measures the physics, not libm.
class Runner : public host::Component {
public:
    Runner(Vec3 centre, float phase)
        : centre_(centre), facing_(host::Quat::Yaw(phase / host::kDegToRad)), turn_(host::Quat::Yaw(kTurnDegrees)) {}
    Vec3 Where() const { return centre_ + facing_.Rotate(Vec3::Right()) * kRadius; }
    void OnCreate() override { body_ = GetNode().GetComponent<host::RigidBody>(); }
    void PhysicsTick() override { Run(); }
    void Run() {
        facing_ = turn_ * facing_;
        body_->MovePosition(Where());
        body_->MoveRotation(facing_);
    }

private:
    static constexpr float kRadius = 5.0f;
    static constexpr float kTurnDegrees = 7.0f / kRadius * kStep / host::kDegToRad;
    Vec3 centre_;
    host::Quat facing_;
    host::Quat turn_;
    host::RigidBody* body_ = nullptr;
};

struct Match {
    host::Scene scene;
    host::Node* ball = nullptr;
    host::RigidBody* ballBody = nullptr;
    std::vector<Runner*> runners;
    int kicks = 0;

    // The figures and the ball carry the components that move them in a frame; a bare world step
    // does not run those, so the step benchmark calls them itself.
    Match() {
        host::Node& ground = Static(scene, "Ground", {0.0f, -1.0f, 0.0f}, host::LayerMask::NameToLayer("Ground"));
        ground.AddComponent<host::BoxCollider>(Vec3{60.0f, 1.0f, 60.0f});
        AddGoal(scene, 52.5f);
        AddGoal(scene, -52.5f);
        for (float end : {-1.0f, 1.0f}) {
            AddZone(scene, {0.0f, 1.2f, end * 54.0f}, {3.66f, 1.2f, 1.5f});  // in the goal
            for (float side : {-1.0f, 1.0f}) {
                AddZone(scene, {side * 20.0f, 2.0f, end * 54.0f}, {16.0f, 2.0f, 1.5f});  // goal line
                AddZone(scene, {side * 35.5f, 2.0f, end * 26.5f}, {1.5f, 2.0f, 26.5f});  // touch line
            }
        }
        AddZone(scene, {0.0f, 1.0f, 0.0f}, {9.15f, 1.0f, 9.15f});  // centre circle
        AddZone(scene, {0.0f, 1.0f, 0.0f}, {34.0f, 1.0f, 1.0f});   // halfway line

        const int players = host::LayerMask::NameToLayer("Players");
        for (int i = 0; i < 22; ++i) {
            const Vec3 centre{static_cast<float>(i % 4) * 16.0f - 24.0f, 0.0f,
                              static_cast<float>(i / 4) * 16.0f - 40.0f};
            host::Node& node = scene.CreateNode("Player");
            node.SetTag("Player");
            node.SetLayer(players);
            auto& capsule = node.AddComponent<host::CapsuleCollider>(0.3f, 1.8f);
            capsule.SetCenter({0.0f, 0.9f, 0.0f});
            auto& body = node.AddComponent<host::RigidBody>();
            body.SetKinematic(true);
            Runner& runner = node.AddComponent<Runner>(centre, static_cast<float>(i));
            node.SetPosition(runner.Where());
            runners.push_back(&runner);
        }

        ball = &scene.CreateNode("Ball");
        ball->SetTag("Ball");
        ball->SetLayer(host::LayerMask::NameToLayer("Ball"));
        ball->SetPosition({0.0f, kBallRadius, 0.0f});
        ball->AddComponent<host::SphereCollider>(kBallRadius).SetRestitution(0.6f);
        ballBody = &ball->AddComponent<host::RigidBody>();
        ballBody->SetMass(0.43f);
        ball->AddComponent<Rolling>();
    }

    // Keeps the ball moving about the pitch: a new kick whenever it has nearly stopped or gone off.
    void KeepInPlay() {
        host::RigidBody* body = ballBody;
        const Vec3 p = ball->Position();
        if (std::fabs(p.x) > 40.0f || std::fabs(p.z) > 58.0f) {
            ball->SetPosition({0.0f, kBallRadius, 0.0f});
            body->SetVelocity(Vec3::Zero());
        }
        if (body->Velocity().SqrMagnitude() < 1.0f) {
            ++kicks;
            const float a = static_cast<float>(kicks) * 2.3f;
            body->SetVelocity({std::sin(a) * 18.0f, (kicks % 3 == 0) ? 8.0f : 0.0f, std::cos(a) * 24.0f});
        }
    }
};

// One world step with the moves and the ball's braking done by hand beforehand.
void BM_PhysicsStep(benchmark::State& state) {
    Match match;
    host::PhysicsWorld& world = match.scene.Physics();
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    for (auto _ : state) {
        match.KeepInPlay();
        for (Runner* r : match.runners) r->Run();
        Rolling::Roll(*match.ball, *match.ballBody);
        world.Step(kStep);
    }
    state.counters["kicks"] = static_cast<double>(match.kicks);
}
BENCHMARK(BM_PhysicsStep);

// One whole frame of one physics step, the figures and the ball driven by their components.
void BM_SceneFrame(benchmark::State& state) {
    Match match;
    for (int i = 0; i < 100; ++i) match.scene.RunFrame(kStep);
    for (auto _ : state) {
        match.KeepInPlay();
        match.scene.RunFrame(kStep);
    }
    state.counters["kicks"] = static_cast<double>(match.kicks);
}
BENCHMARK(BM_SceneFrame);

}  // namespace
