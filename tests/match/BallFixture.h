#pragma once
// Scenes for the ball's tests: a ground slab with the real pitch's surface and a ball built the
// way the stadium builds it (its node where it touches the ground, its sphere on top), or the
// whole stadium for its goal frames and zones. A recorder counts the contact and zone hooks a
// node receives.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/LayerData.h"
#include "content/MatchTemplates.h"
#include "host/Contact.h"
#include "host/Scene.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/LayerMask.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/SteeringBehaviours.h"
#include "player/SteeringBehavioursController.h"
#include "team/Team.h"

namespace ball_test {

using host::Vec3;

constexpr float kStep = host::Time::kFixedStep;

// The contact and zone hooks of its node, by hook and the other collider's tag.
class Recorder : public host::Component {
public:
    void OnContactEnter(const host::Contact& c) override { Add("ContactEnter", c.Tag()); }
    void OnContactExit(const host::Contact& c) override { Add("ContactExit", c.Tag()); }
    void OnZoneEnter(host::Collider& other) override { Add("ZoneEnter", other.Tag()); }
    void OnZoneExit(host::Collider& other) override { Add("ZoneExit", other.Tag()); }

    int Count(std::string_view hook, std::string_view tag) const {
        int n = 0;
        for (const auto& [h, t] : entries) n += (h == hook && t == tag) ? 1 : 0;
        return n;
    }
    int Count(std::string_view hook) const {
        int n = 0;
        for (const auto& e : entries) n += e.first == hook ? 1 : 0;
        return n;
    }

    std::vector<std::pair<std::string, std::string>> entries;

private:
    void Add(const char* hook, const std::string& tag) { entries.emplace_back(hook, tag); }
};

// The centre of the ball's sphere, wherever its node has turned.
inline Vec3 CentreOf(const Entities::Ball& ball) { return ball.SphereCollider().Shape().centre; }

class BallScene : public ::testing::Test {
protected:
    BallScene() : pitch(Content::LoadPitch()) { Content::LoadLayers(); }

    // A slab whose top face is the plane y = 0, with the pitch's ground surface.
    host::Node& AddGround() {
        host::Node& node = scene.CreateNode("Ground");
        node.SetLayer(host::LayerMask::NameToLayer("Ground"));
        node.SetPosition({0.0f, -0.5f, 0.0f});
        auto& box = node.AddComponent<host::BoxCollider>(Vec3{200.0f, 0.5f, 200.0f});
        box.SetRestitution(pitch.groundRestitution);
        box.SetFriction(pitch.groundFriction);
        return node;
    }

    // The ball as the stadium builds it, touching the ground (or standing in the air) at `at`.
    Entities::Ball& AddBall(Vec3 at) {
        host::Node& node = scene.CreateNode("Ball");
        node.SetTag("Ball");
        node.SetLayer(host::LayerMask::NameToLayer("Ball"));
        node.SetPosition(at + Vec3{0.0f, pitch.ballRadius, 0.0f});
        auto& body = node.AddComponent<host::RigidBody>();
        body.SetMass(pitch.ballMass);
        auto& sphere = node.AddComponent<host::SphereCollider>(pitch.ballRadius);
        sphere.SetRestitution(pitch.ballRestitution);
        auto& ball = node.AddComponent<Entities::Ball>();
        ball.SetFriction(pitch.ballFriction);
        return ball;
    }

    // A figure like a player's body: a kinematic capsule standing at `feet`, steered by its own
    // controller when `maxSpeed` is above zero.
    SteeringBehavioursController& AddFigure(std::string name, Vec3 feet, float maxSpeed = 0.0f) {
        const Content::PlayerLayout player = Content::LoadPlayer();
        host::Node& node = scene.CreateNode(std::move(name));
        node.SetTag("Player");
        node.SetLayer(host::LayerMask::NameToLayer("Players"));
        node.SetPosition(feet);
        auto& body = node.AddComponent<host::RigidBody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& capsule = node.AddComponent<host::CapsuleCollider>(player.capsuleRadius, player.capsuleHeight);
        capsule.SetCenter({0.0f, player.capsuleHeight * 0.5f, 0.0f});
        node.AddComponent<SteeringBehaviours>();
        auto& steering = node.AddComponent<SteeringBehavioursController>();
        steering.slowingRadius = player.slowingRadius;
        steering.Init(maxSpeed, 3.0f);
        return steering;
    }

    // The whole stadium with its match controller and teams switched off: the ground, walls, goal
    // frames, zones and ball of a match, with nobody to play it.
    Entities::Ball& AddStadium() {
        Content::RegisterStadiumTemplate(scene, pitch);
        host::Node& root = scene.Instantiate(*scene.FindTemplate("Stadium"), {}, host::Quat::Identity());
        auto* stadium = root.GetComponent<Entities::Stadium>();
        stadium->SetEnabled(false);
        stadium->HomeTeam()->SetEnabled(false);
        stadium->AwayTeam()->SetEnabled(false);
        return *root.FindDescendant("Ball")->GetComponent<Entities::Ball>();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(kStep);
    }

    Content::PitchLayout pitch;
    host::Scene scene;
};

}  // namespace ball_test
