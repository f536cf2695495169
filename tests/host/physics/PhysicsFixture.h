#pragma once
// A small pitch for physics tests: a ground slab, a ball, capsule figures, obstacles and zones,
// with components that record the events their node receives.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/Contact.h"
#include "host/Scene.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/LayerMask.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"

namespace physics_test {

using host::Vec3;

// The physics tests' own layer names, defined before anything in a test file names a layer.
inline const bool kLayersNamed = [] {
    host::LayerMask::Clear();
    int layer = 0;
    for (const char* name : {"Default", "Ground", "Players", "Ball", "Zones", "UI"})
        host::LayerMask::Define(layer++, name);
    return true;
}();

constexpr float kBallRadius = 0.11f;
constexpr float kBallMass = 0.43f;
constexpr float kStep = 0.02f;

// Every contact and zone hook its node receives, in order.
class EventLog : public host::Component {
public:
    struct Entry {
        std::string hook;
        std::string otherTag;
        const host::Collider* other = nullptr;
        host::Contact contact;
    };

    void OnContactEnter(const host::Contact& c) override { Add("ContactEnter", c); }
    void OnContactStay(const host::Contact& c) override { Add("ContactStay", c); }
    void OnContactExit(const host::Contact& c) override { Add("ContactExit", c); }
    void OnZoneEnter(host::Collider& other) override { Add("ZoneEnter", other); }
    void OnZoneStay(host::Collider& other) override { Add("ZoneStay", other); }
    void OnZoneExit(host::Collider& other) override { Add("ZoneExit", other); }

    int Count(std::string_view hook, std::string_view otherTag = {}) const {
        int n = 0;
        for (const Entry& e : entries) {
            if (e.hook == hook && (otherTag.empty() || e.otherTag == otherTag)) ++n;
        }
        return n;
    }
    const Entry* First(std::string_view hook, std::string_view otherTag = {}) const {
        for (const Entry& e : entries) {
            if (e.hook == hook && (otherTag.empty() || e.otherTag == otherTag)) return &e;
        }
        return nullptr;
    }
    // The hooks received from colliders with this tag, in order, without repeats of the same hook.
    std::vector<std::string> Sequence(std::string_view otherTag) const {
        std::vector<std::string> out;
        for (const Entry& e : entries) {
            if (e.otherTag != otherTag) continue;
            if (out.empty() || out.back() != e.hook) out.push_back(e.hook);
        }
        return out;
    }

    std::vector<Entry> entries;

private:
    void Add(const char* hook, const host::Contact& c) { entries.push_back({hook, c.Tag(), c.collider, c}); }
    void Add(const char* hook, host::Collider& other) { entries.push_back({hook, other.Tag(), &other, {}}); }
};

// Rolling resistance the way a ball model applies it: a probe down to the ground and, when the
// ball is on it, a constant deceleration against the horizontal direction of travel.
class RollingResistance : public host::Component {
public:
    explicit RollingResistance(float deceleration) : deceleration_(deceleration) {}

    void PhysicsTick() override {
        auto* body = GetNode().GetComponent<host::RigidBody>();
        host::RaycastHit hit;
        if (!GetScene().Physics().Raycast(GetNode().Position(), -Vec3::Up(), kBallRadius + 0.05f,
                                          host::LayerMask::GetMask("Ground"), hit)) {
            return;
        }
        const Vec3 n = body->Velocity().Normalized();
        body->AddForce(Vec3{n.x, 0.0f, n.z} * -deceleration_, host::ForceMode::Acceleration);
    }

private:
    float deceleration_;
};

// Moves a kinematic body at a constant velocity through MovePosition, for a number of steps.
class KinematicMover : public host::Component {
public:
    KinematicMover(Vec3 velocity, int steps) : velocity_(velocity), steps_(steps) {}

    void PhysicsTick() override {
        if (steps_ <= 0) return;
        --steps_;
        auto* body = GetNode().GetComponent<host::RigidBody>();
        body->MovePosition(body->Position() + velocity_ * kStep);
    }

private:
    Vec3 velocity_;
    int steps_;
};

class PhysicsTest : public ::testing::Test {
protected:
    host::PhysicsWorld& World() { return scene.Physics(); }

    // Runs whole frames of one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(kStep);
    }

    // A slab whose top face is the plane y = 0.
    host::Node& AddGround(float restitution = 0.0f, float friction = 0.6f) {
        host::Node& node = scene.CreateNode("Ground");
        node.SetLayer(host::LayerMask::NameToLayer("Ground"));
        node.SetTag("Ground");
        node.SetPosition({0.0f, -1.0f, 0.0f});
        auto& box = node.AddComponent<host::BoxCollider>(Vec3{150.0f, 1.0f, 150.0f});
        box.SetRestitution(restitution);
        box.SetFriction(friction);
        if (recordEvents) node.AddComponent<EventLog>();
        return node;
    }

    host::Node& AddBall(Vec3 position, float restitution = 0.0f, bool kinematic = false) {
        host::Node& node = scene.CreateNode("Ball");
        node.SetTag("Ball");
        node.SetLayer(host::LayerMask::NameToLayer("Ball"));
        node.SetPosition(position);
        auto& sphere = node.AddComponent<host::SphereCollider>(kBallRadius);
        sphere.SetRestitution(restitution);
        auto& body = node.AddComponent<host::RigidBody>();
        body.SetMass(kBallMass);
        body.SetKinematic(kinematic);
        if (recordEvents) node.AddComponent<EventLog>();
        return node;
    }

    // A standing figure: a kinematic capsule with its feet at `feet`.
    host::Node& AddFigure(std::string name, Vec3 feet, float radius = 0.3f, float height = 1.8f) {
        host::Node& node = scene.CreateNode(std::move(name));
        node.SetTag("Player");
        node.SetLayer(host::LayerMask::NameToLayer("Players"));
        node.SetPosition(feet);
        auto& capsule = node.AddComponent<host::CapsuleCollider>(radius, height);
        capsule.SetCenter({0.0f, height * 0.5f, 0.0f});
        auto& body = node.AddComponent<host::RigidBody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        if (recordEvents) node.AddComponent<EventLog>();
        return node;
    }

    host::Node& AddZone(std::string name, Vec3 centre, Vec3 halfExtents, std::string onlyTag = {}) {
        host::Node& node = scene.CreateNode(std::move(name));
        node.SetTag("Zone");
        node.SetLayer(host::LayerMask::NameToLayer("Zones"));
        node.SetPosition(centre);
        auto& box = node.AddComponent<host::BoxCollider>(halfExtents);
        box.SetTrigger(true);
        box.SetOnlyTag(std::move(onlyTag));
        if (recordEvents) node.AddComponent<EventLog>();
        return node;
    }

    static host::RigidBody& BodyOf(host::Node& node) { return *node.GetComponent<host::RigidBody>(); }
    // Every node made here records its events from the start.
    static EventLog& LogOf(host::Node& node) {
        auto* log = node.GetComponent<EventLog>();
        EXPECT_NE(log, nullptr) << node.Name() << " has no event log";
        return *log;
    }

    host::Scene scene;
    // Whether the nodes made here get an EventLog (which allocates as it records).
    bool recordEvents = true;
};

}  // namespace physics_test
