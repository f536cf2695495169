#pragma once
// The game's logic runs in fixed frames whatever the display does; the display's rate only
// decides how many of them run before each picture. The clock takes the real time that passed
// since the last picture and answers how many fixed frames are due, and how far the picture lies
// past the last of them, so that drawing can show motion smoothly at 30, 60 or 144 pictures a
// second while the game plays the same on all of them.

#include <algorithm>
#include <limits>

namespace host {

class FrameClock {
public:
    static constexpr int kNoLimit = std::numeric_limits<int>::max();

    // A picture may take as long as `maxFramesPerPicture` frames (a quarter of a second by
    // default, four pictures a second) and the game still keeps real time: every frame due in it
    // runs before the next picture. A longer stall (the window was dragged, the tab hidden) is
    // not caught up: that many frames of it run and the rest is let go, so that the game waits
    // rather than racing through it. No more than that many frames run for one picture either,
    // however many are due.
    explicit FrameClock(double frameSeconds, int maxFramesPerPicture = kMostFramesPerPicture)
        : frameSeconds_(frameSeconds), maxFrames_(maxFramesPerPicture) {}
    static constexpr int kMostFramesPerPicture = 15;

    // `realSeconds` passed since the last call; the number of fixed frames to run now, at most
    // `mayRun`. The frames that `mayRun` holds back stay due, and run once they may (at most
    // `maxFramesPerPicture` a call): the game falls behind real time rather than losing it.
    int Advance(double realSeconds, int mayRun = kNoLimit) {
        if (!(realSeconds > 0.0)) realSeconds = 0.0;  // also a clock that went back, or NaN
        pending_ += std::min(realSeconds, frameSeconds_ * maxFrames_);
        int frames = 0;
        // A little slack, so that a display at exactly the frame rate runs one frame a picture
        // rather than none and then two by rounding.
        while (pending_ + 1e-9 >= frameSeconds_ && frames < maxFrames_ && frames < mayRun) {
            pending_ -= frameSeconds_;
            ++frames;
        }
        if (pending_ < 0.0) pending_ = 0.0;
        frames_ += frames;
        return frames;
    }

    // Real seconds since the end of the last frame run: under a frame, unless frames are held
    // back.
    double Pending() const { return pending_; }
    // How far the picture lies past the last fixed frame, as a share of a frame (at most 1): the
    // picture shows the state between the last two frames at this share (0 the one before, 1 the
    // last).
    float Alpha() const { return static_cast<float>(std::min(pending_ / frameSeconds_, 1.0)); }
    // Whole frames that real time has made due and that have not run.
    int FramesBehind() const { return static_cast<int>((pending_ + 1e-9) / frameSeconds_); }
    double FrameSeconds() const { return frameSeconds_; }
    long long Frames() const { return frames_; }

private:
    double frameSeconds_;
    int maxFrames_;
    double pending_ = 0.0;
    long long frames_ = 0;
};

}  // namespace host
