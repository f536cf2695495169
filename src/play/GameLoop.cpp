/*
 * Runs the game's fixed frames as real time makes them due and keeps, in one Picture, what the
 * platform shows and plays next. Advance asks the clock how many frames are due and calls RunFrame
 * for them. Draw and DrawLastFrame both end in DrawAt, which refills the draw list, while sounds
 * gather until somebody takes them.
 */
#include "play/GameLoop.h"

#include <algorithm>

#include "content/GameScene.h"
#include "host/Scene.h"

namespace Touchline {

GameLoop::GameLoop(Content::Game& game) : game_(game), clock_(Content::Game::kFrameSeconds) { game_.KeepSounds(true); }

GameLoop::~GameLoop() { game_.KeepSounds(false); }

int GameLoop::Advance(double realSeconds, std::uint64_t runUpTo) {
    // A limit already passed gives 0 instead of wrapping round; with 100 frames run and a limit of
    // 103, 3 may run.
    const std::uint64_t room = runUpTo > frames_ ? runUpTo - frames_ : 0;
    const int mayRun = static_cast<int>(std::min<std::uint64_t>(room, host::FrameClock::kNoLimit));
    const int due = clock_.Advance(realSeconds, mayRun);
    int ran = 0;
    for (; ran < due && !game_.QuitRequested(); ++ran) RunFrame();
    return ran;
}

void GameLoop::RunFrame() {
    game_.MakeCurrent();
    // Both hooks get this number, although frames_ has moved on by the time the second one runs.
    const std::uint64_t frame = frames_;
    if (frameStart_) frameStart_(frame);
    game_.RunFrame();
    // The frame's sound requests wait for the next picture; a loop whose pictures nobody draws
    // (a headless match) lets them go after a second.
    picture_.sounds.Append(game_.Scene().Sounds());
    if (++framesSincePicture_ > kFramesHeardWithoutPicture) picture_.sounds.Clear();
    ++frames_;
    if (frameEnd_) frameEnd_(frame);
}

host::render::PictureTime GameLoop::PictureMoment() const {
    return host::render::PictureAfter(game_.Scene(), clock_.Pending());
}

Picture& GameLoop::Draw(host::render::Viewport viewport) { return DrawAt(PictureMoment(), viewport); }

Picture& GameLoop::DrawLastFrame(host::render::Viewport viewport) {
    return DrawAt(host::render::PictureTime{}, viewport);
}

void GameLoop::ChooseSceneScale(float floor, float ceiling, double budgetSeconds) {
    sceneScale_.emplace(floor, ceiling, budgetSeconds);
}

void GameLoop::PictureTook(double seconds) {
    if (sceneScale_) sceneScale_->Picture(seconds);
}

Picture& GameLoop::DrawAt(host::render::PictureTime when, host::render::Viewport viewport) {
    // A drawn picture restarts the count that lets unheard sounds go.
    framesSincePicture_ = 0;
    host::render::Extract(game_.Scene(), when, picture_.draws, viewport);
    picture_.sceneShare = sceneScale_ ? sceneScale_->Share() : 1.0f;
    return picture_;
}

}  // namespace Touchline
