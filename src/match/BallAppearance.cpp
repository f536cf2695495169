#include "match/BallAppearance.h"

#include <cmath>

#include "host/Node.h"
#include "host/Scene.h"

namespace Others {

using host::Vec3;

namespace {

constexpr float kRadToDeg = 57.29578f;
// How quickly a ball let go of glides back onto its true place.
constexpr float kReleaseSeconds = 0.08f;
// A ball this far off the ground is in the air: it keeps the spin it had.
constexpr float kAirborne = 0.05f;

}  // namespace

void BallAppearance::Hold(Vec3 centre) {
    held_ = true;
    offset_ = centre - GetNode().Parent()->Position();
    Place();
}

void BallAppearance::AnimationUpdate(float frameSeconds) {
    if (!GetScene().WantsPoses() || !GetNode().Parent()) {
        tracking_ = false;
        return;
    }
    const Vec3 centre = GetNode().Parent()->Position();
    // A hold is renewed every frame by whoever holds the ball, after this update; the ball stays
    // in the hands it was in until a frame passes without one.
    heldLastFrame_ = held_;
    held_ = false;
    if (!heldLastFrame_) {
        offset_ = offset_ * (frameSeconds > 0.0f ? std::exp(-frameSeconds / kReleaseSeconds) : 1.0f);
        if (offset_.SqrMagnitude() < 1e-8f) offset_ = Vec3::Zero();
        Roll(centre, frameSeconds);
    }
    last_ = centre;
    tracking_ = true;
    Place();
}

void BallAppearance::Roll(Vec3 centre, float frameSeconds) {
    if (!tracking_ || !(frameSeconds > 0.0f)) return;
    const Vec3 moved = centre - last_;
    if (moved.SqrMagnitude() > 25.0f) return;  // put somewhere, not rolled there
    const Vec3 flat{moved.x, 0.0f, moved.z};
    const float distance = flat.Magnitude();
    if (centre.y - radius_ <= kAirborne) {
        // Rolling without slipping: a turn of the distance over the radius about the horizontal
        // axis across the way it goes.
        if (distance > 1e-5f) spinAxis_ = host::Cross(Vec3::Up(), flat / distance);
        spinRate_ = distance / radius_ * kRadToDeg / frameSeconds;
    }
    if (spinRate_ <= 0.0f) return;
    spin_ = (host::Quat::AngleAxis(spinRate_ * frameSeconds, spinAxis_) * spin_).Normalized();
}

void BallAppearance::Place() {
    host::Node& mesh = GetNode();
    const host::Quat ball = mesh.Parent()->Rotation();
    const Vec3 lift = Vec3::Up() * (radius_ * (drawnScale_ - 1.0f));
    mesh.SetLocalPosition(ball.Inverse().Rotate(offset_ + lift));
    mesh.SetLocalRotation(ball.Inverse() * spin_);
}

}  // namespace Others
