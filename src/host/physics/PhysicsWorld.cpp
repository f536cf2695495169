#include "host/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/Contact.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/physics/Collider.h"
#include "host/physics/LayerMask.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"

namespace host {
namespace {

using geometry::Bounds;
using geometry::SweepHit;
using geometry::WorldShape;

// Two surfaces closer than this touch: a body resting on one reports a contact, and a body within
// it that moves further in is stopped there.
constexpr float kSkin = 0.002f;
// Sweep, respond, sweep again: how many impacts one body can take within a step. A body that uses
// them all (wedged between surfaces) stays where it got to for the rest of the step.
constexpr int kMaxSweeps = 8;
constexpr float kMinStepTime = 1e-6f;
constexpr int kDepenetrationPasses = 4;
// Below this a sphere is a point: it slides, it does not spin.
constexpr float kMinRadius = 1e-4f;
// Spheres are hollow shells (I = 2/3 m r²). A sliding impulse j changes the slip at the contact by
// j/m linearly and 3/2 j/m through the spin, so slip stops after 2/5 of it has gone into the
// linear velocity.
constexpr float kRollingShare = 0.4f;
constexpr float kSpinPerImpulse = 1.5f;

// `v` already satisfies Dot(v, n) == bn. If it breaks Dot(v, m) >= bm, the least change that keeps
// both is the one with both contacts active: v + α n + β m with Dot(v, n) == bn, Dot(v, m) == bm.
void HoldAgainstBoth(Vec3 n, float bn, Vec3 m, float bm, Vec3& v) {
    if (Dot(v, m) >= bm - 1e-6f) return;
    const float c = Dot(n, m);
    const float det = 1.0f - c * c;
    if (det < 1e-6f) return;  // the same surface twice
    const float en = bn - Dot(v, n);
    const float em = bm - Dot(v, m);
    v += n * ((en - c * em) / det) + m * ((em - c * en) / det);
}

template <class T, class Pred>
void EraseIf(std::vector<T>& v, Pred pred) {
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}

PhysicsWorld::~PhysicsWorld() {
    // The scene tears its nodes down first; anything still here outlives us and must forget us.
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (RigidBody* b : bodies_) b->world_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    colliders_.push_back(&collider);
    RigidBody* body = collider.GetNode().GetComponent<RigidBody>();
    collider.body_ = body && body->world_ == this ? body : nullptr;
    if (!collider.onlyTag_.empty()) tagGroupsDirty_ = true;
    ReserveScratch();
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world_ != this) return;
    std::erase(colliders_, &collider);
    const auto touches = [&](const ContactRecord& r) { return r.self == &collider || r.other == &collider; };
    const auto inZone = [&](const ZonePair& p) { return p.zone == &collider || p.other == &collider; };
    EraseIf(contactsBefore_, touches);
    EraseIf(contactsNow_, touches);
    EraseIf(zonesBefore_, inZone);
    EraseIf(zonesNow_, inZone);
    // Events still being delivered must not reach a collider that is gone.
    for (auto& e : contactEvents_) {
        if (touches(e.record)) e.record.self = e.record.other = nullptr;
    }
    for (auto& e : zoneEvents_) {
        if (inZone(e.pair)) e.pair.zone = e.pair.other = nullptr;
    }
    for (auto& g : tagGroups_) std::erase(g.members, &collider);
    for (auto& s : solids_) {
        if (s.collider == &collider) s.collider = nullptr;
    }
    for (auto& s : nearby_) {
        if (s.collider == &collider) s.collider = nullptr;
    }
    std::erase(candidates_, &collider);
    std::erase(zones_, &collider);
    for (RigidBody* b : bodies_) {
        if (b->sphere_ == &collider) b->sphere_ = nullptr;
    }
    if (!collider.onlyTag_.empty()) tagGroupsDirty_ = true;
    collider.world_ = nullptr;
    collider.body_ = nullptr;
}

void PhysicsWorld::Register(RigidBody& body) {
    if (body.world_) return;
    body.world_ = this;
    body.poseKnown_ = false;
    bodies_.push_back(&body);
    for (Collider* c : colliders_) {
        if (!c->body_ && &c->GetNode() == &body.GetNode()) c->body_ = &body;
    }
}

void PhysicsWorld::Unregister(RigidBody& body) {
    if (body.world_ != this) return;
    std::erase(bodies_, &body);
    for (Collider* c : colliders_) {
        if (c->body_ == &body) c->body_ = nullptr;
    }
    for (auto& s : solids_) {
        if (s.body == &body) s.body = nullptr;
    }
    for (auto& s : nearby_) {
        if (s.body == &body) s.body = nullptr;
    }
    body.world_ = nullptr;
    body.sphere_ = nullptr;
}

void PhysicsWorld::ReserveScratch() {
    const std::size_t n = colliders_.size();
    solids_.reserve(n);
    nearby_.reserve(n);
    candidates_.reserve(n);
    zones_.reserve(n);
    contactsNow_.reserve(n);
    contactsBefore_.reserve(n);
    zonesNow_.reserve(2 * n);
    zonesBefore_.reserve(2 * n);
    contactEvents_.reserve(2 * n);
    zoneEvents_.reserve(4 * n);
    for (auto& g : tagGroups_) g.members.reserve(n);
}

void PhysicsWorld::RebuildTagGroups() {
    tagGroupsDirty_ = false;
    tagGroups_.clear();
    for (Collider* c : colliders_) {
        c->tagGroup_ = -1;
        if (c->onlyTag_.empty()) continue;
        const auto it =
            std::find_if(tagGroups_.begin(), tagGroups_.end(), [c](const TagGroup& g) { return g.tag == c->onlyTag_; });
        if (it != tagGroups_.end()) {
            c->tagGroup_ = static_cast<int>(it - tagGroups_.begin());
        } else {
            c->tagGroup_ = static_cast<int>(tagGroups_.size());
            tagGroups_.push_back({c->onlyTag_, {}});
        }
    }
    ReserveScratch();
}

// A disabled or inactive body is not simulated; its colliders then stand still like static ones.
RigidBody* PhysicsWorld::ActiveBody(const Collider& collider) const {
    RigidBody* body = collider.body_;
    return body && body->stepActive_ ? body : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    if (tagGroupsDirty_) RebuildTagGroups();
    ReadPoses(dt);
    Gather();
    contactsNow_.clear();
    for (RigidBody* body : bodies_) {
        if (!body->stepActive_ || body->kinematic_) continue;
        SimulateSphere(*body, dt);
    }
    WritePoses();
    FindZoneOverlaps();
    CollectEvents();
    Dispatch();
}

// Takes each body's pose from its node when something other than the world moved the node (a
// teleport), and works out how far each kinematic body travels in this step.
void PhysicsWorld::ReadPoses(float dt) {
    for (RigidBody* body : bodies_) {
        body->stepActive_ = body->IsActiveAndEnabled();
        if (!body->stepActive_) continue;
        const Node& node = body->GetNode();
        if (!body->poseKnown_ || node.TransformVersion() != body->writtenVersion_) {
            body->position_ = node.Position();
            body->rotation_ = node.Rotation();
            body->writtenVersion_ = node.TransformVersion();
            body->poseKnown_ = true;
        }
        body->stepVelocity_ = Vec3::Zero();
        body->moved_ = false;
        if (body->kinematic_) {
            if (body->hasMovePosition_) body->stepVelocity_ = (body->movePosition_ - body->position_) / dt;
        } else {
            // A dynamic body told where to be is placed there.
            if (body->hasMovePosition_) body->position_ = body->movePosition_;
            if (body->hasMoveRotation_) body->rotation_ = body->moveRotation_.Normalized();
            body->moved_ = body->hasMovePosition_ || body->hasMoveRotation_;
            body->hasMovePosition_ = body->hasMoveRotation_ = false;
        }
    }
}

void PhysicsWorld::Gather() {
    solids_.clear();
    candidates_.clear();
    zones_.clear();
    for (RigidBody* body : bodies_) body->sphere_ = nullptr;
    for (Collider* c : colliders_) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->trigger_) {
            zones_.push_back(c);
            continue;
        }
        RigidBody* body = ActiveBody(*c);
        if (!body) {
            solids_.push_back({c, nullptr});
            continue;
        }
        candidates_.push_back(c);
        if (body->kinematic_) {
            solids_.push_back({c, body});
        } else if (c->kind_ == geometry::ShapeKind::Sphere && !body->sphere_) {
            body->sphere_ = c;
        }
    }
}

