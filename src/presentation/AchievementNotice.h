#pragma once
// The notice of an achievement won: the achievements write its label into the text of the
// notice's "Label" child, and the notice shows for a few seconds, then fades out and goes. It
// counts real time, so that a paused match does not keep it up. Its children are drawn opaque
// while it shows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/Component.h"

class AchievementNotice : public host::Component {
public:
    static constexpr double kShownSeconds = 4.0;
    static constexpr double kFadeSeconds = 1.0;

    void Tick() override;

    // How opaque the notice is now, from 1 (just shown) to 0 (gone).
    float Opacity() const { return opacity_; }

private:
    std::string shown_;      // the label last shown
    double shownAt_ = -1.0;  // when, in unscaled time; below 0 before any
    float opacity_ = 0.0f;
    // What the children were last given: their alpha, whether they are drawn, and how many.
    struct Applied {
        std::uint8_t alpha = 0;
        bool drawn = false;
        std::size_t children = 0;
        bool operator==(const Applied&) const = default;
    };
    std::optional<Applied> applied_;
};
