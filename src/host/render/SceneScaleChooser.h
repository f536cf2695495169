#pragma once
// Chooses how sharp the 3D scene is drawn from how long recent pictures took, so that a slow
// machine (a phone whose processor draws) keeps its picture rate by drawing the scene with fewer
// pixels under an interface that stays at full sharpness.
//
// The scale is in device pixels to the interface's pixel (a phone's ratio of 3 at full
// sharpness, 1 where the scene is drawn as the page lays it out), between a floor and the
// device's ratio. The drawing's cost goes with the scene's pixels, the square of the scale: after
// each stretch of pictures the chooser sets the scale whose pixels fit the time a picture may
// take, coming down at once when pictures are slow and going up by small steps when they are
// quick, so that it settles rather than swinging between two scales. Pictures that keep to a
// display's rate, which take their time to the display's and no less, move nothing.

#include <cstddef>
#include <vector>

namespace host::render {

class SceneScaleChooser {
public:
    // `budgetSeconds`: what a picture may take (1/30 s keeps 30 pictures a second).
    SceneScaleChooser(float floor, float ceiling, double budgetSeconds);

    // After each picture: the seconds it took to make. Times that are not a finite positive
    // number are left out.
    void Picture(double seconds);
    float Scale() const { return scale_; }
    // The scene's share of the picture's size at the device's ratio (what a renderer's scene
    // scale takes): Scale() over the ceiling.
    float Share() const { return scale_ / ceiling_; }

    // Pictures taken into each choice: this many, or fewer when they are slow, as many as take
    // kStretchSeconds (at least kFewest), so that a slow machine is answered within a second.
    static constexpr std::size_t kStretch = 30;
    static constexpr double kStretchSeconds = 0.5;
    static constexpr std::size_t kFewest = 5;
    // Slower than this share of the budget, the scale comes down.
    static constexpr double kSlack = 1.05;
    // Quicker than this share of the budget, the scale goes up (by kStepUp at most).
    static constexpr double kRoom = 0.7;
    static constexpr float kStepUp = 1.1f;

private:
    void Choose();

    float floor_;
    float ceiling_;
    double budget_;
    float scale_;
    std::vector<double> recent_;
    double recentSeconds_ = 0.0;
};

}  // namespace host::render