void PhysicsWorld::SimulateSphere(RigidBody& body, float dt) {
    SphereState s;
    s.velocity = body.velocity_;
    s.angularVelocity = body.angularVelocity_;
    s.acceleration = body.pendingAcceleration_;
    if (body.useGravity_) s.acceleration += gravity_;
    body.pendingAcceleration_ = Vec3::Zero();

    auto* sphere = static_cast<SphereCollider*>(body.sphere_);
    if (!sphere) {
        // Nothing to collide with: free flight.
        body.position_ += s.velocity * dt + s.acceleration * (0.5f * dt * dt);
        body.velocity_ = s.velocity + s.acceleration * dt;
        body.moved_ = true;
        return;
    }
    const Vec3 offset = sphere->Center();
    s.radius = sphere->Radius();
    s.centre = body.position_ + body.rotation_.Rotate(offset);

    float reachSpeed = FindNearby(s, dt, dt);
    Depenetrate(*sphere, s);

    // Move along the step's arc (as a straight chord) to the first surface, respond, and carry on
    // with the rest of the step from there.
    RestingSurfaces resting;
    float remaining = dt;
    float elapsed = 0.0f;
    for (int sweep = 0; sweep < kMaxSweeps && remaining > kMinStepTime; ++sweep) {
        const Vec3 motion = s.velocity * remaining + s.acceleration * (0.5f * remaining * remaining);
        const Solid* first = nullptr;
        SweepHit best;
        best.fraction = 2.0f;
        for (const Solid& solid : nearby_) {
            if (!solid.collider) continue;
            // A kinematic body is swept against in its own moving frame.
            const Vec3 vk = solid.body ? solid.body->stepVelocity_ : Vec3::Zero();
            const Vec3 relative = motion - vk * remaining;
            const Vec3 shift = vk * elapsed;
            const Bounds reach = Bounds::OfSegment(s.centre, s.centre + relative, s.radius + kSkin);
            const WorldShape& base = solid.collider->Shape();
            if (!reach.Overlaps(base.bounds.Shifted(shift))) continue;
            SweepHit hit;
            const bool found =
                shift == Vec3::Zero()
                    ? geometry::SweepSphere(base, s.centre, relative, s.radius, kSkin, hit)
                    : geometry::SweepSphere(base.Translated(shift), s.centre, relative, s.radius, kSkin, hit);
            if (found && hit.fraction < best.fraction) {
                best = hit;
                first = &solid;
            }
        }
        if (!first) {
            s.centre += motion;
            s.velocity += s.acceleration * remaining;
            remaining = 0.0f;
            break;
        }
        const float tau = best.fraction * remaining;
        s.centre += motion * best.fraction;
        s.velocity += s.acceleration * tau;
        elapsed += tau;
        remaining -= tau;
        Respond(*sphere, *first, best.normal, remaining, s, resting);
        // Knocked on faster than the reach was worked out for (by a running figure): look again.
        if (s.velocity.Magnitude() > reachSpeed) reachSpeed = FindNearby(s, remaining, dt);
    }
    RecordTouching(*sphere, s, dt);

    const float spin = s.angularVelocity.Magnitude();
    if (spin > 1e-6f) {
        body.rotation_ = (Quat::AngleAxis(spin * dt / kDegToRad, s.angularVelocity) * body.rotation_).Normalized();
    }
    body.velocity_ = s.velocity;
    body.angularVelocity_ = s.angularVelocity;
    const Vec3 position = s.centre - body.rotation_.Rotate(offset);
    body.moved_ = body.moved_ || spin > 1e-6f || !(position == body.position_);
    body.position_ = position;
}

