/*
 * Plays the whole game for tests by stepping a seeded match driver one frame at a time. Controls
 * are found by path in the driver's game, and the longer steps wait on a condition through
 * RunUntil.
 */
#include "support/GameSession.h"

#include "common/Enums.h"
#include "game/states/MainMenu.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/Press.h"
#include "match/Stadium.h"
#include "match/states/GameOn.h"
#include "match/states/GamePaused.h"

namespace TestSupport {

namespace {

Touchline::MatchOptions Seeded(std::uint64_t seed) {
    Touchline::MatchOptions options;
    options.seed = seed;
    return options;
}

}  // namespace

// Members are built in the order declared in the class: the scratch directory, then cwd_ on its
// path, and the driver last, so the game starts with both in place.
GameSession::GameSession(std::uint64_t seed)
    : cwd_(dir_.Path()), driver_(std::make_unique<Touchline::MatchDriver>(Seeded(seed))) {}

// The driver goes first, while the scratch directory and cwd_ still stand.
GameSession::~GameSession() { driver_.reset(); }

Managers::GameManager& GameSession::Manager() const { return *Managers::GameManager::Instance(); }

void GameSession::Frames(int count) {
    for (int i = 0; i < count; ++i) driver_->Loop().RunFrame();
}

// The condition is tested before each frame and once more after the last, so one that comes true
// on the final frame still counts, and with maxFrames 0 it is tested once.
bool GameSession::RunUntil(const std::function<bool()>& ready, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (ready()) return true;
        driver_->Loop().RunFrame();
    }
    return ready();
}

bool GameSession::Press(const std::string& path) {
    const bool landed = Game().Click(path);
    // The frame runs even when the click missed, so time moves on either way.
    driver_->Loop().RunFrame();
    return landed;
}

bool GameSession::Shown(const std::string& path) {
    const host::Node* node = Game().Find(path);
    return node && node->ActiveInHierarchy();
}

bool GameSession::ToMainMenu() {
    // As a person sees it: the main menu up and nothing drawn over its buttons any more.
    return RunUntil([this] {
        const host::Node* play = Game().Find("StartMenu/Play");
        // The order matters: In dereferences the manager instance and IsCovered needs the node, so
        // both are checked for null first.
        return Managers::GameManager::Instance() && In<States::GameManager::MainMenu>() && play &&
               !host::ui::IsCovered(*play);
    });
}

bool GameSession::ToMatchInPlay(bool userHome) {
    return ToMatchInPlay(userHome ? Others::Enums::Side::home : Others::Enums::Side::none);
}

bool GameSession::ToMatchInPlay(Others::Enums::Side userOne) {
    driver_->SetUserOne(userOne);
    try {
        driver_->StartMatch();
    } catch (const Touchline::DriveError&) {
        return false;
    }
    return RunUntil([this] { return Shown("GameOnMenu/Pause"); });
}

bool GameSession::Pause() {
    if (!Press("GameOnMenu/Pause")) return false;
    return Entities::Stadium::Instance()->IsCurrentState<States::Stadium::GamePaused>() && Shown("GamePaused");
}

}  // namespace TestSupport
