#pragma once
// What is drawn of the ball, on its mesh node (a child of the ball, whose own node carries the
// physics): the mesh turns as the ball rolls, so that its panels show the spin, and it can be drawn
// in a keeper's or a thrower's hands while the ball itself lies where the match keeps it. Moving or
// turning the mesh changes nothing the match reads. It does this only in a scene that is drawn.

#include "host/Component.h"
#include "host/Math.h"

namespace Others {

class BallAppearance : public host::Component {
public:
    // `drawnScale`: how much larger than the ball itself its mesh is drawn (a true-size ball is a
    // speck on a screen); the larger ball is raised so that it still rests on the ground.
    explicit BallAppearance(float radius, float drawnScale = 1.0f) : radius_(radius), drawnScale_(drawnScale) {}

    // Draws the ball centred on `centre` (a world point) in this frame. Once nobody holds it, it
    // glides back onto the ball in a moment.
    void Hold(host::Vec3 centre);
    bool Held() const { return held_ || heldLastFrame_; }

    void AnimationUpdate(float frameSeconds) override;

private:
    void Roll(host::Vec3 centre, float frameSeconds);
    void Place();

    float radius_;
    float drawnScale_;
    bool tracking_ = false;  // `last_` holds the centre of the frame before
    host::Vec3 last_;
    host::Quat spin_;  // the mesh's turn in the world
    host::Vec3 spinAxis_{1.0f, 0.0f, 0.0f};
    float spinRate_ = 0.0f;  // degrees per second, kept up in the air
    host::Vec3 offset_;      // from the ball's centre to where it is drawn, in the world
    bool held_ = false;      // held in this frame
    bool heldLastFrame_ = false;
};

}  // namespace Others