// Keeps the solids the sphere could touch within the next `duration` at its present speed, and
// returns that speed bound. A kinematic body is judged by its bounding sphere and how far it moves
// in the whole step (its position is the one at the step's start), so a figure far from the sphere
// does not even place its shape.
float PhysicsWorld::FindNearby(const SphereState& s, float duration, float dt) {
    nearby_.clear();
    const float speed = s.velocity.Magnitude() + s.acceleration.Magnitude() * duration;
    const float reach = speed * duration + s.radius + kSkin;
    const Bounds around = Bounds::Around(s.centre, {reach, reach, reach});
    for (const Solid& solid : solids_) {
        if (!solid.collider) continue;
        if (solid.body) {
            const float travel = solid.body->stepVelocity_.Magnitude() * dt;
            const float within = reach + travel + solid.collider->BoundingRadius();
            if (SqrDistance(s.centre, solid.body->position_) > within * within) continue;
        } else if (!around.Overlaps(solid.collider->Shape().bounds)) {
            continue;
        }
        nearby_.push_back(solid);
    }
    return speed;
}

// A sphere that starts a step inside a surface (teleported there, or a kinematic body placed on
// it) is pushed out along the shortest way and stops moving into it.
void PhysicsWorld::Depenetrate(Collider& sphere, SphereState& s) {
    // A few passes, so that being pushed out of one surface into another (a figure standing over
    // the sphere on the ground) is resolved too.
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
        bool pushed = false;
        for (const Solid& solid : nearby_) {
            if (!solid.collider) continue;
            const WorldShape& shape = solid.collider->Shape();
            const Bounds reach = Bounds::OfSegment(s.centre, s.centre, s.radius);
            if (!reach.Overlaps(shape.bounds)) continue;
            const geometry::SurfacePoint sp = geometry::Closest(shape, s.centre);
            if (sp.distance >= s.radius - kSkin) continue;
            s.centre += sp.normal * (s.radius - sp.distance);
            const Vec3 vk = solid.body ? solid.body->stepVelocity_ : Vec3::Zero();
            const Vec3 relative = s.velocity - vk;
            const float vn = Dot(relative, sp.normal);
            RecordContact(sphere, *solid.collider, sp.point, sp.normal, relative);
            if (vn < 0.0f) s.velocity -= sp.normal * vn;
            pushed = true;
        }
        if (!pushed) break;
    }
}

