/*
 * Places the camera once at start through InitilizeCam, then eases it after the ball in LateTick
 * while autoFollowTarget is set.
 */
#include "presentation/CameraController.h"

#include <algorithm>

#include "host/Node.h"
#include "host/Scene.h"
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

void CameraController::LateTick() {
    if (!autoFollowTarget) return;
    const host::Vec3 ball = Checked(target).Position();
    // The offset is added before clamping, so the limits bound the camera and not the ball.
    transformXPos = Clamp(ball.x + distance, minXpos, maxXPos);
    transformZPos = Clamp(ball.z, minZpos, maxZPos);
    const host::Vec3 goal{transformXPos, wantedHeight, transformZPos};
    // Speed 2 and a 0.02 second frame give 0.04 of the way; capping at 1 stops a long frame from
    // overshooting.
    const float t = Clamp(GetScene().GetTime().frameDuration * cameraFollowSpeed, 0.0f, 1.0f);
    host::Node& camera = GetNode();
    camera.SetPosition(host::Lerp(camera.Position(), goal, t));
}
