// One physics frame of a match in play: the real stadium (ground, walls, goal frames and nets,
// the eight zones, the ball with its rolling friction, the camera) and 22 players' bodies steered
// as in open play: arrive at a target that keeps changing, separation from the 10 team-mates and
// collision avoidance of the 11 opponents, the ball kicked about among them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/LayerData.h"
#include "content/MatchTemplates.h"
#include "host/Contact.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/LayerMask.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/SteeringBehaviours.h"
#include "player/SteeringBehavioursController.h"
#include "team/Team.h"

namespace {

using host::Vec3;

constexpr double kStep = 0.02;
constexpr int kTeamSize = 11;
// A new target every half second or so, as the AI ticks and the formation lines move.
constexpr int kStepsPerTarget = 25;

// Counts the players' touches of the ball, to show that the players do get to it.
class Touches : public host::Component {
public:
    void OnContactEnter(const host::Contact& contact) override { count += contact.Tag() == "Player" ? 1 : 0; }
    int count = 0;
};

struct Match {
    host::Scene scene;
    Entities::Ball* ball = nullptr;
    Touches* touches = nullptr;
    std::vector<SteeringBehavioursController*> players;
    host::Random random{7};
    int steps = 0;
    int kicks = 0;

    Match() {
        Content::LoadLayers();
        const Content::PitchLayout pitch = Content::LoadPitch();
        const Content::PlayerLayout layout = Content::LoadPlayer();
        Content::RegisterStadiumTemplate(scene, pitch);
        host::Node& root = scene.Instantiate(*scene.FindTemplate("Stadium"), {}, host::Quat::Identity());
        // Nobody runs the match: the players below are bodies with their steering only.
        auto* stadium = root.GetComponent<Entities::Stadium>();
        stadium->SetEnabled(false);
        stadium->HomeTeam()->SetEnabled(false);
        stadium->AwayTeam()->SetEnabled(false);
        ball = root.FindDescendant("Ball")->GetComponent<Entities::Ball>();
        touches = &ball->GetNode().AddComponent<Touches>();

        const int layer = host::LayerMask::NameToLayer("Players");
        for (int i = 0; i < 2 * kTeamSize; ++i) {
            host::Node& node = scene.CreateNode("Player");
            node.SetTag("Player");
            node.SetLayer(layer);
            const float side = i < kTeamSize ? -1.0f : 1.0f;
            const int slot = i % kTeamSize;
            node.SetPosition({static_cast<float>(slot % 4) * 14.0f - 21.0f, 0.0f,
                              side * (5.0f + static_cast<float>(slot / 4) * 12.0f)});
            auto& body = node.AddComponent<host::RigidBody>();
            body.SetKinematic(true);
            body.SetUseGravity(false);
            node.AddComponent<host::CapsuleCollider>(layout.capsuleRadius, layout.capsuleHeight)
                .SetCenter({0.0f, layout.capsuleHeight * 0.5f, 0.0f});
            node.AddComponent<SteeringBehaviours>();
            auto& steering = node.AddComponent<SteeringBehavioursController>();
            steering.slowingRadius = layout.slowingRadius;
            steering.Init(i % 3 == 0 ? 9.0f : 6.0f, 3.0f);
            steering.SetCollisionAvoidanceForce(2.0f);
            steering.SetLookAheadSq(9.0f);
            steering.SetCanArrive(true);
            steering.SetArriveWeight(1.0f);
            steering.SetCanSeperate(true);
            steering.SetSeperationWeight(1.0f);
            steering.SetCanAvoidCollisions(true);
            steering.SetAvoidCollisionsWeight(1.0f);
            players.push_back(&steering);
        }
        // As the match fills them when it loads.
        for (int i = 0; i < 2 * kTeamSize; ++i) {
            const bool home = i < kTeamSize;
            for (int j = 0; j < 2 * kTeamSize; ++j) {
                const bool mate = (j < kTeamSize) == home;
                if (!mate)
                    players[i]->CollisionAvoidanceEntities().push_back(&players[j]->GetNode());
                else if (j != i)
                    players[i]->SeperationEntities().push_back(&players[j]->GetNode());
            }
        }
        ChooseTargets();
        for (int i = 0; i < 50; ++i) Frame();
    }

    // Targets about the ball, so that the players crowd each other and the ball as in play.
    void ChooseTargets() {
        const Vec3 at = ball->Position();
        for (SteeringBehavioursController* p : players) {
            const Vec3 target{Clamp(at.x + random.Range(-18.0f, 18.0f), 33.0f), 0.0f,
                              Clamp(at.z + random.Range(-25.0f, 25.0f), 51.0f)};
            p->SetSteeringTarget(target);
            p->SetLookTarget(at);
        }
    }

    // A new kick whenever the ball has nearly stopped; back to the centre when it has gone off.
    void KeepInPlay() {
        host::RigidBody& body = ball->RigidbodyComponent();
        const Vec3 p = ball->Position();
        if (std::fabs(p.x) > 34.0f || std::fabs(p.z) > 52.0f) {
            ball->Trap();
            ball->SetPosition({0.0f, 0.0f, 0.0f});
        }
        if (body.Velocity().SqrMagnitude() < 1.0f) {
            ++kicks;
            const float a = random.Range(0.0f, 6.2831853f);
            const float speed = random.Range(10.0f, 30.0f);
            const float lift = kicks % 3 == 0 ? random.Range(3.0f, 10.0f) : 0.0f;
            body.SetVelocity({std::sin(a) * speed, lift, std::cos(a) * speed});
        }
    }

    void Frame() {
        KeepInPlay();
        if (++steps % kStepsPerTarget == 0) ChooseTargets();
        scene.RunFrame(kStep);
    }

    static float Clamp(float v, float limit) { return v < -limit ? -limit : (v > limit ? limit : v); }
};

void BM_MatchPhysicsFrame(benchmark::State& state) {
    Match match;
    const int touchesBefore = match.touches->count;
    for (auto _ : state) match.Frame();
    state.counters["kicks"] = static_cast<double>(match.kicks);
    state.counters["touches"] = static_cast<double>(match.touches->count - touchesBefore);
    state.counters["errors"] = static_cast<double>(match.scene.ErrorCount());
}
BENCHMARK(BM_MatchPhysicsFrame);

}  // namespace