void PhysicsWorld::Respond(Collider& sphere, const Solid& solid, Vec3 n, float remaining, SphereState& s,
                           RestingSurfaces& resting) {
    Collider& other = *solid.collider;
    const Vec3 vk = solid.body ? solid.body->stepVelocity_ : Vec3::Zero();
    const Vec3 relative = s.velocity - vk;
    const float vn = Dot(relative, n);
    RecordContact(sphere, other, s.centre - n * s.radius, n, relative);

    if (vn < -bounceThreshold_) {
        const float e = 0.5f * (sphere.Restitution() + other.Restitution());
        const float mu = 0.5f * (sphere.Friction() + other.Friction());
        const float jn = -(1.0f + e) * vn;
        s.velocity += n * jn;
        // Friction against the slip of the contact point, up to where the sphere rolls.
        const Vec3 slip = (relative - n * vn) + Cross(s.angularVelocity, n * -s.radius);
        const float slipSpeed = slip.Magnitude();
        if (slipSpeed > 1e-6f && s.radius > kMinRadius) {
            const Vec3 dir = slip / slipSpeed;
            const float jt = std::min(mu * jn, kRollingShare * slipSpeed);
            s.velocity -= dir * jt;
            s.angularVelocity += Cross(n, dir) * (jt * kSpinPerImpulse / s.radius);
        }
        return;
    }

    // Too slow to bounce: the sphere settles on the surface and slides or rolls along it.
    const float bound = Dot(vk, n);
    if (vn < 0.0f) s.velocity -= n * vn;
    const float an = Dot(s.acceleration, n);
    if (an < 0.0f) s.acceleration -= n * an;
    // Held against an earlier surface of this step too: keep both contacts.
    for (int i = 0; i < resting.count; ++i) {
        HoldAgainstBoth(n, bound, resting.normals[i], resting.bounds[i], s.velocity);
        HoldAgainstBoth(n, 0.0f, resting.normals[i], 0.0f, s.acceleration);
    }
    if (resting.count < 2) {
        resting.normals[resting.count] = n;
        resting.bounds[resting.count] = bound;
        ++resting.count;
    } else {
        // Wedged between three surfaces: stop against the last one.
        s.velocity = vk;
        s.acceleration = Vec3::Zero();
    }

    // A continuous force that would carry the sliding velocity through zero within the step (a
    // rolling resistance, a brake) stops the body there instead of turning it round: otherwise it
    // rocks back and forth by one step's worth of force for ever.
    const Vec3 rel = s.velocity - vk;
    const Vec3 vt = rel - n * Dot(rel, n);
    const Vec3 at = s.acceleration - n * Dot(s.acceleration, n);
    if (Dot(vt + at * remaining, vt) < 0.0f) {
        s.velocity -= vt;
        s.acceleration -= at;
    }
    // Rolling without slipping.
    if (s.radius > kMinRadius) {
        const Vec3 rolled = s.velocity - vk;
        s.angularVelocity = Cross(n, rolled - n * Dot(rolled, n)) / s.radius;
    }
}

