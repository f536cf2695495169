// The whole game scene: what it is built of, the league drawn first from the seed, and its reload.

#include <gtest/gtest.h>

#include "content/LeagueData.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/states/Load.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/services/Platform.h"
#include "host/ui/Widgets.h"
#include "match/Stadium.h"
#include "presentation/Achievements.h"
#include "presentation/GUIManager.h"
#include "presentation/JoyStickManager.h"
#include "presentation/SoundManager.h"
#include "presentation/TouchOverlay.h"
#include "support/GameSession.h"
#include "team/FormationManager.h"

namespace {

using TestSupport::GameSession;

TEST(GameScene, HoldsEveryManagerOfTheGame) {
    GameSession s;
    // Frames are run before anything is looked up, so the checks see a scene that has already
    // started.
    s.Frames();
    EXPECT_NE(Managers::GameManager::Instance(), nullptr);
    EXPECT_NE(Managers::DataManager::Instance(), nullptr);
    EXPECT_NE(Managers::GUIManager::Instance(), nullptr);
    EXPECT_NE(Managers::SoundManager::Instance(), nullptr);
    EXPECT_NE(Managers::JoyStickManager::Instance(), nullptr);
    ASSERT_NE(Managers::FormationManager::Instance(), nullptr);
    EXPECT_EQ(Managers::FormationManager::Instance()->formations.size(), 4u);
    EXPECT_NE(s.Manager().StateMachine(), nullptr);
    EXPECT_NE(s.Manager().Stadium(), nullptr);
    EXPECT_NE(s.Manager().PlayerTemplate(), nullptr);
    const auto* achievements = s.Game().Root().FindChild("Achievements")->GetComponent<Achievements>();
    ASSERT_NE(achievements, nullptr);
    EXPECT_EQ(achievements->textScore, s.Game().Find("GameOnMenu/Bar/Score"));
    EXPECT_EQ(achievements->gamePause, s.Game().Find("FullTime")) << "the end of play is the full-time screen";
    // A match started from the menus: the side chosen there, the match's minute and its winner.
    ASSERT_TRUE(achievements->chosenSide && achievements->matchMinute && achievements->winner);
    // These three members are called below, and the assertion before them stops the test if one is
    // unset. They are asked again after the choice of side, so they must answer with the present
    // state and not with one captured at the start.
    EXPECT_EQ(achievements->chosenSide(), Others::Enums::Side::none) << "nobody has chosen a side yet";
    EXPECT_FALSE(achievements->matchMinute().has_value()) << "no match yet";
    s.Manager().PlayerSelectAwaySide(1);
    EXPECT_EQ(achievements->chosenSide(), Others::Enums::Side::away);
    EXPECT_NE(achievements->text, nullptr);
    EXPECT_FALSE(achievements->Ids().achievement_soccer_guru.empty());
    const auto* overlay = s.Game().Root().FindChild("TouchOverlay")->GetComponent<TouchOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(host::services::UrlOpener::IsWebAddress(overlay->storePage));
    EXPECT_NE(overlay->restartYes, nullptr);
    // Pictures resolve through the installed catalogue.
    EXPECT_NE(host::resources::Resources::LoadPicture("Logos/BlueTeam"), nullptr);
}

TEST(GameScene, TheLeagueIsTheFirstDrawOfTheSeed) {
    // The expected league comes from a DataManager alone in a bare scene, made straight after
    // seeding with 11. It is kept in a vector of its own because that scene and its manager are
    // gone at the end of the block, before the session builds another.
    std::vector<Managers::DataManager::Country> expected;
    {
        host::GameRandom().Seed(11);
        host::Scene scene;
        expected =
            scene.CreateNode("DataManager").AddComponent<Managers::DataManager>(Content::LoadLeague()).Countries();
    }
    GameSession s(11);
    EXPECT_EQ(Managers::DataManager::Instance()->Countries(), expected);
}

TEST(GameScene, AReloadReplacesTheWholeGameAndItsMatch) {
    GameSession s;
    ASSERT_TRUE(s.ToMatchInPlay(/*userHome=*/false));
    ASSERT_TRUE(s.Pause());
    // The pause has to be in force before the reload; otherwise a time scale of 1 afterwards would
    // prove nothing.
    ASSERT_EQ(s.Game().Scene().GetTime().timeScale, 0.0f);
    // Both old pointers are kept only to compare addresses. The reload destroys what they point
    // to, so they must not be dereferenced after it.
    host::Node* before = &s.Game().Root();
    const Managers::GameManager* managerBefore = Managers::GameManager::Instance();

    // The reload is only requested here; the frames that follow let the game carry it out, and its
    // effects are checked after them.
    host::services::Services::Current().app.RequestReload("GameScene");
    s.Frames();
    EXPECT_EQ(s.Game().Reloads(), 1);
    EXPECT_NE(&s.Game().Root(), before);
    EXPECT_EQ(s.Game().Scene().GetTime().timeScale, 1.0f) << "the new game runs";
    s.Frames();
    EXPECT_EQ(Entities::Stadium::Instance(), nullptr) << "the match went with the old scene";
    EXPECT_NE(Managers::GameManager::Instance(), managerBefore);
    EXPECT_TRUE(s.In<States::GameManager::Load>());
    // Anything left over from the old scene would show up as a further child of the root.
    EXPECT_EQ(s.Game().Scene().Root().ChildCount(), 2u) << "the templates and the one game scene";
    // Playing on to a match again shows more than the pointers can: the new game gets through its
    // menus and is not held by the old pause.
    ASSERT_TRUE(s.ToMatchInPlay(false)) << "and the new game plays";

    // A reload of any other scene is not the game's.
    host::services::Services::Current().app.RequestReload("Elsewhere");
    // The frames give the request time to act, so a count still at 1 means it was ignored and not
    // merely pending.
    s.Frames();
    EXPECT_EQ(s.Game().Reloads(), 1);
}

}  // namespace
