#include "presentation/CameraController.h"

#include <algorithm>

#include "host/Node.h"
#include "host/Scene.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "statemachine/Errors.h"

namespace {

// Like std::clamp, but a box whose bounds are the wrong way round pins to `hi` instead of being undefined.
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

void CameraController::InitilizeCam() {
    target = GetScene().FindWithTag("Ball");
    const host::Vec3 ball = Checked(target).Position();
    host::Node& camera = GetNode();
    camera.SetPosition({distance, camera.Position().y, ball.z});
    startPos = camera.Position();
    toTargert = {ball.x, 0.0f, ball.z};
    camera.LookAt(toTargert);
    // Following uses wantedHeight, so ResetCameraHeight can change it later without touching
    // height.
    wantedHeight = height;
}

// A shoot-out is seen from high behind the goal it is taken at, looking out past the keeper at the
// kicker and the ball, and beyond them the two sides waiting on the halfway line.
bool CameraController::FollowShootOut() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    const Entities::Goal* goal = stadium ? stadium->ShootOutGoal() : nullptr;
    if (!goal || stadium->Phase() != Entities::MatchPhase::shootOut) return false;
    constexpr float kBehind = 28.0f;   // metres behind the goal line
    constexpr float kHigh = 14.0f;     // above the ground
    constexpr float kLookOut = 17.5f;  // the point looked at, out from the goal line
    const host::Vec3 out = goal->Forward().Flat().Normalized();
    const host::Vec3 line = goal->Position().Flat();
    host::Node& camera = GetNode();
    camera.SetPosition(line - out * kBehind + host::Vec3::Up() * kHigh);
    camera.LookAt(line + out * kLookOut);
    return true;
}

void CameraController::LateTick() {
    // A kick-off brings the camera back level with the centre spot.
    if (const Entities::Stadium* stadium = Entities::Stadium::Instance()) {
        for (const Entities::MatchEvent& e : stadium->Events()) {
            const auto* restart = e.As<Entities::Event::Restart>();
            if (!restart || restart->kind != Entities::RestartKind::kickOff) continue;
            host::Node& camera = GetNode();
            const host::Vec3 p = camera.Position();
            camera.SetPosition({p.x, p.y, 0.0f});
        }
    }
    if (!autoFollowTarget) return;
    if (FollowShootOut()) return;
    const host::Vec3 ball = Checked(target).Position();
    transformXPos = Clamp(ball.x + distance, minXpos, maxXPos);
    transformZPos = Clamp(ball.z, minZpos, maxZPos);
    const host::Vec3 goal{transformXPos, wantedHeight, transformZPos};
    const float t = Clamp(GetScene().GetTime().frameDuration * cameraFollowSpeed, 0.0f, 1.0f);
    host::Node& camera = GetNode();
    camera.SetPosition(host::Lerp(camera.Position(), goal, t));
}
