#include "support/GameSession.h"

#include "common/Enums.h"
#include "game/states/MainMenu.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "match/Stadium.h"
#include "match/states/GameOn.h"
#include "match/states/GamePaused.h"

namespace TestSupport {

GameSession::GameSession(std::uint64_t seed) : cwd_(dir_.Path()), game_(std::make_unique<Content::Game>(seed)) {}

GameSession::~GameSession() { game_.reset(); }

Managers::GameManager& GameSession::Manager() const { return *Managers::GameManager::Instance(); }

void GameSession::Frames(int count) {
    for (int i = 0; i < count; ++i) game_->RunFrame();
}

bool GameSession::RunUntil(const std::function<bool()>& ready, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (ready()) return true;
        game_->RunFrame();
    }
    return ready();
}

bool GameSession::Press(const std::string& path) {
    const bool landed = game_->Click(path);
    game_->RunFrame();
    return landed;
}

bool GameSession::Shown(const std::string& path) {
    const host::Node* node = game_->Find(path);
    return node && node->ActiveInHierarchy();
}

bool GameSession::ToMainMenu() {
    return RunUntil([this] { return Managers::GameManager::Instance() && In<States::GameManager::MainMenu>(); });
}

bool GameSession::ToMatchInPlay(bool userHome) {
    if (!ToMainMenu() || !Press("StartMenu/Play")) return false;
    if (userHome && !Press("SelectSidesMenu/PlayerOneHome")) return false;
    if (!Press("SelectSidesMenu/Next") || !Press("SelectTeamsMenu/Next") || !Press("SelectKitsMenu/Next") ||
        !Press("MatchKickOffInfo/Start")) {
        return false;
    }
    if (!RunUntil([this] { return Shown("LoadMatch/StartText"); })) return false;
    game_->Scene().Input().SetPointer(true);
    Frames();
    game_->Scene().Input().SetPointer(false);
    return RunUntil([this] {
        const Entities::Stadium* stadium = Entities::Stadium::Instance();
        return stadium && stadium->IsCurrentState<States::Stadium::GameOn>() && Shown("GameOnMenu/Pause");
    });
}

bool GameSession::Pause() {
    if (!Press("GameOnMenu/Pause")) return false;
    return Entities::Stadium::Instance()->IsCurrentState<States::Stadium::GamePaused>() && Shown("GamePaused");
}

}  // namespace TestSupport
