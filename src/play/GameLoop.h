#pragma once
// The one loop that runs the game, for the window, the web page, the headless commands and the
// tests alike: the frame clock, the game's fixed frames of 1/60 s (each with the physics steps of
// 0.02 s that fall in it), the start of each frame where each user's commands for it are
// gathered, and the pictures, each drawn at the moment real time has reached. However the loop
// is driven, the game plays the same frame for frame; only the pictures differ.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "host/FrameClock.h"
#include "host/audio/SoundList.h"
#include "host/render/DrawList.h"
#include "host/render/SceneScaleChooser.h"

namespace Content {
class Game;
}

namespace Touchline {

// What one picture shows and plays, as plain data that the platform presents without the game.
struct Picture {
    host::render::DrawList draws;
    // What to start, stop, and at which volume, since the last picture: the platform plays it
    // (and so empties it) as it draws the draw list.
    host::audio::SoundList sounds;
    // The share of the picture's width and height the 3D scene is drawn at (what a renderer's
    // scene scale takes), the interface always at full size: 1 unless the loop chooses it.
    float sceneShare = 1.0f;
};

class GameLoop {
public:
    static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
    // Called with the number of the frame (from 0, the first this loop runs).
    using FrameHook = std::function<void(std::uint64_t frame)>;

    // The game's sound requests are the loop's to hand to the pictures from now on.
    explicit GameLoop(Content::Game& game);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // At the start of every frame, before the game runs it: where each user's commands for the
    // frame are gathered (the devices, a script, a replay).
    void OnFrameStart(FrameHook hook) { frameStart_ = std::move(hook); }
    // After every frame.
    void OnFrameEnd(FrameHook hook) { frameEnd_ = std::move(hook); }

    // `realSeconds` passed since the last call: runs the frames that are due, as far as they may
    // run, that is until this loop has run `runUpTo` frames in all. Frames held back stay due;
    // FramesBehind() tells how many there are. A game that has asked to quit runs no more frames.
    // The number of frames run.
    int Advance(double realSeconds, std::uint64_t runUpTo = kNoLimit);
    // One frame now, whatever the clock: for drivers that keep no real time.
    void RunFrame();

    // Frames this loop has run.
    std::uint64_t Frames() const { return frames_; }
    // Whole frames real time has made due that have not run (held back, or not yet advanced to).
    int FramesBehind() const { return clock_.FramesBehind(); }

    // The picture at the moment real time has reached: what moves is drawn between its last two
    // poses, each on its own clock.
    Picture& Draw(host::render::Viewport viewport = {});
    // The state the last frame left, drawn as it stands: a still of that frame.
    Picture& DrawLastFrame(host::render::Viewport viewport = {});
    // The sound requests waiting for the next picture, for a player of them that draws none; taken,
    // they are heard (the caller plays and empties the list).
    host::audio::SoundList& TakeSounds() {
        framesSincePicture_ = 0;
        return picture_.sounds;
    }
    // The moment Draw shows: how far it lies between the last two poses on each clock.
    host::render::PictureTime PictureMoment() const;

    // From now on the pictures draw the 3D scene as sharp as the recent pictures' times allow
    // (host::render::SceneScaleChooser): from `floor` to `ceiling` device pixels a pixel of the
    // interface, so that a picture takes no more than `budgetSeconds`.
    void ChooseSceneScale(float floor, float ceiling, double budgetSeconds);
    // After a picture that drew the 3D scene: the seconds it took to make.
    void PictureTook(double seconds);
    // The scale chosen, in device pixels a pixel of the interface; 0 while none is chosen.
    float SceneScale() const { return sceneScale_ ? sceneScale_->Scale() : 0.0f; }

    Content::Game& Game() { return game_; }

private:
    Picture& DrawAt(host::render::PictureTime when, host::render::Viewport viewport);

    Content::Game& game_;
    host::FrameClock clock_;
    FrameHook frameStart_;
    FrameHook frameEnd_;
    std::uint64_t frames_ = 0;
    std::optional<host::render::SceneScaleChooser> sceneScale_;
    Picture picture_;
    static constexpr int kFramesHeardWithoutPicture = 60;
    int framesSincePicture_ = 0;
};

}  // namespace Touchline
