#pragma once
// Moves the match camera with the ball: at a fixed offset along x, at the wanted height, inside a
// box, smoothed.

#include "host/Component.h"
#include "host/Math.h"

namespace host {
class Node;
}

class CameraController : public host::Component {
public:
    float distance = 20.0f;
    float height = 15.0f;
    float cameraFollowSpeed = 2.0f;  // fraction of the remaining way covered per second
    float maxDisplacementInX = 0.0f;
    float maxDisplacementInZ = 0.0f;
    bool autoFollowTarget = false;
    float minXpos = 0.0f;
    float maxXPos = 0.0f;
    float minZpos = 0.0f;
    float maxZPos = 0.0f;
    float wantedHeight = 0.0f;
    float transformXPos = 0.0f;
    float transformZPos = 0.0f;
    host::Node* target = nullptr;
    host::Vec3 toTargert;
    host::Vec3 startPos;
    host::Quat startRotation;

    void OnStart() override { InitilizeCam(); }
    void LateTick() override;

    // Finds the ball, puts the camera beside it and turns it to look at the ball's spot on the ground.
    void InitilizeCam();
    void ResetCameraHeight(float newHeight) { wantedHeight = newHeight; }
    void SetTarget(host::Node* node) { target = node; }

private:
    // Places the camera for a shoot-out while one is taken; false otherwise.
    bool FollowShootOut();
};
