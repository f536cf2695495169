/*
 * Gathers picture times and, after each stretch, sets the scene's scale from their median, kept
 * between floor and ceiling. It starts at the ceiling.
 */
#include "host/render/SceneScaleChooser.h"

#include <algorithm>
#include <cmath>

namespace host::render {

SceneScaleChooser::SceneScaleChooser(float floor, float ceiling, double budgetSeconds)
    : floor_(std::max(0.01f, std::min(floor, ceiling))),
      ceiling_(std::max(0.01f, ceiling)),
      budget_(budgetSeconds > 0.0 ? budgetSeconds : 1.0 / 30.0),
      scale_(ceiling_) {
    recent_.reserve(kStretch);
}

void SceneScaleChooser::Picture(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    recent_.push_back(seconds);
    recentSeconds_ += seconds;
    // Waits for 30 pictures, or for at least 5 that add up to half a second: at 0.2 s each, the
    // fifth one triggers the choice.
    if (recent_.size() < kStretch && (recent_.size() < kFewest || recentSeconds_ < kStretchSeconds)) return;
    Choose();
    recent_.clear();
    recentSeconds_ = 0.0;
}

void SceneScaleChooser::Choose() {
    // The median: a picture held up by something else (a page put away, a collection) moves
    // nothing.
    std::nth_element(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(recent_.size() / 2), recent_.end());
    const double typical = recent_[recent_.size() / 2];
    // Cost goes with the square of the scale, hence the root: at scale 2, pictures taking four
    // times the budget give 1.
    const auto fitting = static_cast<float>(static_cast<double>(scale_) * std::sqrt(budget_ / typical));
    if (typical > budget_ * kSlack) {
        scale_ = fitting;
    } else if (typical < budget_ * kRoom) {
        scale_ = std::min(fitting, scale_ * kStepUp);
    }
    scale_ = std::clamp(scale_, floor_, ceiling_);
}

}  // namespace host::render
