#pragma once
// The physics world of a scene. The scene calls Step once per fixed step, after every component's
// PhysicsTick; Step moves the bodies and then delivers the contact and zone events of that step
// to the components of the nodes concerned (through Scene::DispatchToNode).
//
// What it simulates: dynamic spheres under gravity and forces, colliding continuously with static
// colliders and with kinematic bodies (which sweep from pose to pose when moved); trigger zones
// that report every body collider overlapping them. Dynamic bodies do not collide with each
// other, and a dynamic body collides through its first sphere collider only.

#include <cstddef>
#include <string>
#include <vector>

#include "host/Math.h"

namespace host {

class Collider;
class RigidBody;
class Scene;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity) { gravity_ = gravity; }
    // Approach speed (m/s) below which a body settles on a surface instead of bouncing off it.
    float BounceThreshold() const { return bounceThreshold_; }
    void SetBounceThreshold(float speed) { bounceThreshold_ = speed < 0.0f ? 0.0f : speed; }

    // The nearest solid collider on a layer in `layerMask` along the ray, within maxDistance.
    // A ray that starts inside a collider does not hit that one; triggers are skipped unless asked.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                 bool hitTriggers = false) const;

    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }

private:
    friend class Collider;
    friend class RigidBody;

    struct Solid {
        Collider* collider;
        RigidBody* body;  // kinematic owner, null when static
    };
    struct ContactRecord {
        Collider* self;  // the dynamic sphere
        Collider* other;
        Vec3 point;
        Vec3 normal;  // towards self
        Vec3 relativeVelocity;
    };
    struct ZonePair {
        Collider* zone;
        Collider* other;
    };
    enum class Phase { Enter, Stay, Exit };
    struct ContactEvent {
        ContactRecord record;
        Phase phase;
    };
    struct ZoneEvent {
        ZonePair pair;
        Phase phase;
    };
    struct TagGroup {
        std::string tag;
        std::vector<Collider*> members;
    };
    // The surfaces a sliding body is held against during one step: it must not move into any,
    // Dot(v, normal) >= bound, where the bound is how fast a kinematic surface moves along it.
    struct RestingSurfaces {
        Vec3 normals[2];
        float bounds[2] = {0.0f, 0.0f};
        int count = 0;
    };
    struct SphereState {
        Vec3 centre;
        Vec3 velocity;
        Vec3 angularVelocity;
        Vec3 acceleration;
        float radius;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void MarkTagGroupsDirty() { tagGroupsDirty_ = true; }
    void ReserveScratch();
    void RebuildTagGroups();
    RigidBody* ActiveBody(const Collider& collider) const;

    void ReadPoses(float dt);
    void Gather();
    void SimulateSphere(RigidBody& body, float dt);
    float FindNearby(const SphereState& s, float duration, float dt);
    void Depenetrate(Collider& sphere, SphereState& s);
    void Respond(Collider& sphere, const Solid& solid, Vec3 normal, float remaining, SphereState& s,
                 RestingSurfaces& resting);
    void RecordTouching(Collider& sphere, const SphereState& s, float dt);
    void RecordContact(Collider& self, Collider& other, Vec3 point, Vec3 normal, Vec3 relativeVelocity);
    void WritePoses();
    void FindZoneOverlaps();
    void CollectEvents();
    void Dispatch();

    Scene& scene_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float bounceThreshold_ = 0.5f;

    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<TagGroup> tagGroups_;
    bool tagGroupsDirty_ = false;

    // Rebuilt every step; kept to reuse their storage.
    std::vector<Solid> solids_;
    std::vector<Collider*> candidates_;  // non-trigger colliders of active bodies: what zones see
    std::vector<Collider*> zones_;
    std::vector<Solid> nearby_;  // the solids one sphere can reach within this step
    std::vector<ContactRecord> contactsNow_;
    std::vector<ContactRecord> contactsBefore_;
    std::vector<ZonePair> zonesNow_;
    std::vector<ZonePair> zonesBefore_;
    std::vector<ContactEvent> contactEvents_;
    std::vector<ZoneEvent> zoneEvents_;
};

}  // namespace host