// Surfaces the sphere lies against at the end of the step count as touching even when it did not
// move into them.
void PhysicsWorld::RecordTouching(Collider& sphere, const SphereState& s, float dt) {
    const Bounds reach = Bounds::OfSegment(s.centre, s.centre, s.radius + kSkin);
    for (const Solid& solid : nearby_) {
        if (!solid.collider) continue;
        const Vec3 vk = solid.body ? solid.body->stepVelocity_ : Vec3::Zero();
        const Vec3 shift = vk * dt;
        const WorldShape& base = solid.collider->Shape();
        if (!reach.Overlaps(base.bounds.Shifted(shift))) continue;
        const geometry::SurfacePoint sp = shift == Vec3::Zero() ? geometry::Closest(base, s.centre)
                                                                : geometry::Closest(base.Translated(shift), s.centre);
        if (sp.distance > s.radius + kSkin) continue;
        RecordContact(sphere, *solid.collider, sp.point, sp.normal, s.velocity - vk);
    }
}

// The first record of a pair in a step stands: it carries the velocity of the impact.
void PhysicsWorld::RecordContact(Collider& self, Collider& other, Vec3 point, Vec3 normal, Vec3 relativeVelocity) {
    for (const ContactRecord& r : contactsNow_) {
        if (r.self == &self && r.other == &other) return;
    }
    contactsNow_.push_back({&self, &other, point, normal, relativeVelocity});
}

void PhysicsWorld::WritePoses() {
    for (RigidBody* body : bodies_) {
        if (!body->stepActive_) continue;
        if (body->kinematic_) {
            if (!body->hasMovePosition_ && !body->hasMoveRotation_) continue;
            if (body->hasMovePosition_) body->position_ = body->movePosition_;
            if (body->hasMoveRotation_) body->rotation_ = body->moveRotation_;
            body->hasMovePosition_ = body->hasMoveRotation_ = false;
        } else if (!body->moved_) {
            continue;  // at rest: leave the node (and what is cached from it) alone
        }
        Node& node = body->GetNode();
        node.SetPositionAndRotation(body->position_, body->rotation_);
        body->writtenVersion_ = node.TransformVersion();
    }
}

void PhysicsWorld::FindZoneOverlaps() {
    zonesNow_.clear();
    if (zones_.empty()) return;
    for (TagGroup& g : tagGroups_) g.members.clear();
    if (!tagGroups_.empty()) {
        for (Collider* c : candidates_) {
            const std::string& tag = c->Tag();
            for (TagGroup& g : tagGroups_) {
                if (g.tag == tag) g.members.push_back(c);
            }
        }
    }
    for (Collider* zone : zones_) {
        const WorldShape& area = zone->Shape();
        const Node& zoneNode = zone->GetNode();
        const RigidBody* zoneBody = ActiveBody(*zone);
        const std::vector<Collider*>& others = zone->tagGroup_ >= 0 ? tagGroups_[zone->tagGroup_].members : candidates_;
        for (Collider* other : others) {
            if (&other->GetNode() == &zoneNode) continue;
            if (zoneBody && other->body_ == zoneBody) continue;
            if (geometry::Overlap(area, other->Shape())) zonesNow_.push_back({zone, other});
        }
    }
}

void PhysicsWorld::CollectEvents() {
    contactEvents_.clear();
    zoneEvents_.clear();
    const auto sameContact = [](const ContactRecord& a, const ContactRecord& b) {
        return a.self == b.self && a.other == b.other;
    };
    const auto sameZone = [](const ZonePair& a, const ZonePair& b) { return a.zone == b.zone && a.other == b.other; };
    for (const ContactRecord& r : contactsNow_) {
        const bool before = std::any_of(contactsBefore_.begin(), contactsBefore_.end(),
                                        [&](const ContactRecord& b) { return sameContact(r, b); });
        contactEvents_.push_back({r, before ? Phase::Stay : Phase::Enter});
    }
    for (const ContactRecord& b : contactsBefore_) {
        const bool now = std::any_of(contactsNow_.begin(), contactsNow_.end(),
                                     [&](const ContactRecord& r) { return sameContact(r, b); });
        if (!now) contactEvents_.push_back({b, Phase::Exit});
    }
    for (const ZonePair& p : zonesNow_) {
        const bool before =
            std::any_of(zonesBefore_.begin(), zonesBefore_.end(), [&](const ZonePair& b) { return sameZone(p, b); });
        zoneEvents_.push_back({p, before ? Phase::Stay : Phase::Enter});
    }
    for (const ZonePair& b : zonesBefore_) {
        const bool now =
            std::any_of(zonesNow_.begin(), zonesNow_.end(), [&](const ZonePair& p) { return sameZone(p, b); });
        if (!now) zoneEvents_.push_back({b, Phase::Exit});
    }
    std::swap(contactsBefore_, contactsNow_);
    std::swap(zonesBefore_, zonesNow_);
}

