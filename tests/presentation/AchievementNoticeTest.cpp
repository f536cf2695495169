// The notice of an achievement: shown when its label changes, for a few seconds, then faded out.

#include "presentation/AchievementNotice.h"

#include <gtest/gtest.h>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/Widgets.h"

namespace {

TEST(AchievementNotice, ShowsANewLabelForAFewSecondsThenFadesItOut) {
    host::Scene scene;
    host::Node& notice = scene.CreateNode("Notice");
    auto& card = notice.AddChild("Card").AddComponent<host::ui::Picture>();
    auto& label = notice.AddChild("Label").AddComponent<host::ui::Text>();
    auto& component = notice.AddComponent<AchievementNotice>();
    const auto seconds = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) scene.RunFrame(1.0 / 60.0);
    };
    seconds(1.0);
    EXPECT_EQ(component.Opacity(), 0.0f) << "nothing to show yet";
    EXPECT_FALSE(label.Enabled());

    label.SetValue("1 goal");
    seconds(3.0);
    EXPECT_EQ(component.Opacity(), 1.0f);
    EXPECT_TRUE(label.Enabled() && card.Enabled());
    EXPECT_EQ(label.style.colour.a, 255);
    seconds(1.5);
    EXPECT_GT(component.Opacity(), 0.0f) << "fading";
    EXPECT_LT(component.Opacity(), 1.0f);
    EXPECT_LT(card.tint.a, 255);
    seconds(1.0);
    EXPECT_EQ(component.Opacity(), 0.0f) << "gone";
    EXPECT_FALSE(card.Enabled());
    EXPECT_EQ(label.Value(), "1 goal") << "the label is the achievements', kept";

    // The same label again is no news; a new one shows again, paused game or not.
    seconds(2.0);
    EXPECT_EQ(component.Opacity(), 0.0f);
    scene.SetTimeScale(0.0f);
    label.SetValue("1 win");
    seconds(1.0);
    EXPECT_EQ(component.Opacity(), 1.0f);
    seconds(5.0);
    EXPECT_EQ(component.Opacity(), 0.0f) << "real time counts, not the match's";
}

}  // namespace
