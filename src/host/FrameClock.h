#pragma once
// The game's logic runs in fixed frames of 1/60 s whatever the display does; the display's rate
// only decides how many of them run before each picture. The clock takes the real time that
// passed since the last picture and answers how many fixed frames are due, and where the picture
// lies between the last two of them, so that drawing can show motion smoothly at 30, 60 or 144
// pictures a second while the game plays the same on all of them.

namespace host {

class FrameClock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // A stall longer than `maxFramesPerPicture` frames (the window was dragged, the tab hidden)
    // is not caught up: the game waits rather than racing through it.
    explicit FrameClock(double frameSeconds = kFrameSeconds, int maxFramesPerPicture = 8)
        : frameSeconds_(frameSeconds), maxFrames_(maxFramesPerPicture) {}

    // `realSeconds` passed since the last call; the number of fixed frames to run now.
    int Advance(double realSeconds) {
        if (!(realSeconds > 0.0)) realSeconds = 0.0;  // also a clock that went back, or NaN
        pending_ += realSeconds;
        int frames = 0;
        // A little slack, so that a display at exactly the frame rate runs one frame a picture
        // rather than none and then two by rounding.
        while (pending_ + 1e-9 >= frameSeconds_ && frames < maxFrames_) {
            pending_ -= frameSeconds_;
            ++frames;
        }
        if (frames == maxFrames_ && pending_ >= frameSeconds_) pending_ = 0.0;
        if (pending_ < 0.0) pending_ = 0.0;
        frames_ += frames;
        return frames;
    }

    // How far the picture lies past the last fixed frame, as a share of a frame: drawing shows
    // the state between the last two frames at this share (0 the one before, 1 the last).
    float Alpha() const { return static_cast<float>(pending_ / frameSeconds_); }
    double FrameSeconds() const { return frameSeconds_; }
    long long Frames() const { return frames_; }

private:
    double frameSeconds_;
    int maxFrames_;
    double pending_ = 0.0;
    long long frames_ = 0;
};

}  // namespace host