namespace {

bool Receives(const Node& node) { return node.ActiveInHierarchy() && !node.IsDestroyed(); }

}  // namespace

void PhysicsWorld::Dispatch() {
    const auto contactHook = [this](Node& node, Phase phase, const Contact& contact) {
        if (!Receives(node)) return;
        switch (phase) {
            case Phase::Enter:
                scene_.DispatchToNode(node, "OnContactEnter", [&](Component& c) { c.OnContactEnter(contact); });
                break;
            case Phase::Stay:
                scene_.DispatchToNode(node, "OnContactStay", [&](Component& c) { c.OnContactStay(contact); });
                break;
            case Phase::Exit:
                scene_.DispatchToNode(node, "OnContactExit", [&](Component& c) { c.OnContactExit(contact); });
                break;
        }
    };
    const auto zoneHook = [this](Node& node, Phase phase, Collider& other) {
        if (!Receives(node)) return;
        switch (phase) {
            case Phase::Enter:
                scene_.DispatchToNode(node, "OnZoneEnter", [&](Component& c) { c.OnZoneEnter(other); });
                break;
            case Phase::Stay:
                scene_.DispatchToNode(node, "OnZoneStay", [&](Component& c) { c.OnZoneStay(other); });
                break;
            case Phase::Exit:
                scene_.DispatchToNode(node, "OnZoneExit", [&](Component& c) { c.OnZoneExit(other); });
                break;
        }
    };

    // Index loops, and a fresh look at each record before each side: a hook may register or
    // unregister colliders, which clears the records that mention them.
    for (std::size_t i = 0; i < contactEvents_.size(); ++i) {
        const ContactEvent e = contactEvents_[i];
        if (!e.record.self || !e.record.other) continue;
        const Contact forSelf{e.record.other, &e.record.other->GetNode(), e.record.point, e.record.normal,
                              e.record.relativeVelocity};
        contactHook(e.record.self->GetNode(), e.phase, forSelf);
        const ContactRecord& now = contactEvents_[i].record;
        if (!now.self || !now.other) continue;
        const Contact forOther{now.self, &now.self->GetNode(), now.point, -now.normal, -now.relativeVelocity};
        contactHook(now.other->GetNode(), e.phase, forOther);
    }
    for (std::size_t i = 0; i < zoneEvents_.size(); ++i) {
        const ZoneEvent e = zoneEvents_[i];
        if (!e.pair.zone || !e.pair.other) continue;
        zoneHook(e.pair.zone->GetNode(), e.phase, *e.pair.other);
        const ZonePair& now = zoneEvents_[i].pair;
        if (!now.zone || !now.other) continue;
        zoneHook(now.other->GetNode(), e.phase, *now.zone);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                           bool hitTriggers) const {
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3::Zero() || !(maxDistance > 0.0f) || !origin.IsFinite() || !std::isfinite(maxDistance)) {
        return false;
    }
    const Vec3 motion = dir * maxDistance;
    const Bounds reach = Bounds::OfSegment(origin, origin + motion, 0.0f);
    float best = 2.0f;
    for (Collider* c : colliders_) {
        // Cheapest test first: most rays ask for one layer.
        if (!LayerMask::Contains(layerMask, c->Layer())) continue;
        if (c->trigger_ && !hitTriggers) continue;
        if (!c->IsActiveAndEnabled()) continue;
        const WorldShape& shape = c->Shape();
        if (!reach.Overlaps(shape.bounds)) continue;
        SweepHit h;
        if (geometry::CastRay(shape, origin, motion, h) && h.fraction < best) {
            best = h.fraction;
            hit.distance = h.fraction * maxDistance;
            hit.point = origin + dir * hit.distance;
            hit.normal = h.normal;
            hit.collider = c;
        }
    }
    return best <= 1.0f;
}

}  // namespace host
