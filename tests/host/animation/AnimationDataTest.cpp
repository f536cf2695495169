// The game's own controllers in data/animation: the names and sequences the player and menu
// states rely on.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/AnimatorControllerData.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/animation/Animator.h"

namespace {

using host::Animator;
using host::AnimatorParameterType;

constexpr float kFrame = 1.0f / 60.0f;

// Sits on the same node as the Animator and keeps what arrives there: event names in order of
// arrival, and a count of IK passes for layer 0. Passes for other layers add nothing.
class EventLog : public host::Component {
public:
    std::vector<std::string> events;
    int ikPasses = 0;
    // The view is copied into a string, so an entry stays valid after the caller's text is gone.
    void OnAnimationEvent(std::string_view function) override { events.emplace_back(function); }
    void OnIkPass(int layer) override { ikPasses += layer == 0 ? 1 : 0; }
};

// Runs the player controller through whole scene frames, so the animator and the log are updated
// as components of a node. The ten frames in SetUp let the controller settle before a test touches
// it; tests therefore begin with some Idle time already played.
class PlayerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator = &node.AddComponent<Animator>(Content::LoadAnimatorController("animation/player.json"));
        log = &node.AddComponent<EventLog>();
        Frames(10);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(kFrame);
    }
    std::string Current() const { return animator->GetCurrentStateInfo(0).name; }
    float Time() const { return animator->GetCurrentStateInfo(0).normalizedTime; }

    // The scene must be declared before the node, because the node's initialiser calls into it.
    // The two pointers below are filled in SetUp and own nothing.
    host::Scene scene;
    host::Node& node = scene.CreateNode("Player");
    Animator* animator = nullptr;
    EventLog* log = nullptr;
};

TEST_F(PlayerControllerTest, HasTheParametersTheGameSets) {
    const struct {
        const char* name;
        AnimatorParameterType type;
    } expected[] = {
        {"velocity", AnimatorParameterType::Float},        {"speed", AnimatorParameterType::Float},
        {"direction", AnimatorParameterType::Float},       {"alert", AnimatorParameterType::Bool},
        {"tackle", AnimatorParameterType::Trigger},        {"standTackle", AnimatorParameterType::Trigger},
        {"slidingTackle", AnimatorParameterType::Trigger}, {"exit", AnimatorParameterType::Trigger},
        {"stumble", AnimatorParameterType::Trigger},       {"roll", AnimatorParameterType::Trigger},
    };
    const host::AnimatorController& c = *animator->Controller();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const int index = c.FindParameter(e.name);
        // Stops the test before a negative index is cast to size_t and used on the vector.
        ASSERT_GE(index, 0);
        EXPECT_EQ(c.parameters[static_cast<std::size_t>(index)].type, e.type);
    }
    EXPECT_EQ(c.layers[0].name, "Base Layer");
    EXPECT_EQ(Current(), "Idle");
}

// The game's fall: the trigger, a hold well past the clip, "exit", and half an Idle cycle.
TEST_F(PlayerControllerTest, FallIsHeldUntilExitThenIdlePlaysHalfACycle) {
    // Both falls run on one animator, so the second also shows that the first left nothing behind
    // that disturbs it.
    for (const char* fall : {"stumble", "roll"}) {
        const std::string state = std::string(fall) == "stumble" ? "Stumble" : "Roll";
        SCOPED_TRACE(state);
        animator->SetTrigger(fall);
        Frames(1);
        EXPECT_EQ(Current(), state);

        Frames(180);  // 3 s, longer than either clip
        EXPECT_EQ(Current(), state);

        animator->SetTrigger("exit");
        Frames(1);
        ASSERT_EQ(Current(), "Idle");
        // The frame that enters Idle adds no play time to it, so the time is exactly zero and the
        // frame count below starts from the beginning of the cycle.
        EXPECT_EQ(Time(), 0.0f);

        const float halfCycle = animator->GetCurrentStateInfo(0).length / 2.0f;
        int frames = 0;
        // The limit of 1000 frames ends the loop if the time never gets to one half; the length
        // check below then reports it.
        while (Time() < 0.5f && frames < 1000) {
            Frames(1);
            ++frames;
            ASSERT_EQ(Current(), "Idle");
        }
        // Whole frames can't hit the half cycle exactly, so one frame of difference is allowed. A
        // 2 second Idle would have a half cycle of 1 second, or about 60 frames.
        EXPECT_NEAR(static_cast<float>(frames) * kFrame, halfCycle, kFrame);
        Frames(60);
    }
}

TEST_F(PlayerControllerTest, LeftoverExitDoesNotCutTheNextFallShort) {
    // The player's tackle and fall states send "exit" again when they end, while standing.
    animator->SetTrigger("exit");
    // This frame gives the controller a chance to deal with "exit" while it is standing in Idle.
    // If the trigger were still pending after it, it would end the stumble, which is why the state
    // is checked on entry and again 60 frames later.
    Frames(1);
    animator->SetTrigger("stumble");
    Frames(1);
    EXPECT_EQ(Current(), "Stumble");
    Frames(60);
    EXPECT_EQ(Current(), "Stumble");
}

TEST_F(PlayerControllerTest, ExitAndFallInTheSameFrameStillFall) {
    // No frame runs between the two triggers, so a single update sees both. The second frame then
    // gives a pending "exit" its chance to pull the fall back to Idle.
    animator->SetTrigger("exit");
    animator->SetTrigger("stumble");
    Frames(2);
    EXPECT_EQ(Current(), "Stumble");
    Frames(60);
    EXPECT_EQ(Current(), "Stumble");
}

TEST_F(PlayerControllerTest, TackleClipsCarryTheirEventsAndEndOnExit) {
    for (const char* kind : {"standTackle", "slidingTackle"}) {
        const std::string state = std::string(kind) == "standTackle" ? "StandTackle" : "SlidingTackle";
        SCOPED_TRACE(state);
        // The log is shared by both passes of the loop, and the exact comparisons below would
        // otherwise see the first tackle's events.
        log->events.clear();
        animator->SetTrigger(kind);
        Frames(1);
        EXPECT_EQ(Current(), "Idle");  // the kind alone does not start a tackle
        // The kind was set a frame earlier and must still be pending now, since the state entered
        // depends on both triggers.
        animator->SetTrigger("tackle");
        Frames(1);
        ASSERT_EQ(Current(), state);
        // Entering the state sends no event, not even the one at the start of the clip; that one
        // arrives with the next frame.
        EXPECT_TRUE(log->events.empty());
        Frames(1);
        EXPECT_EQ(log->events, std::vector<std::string>{"StartTackle"});

        const float length = animator->GetCurrentStateInfo(0).length;
        // Runs a second beyond the clip's end. A 1.5 second clip takes about 90 frames, plus 60.
        // Comparing the whole list then shows that neither event is sent twice and that the state
        // is held until "exit".
        Frames(static_cast<int>(std::ceil(length / kFrame)) + 60);
        EXPECT_EQ(log->events, (std::vector<std::string>{"StartTackle", "DecideNextStateFromTackle"}));
        EXPECT_EQ(Current(), state);

        animator->SetTrigger("exit");
        Frames(1);
        EXPECT_EQ(Current(), "Idle");
    }
}

TEST_F(PlayerControllerTest, VelocityChoosesLocomotionAndSpeedScalesIt) {
    // The two parameters have separate jobs: "velocity" picks the state and "speed" changes how
    // fast it plays. Raising "speed" from 0.33 to 0.5 with "velocity" left at 4 must raise the
    // playback speed reported for the state.
    animator->SetFloat("velocity", 4.0f);
    animator->SetFloat("speed", 4.0f / 12.0f);
    Frames(1);
    EXPECT_EQ(Current(), "Jog");
    const float jogSpeed = animator->GetCurrentStateInfo(0).speed;
    animator->SetFloat("speed", 0.5f);
    Frames(1);
    EXPECT_GT(animator->GetCurrentStateInfo(0).speed, jogSpeed);

    // Jog has to give way to Sprint within one frame, without passing through Idle first.
    animator->SetFloat("velocity", 8.5f);
    animator->SetFloat("speed", 1.0f);
    Frames(1);
    EXPECT_EQ(Current(), "Sprint");

    animator->SetFloat("velocity", 0.0f);
    animator->SetFloat("speed", 0.0f);
    Frames(2);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(PlayerControllerTest, KeeperStanceFollowsAlertAndDirection) {
    animator->SetBool("alert", true);
    Frames(1);
    EXPECT_EQ(Current(), "KeeperAlert");
    // The direction returns to 0 between the sides, so each side step is entered from KeeperAlert
    // and has to fall back to it.
    const struct {
        float direction;
        const char* state;
    } steps[] = {{-1.0f, "KeeperStepLeft"}, {0.0f, "KeeperAlert"}, {1.0f, "KeeperStepRight"}, {0.0f, "KeeperAlert"}};
    for (const auto& s : steps) {
        animator->SetFloat("direction", s.direction);
        Frames(1);
        EXPECT_EQ(Current(), s.state) << "direction " << s.direction;
    }
    // Alert is dropped from within a side step, not from KeeperAlert. Both parameters change
    // before the frame runs, and that one frame must reach Idle.
    animator->SetFloat("direction", 1.0f);
    Frames(1);
    animator->SetBool("alert", false);
    animator->SetFloat("direction", 0.0f);
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
}

// Nothing of the game works in the IK pass, so the footballer's layer does not ask for one (the
// pass itself is tested with the animator).
TEST_F(PlayerControllerTest, BaseLayerAsksForNoIkPass) {
    // SetUp has already run ten frames, so the count is compared with its value here.
    const int before = log->ikPasses;
    Frames(3);
    EXPECT_EQ(log->ikPasses, before);
}

// Stand-ins for the game's menu behaviours, which record where they are called.
struct MenuCalls {
    std::vector<std::string> calls;
};
// The registry creates the behaviours, so a test has no object to hand its record to; they reach
// it through this pointer. It is set only while a MenuControllerTest runs.
MenuCalls* menuCalls = nullptr;

// Each name makes a separate type, which lets one class stand for several registered behaviours.
// The argument needs static storage and can't be a string literal, hence the named arrays below.
template <const char* Name>
class MenuBehaviour : public host::AnimStateBehaviour {
public:
    void OnAnimStateEnter(Animator&, const host::AnimatorStateInfo& s, int) override { Write("enter", s); }
    void OnAnimStateExit(Animator&, const host::AnimatorStateInfo& s, int) override { Write("exit", s); }

private:
    static void Write(const char* what, const host::AnimatorStateInfo& s) {
        // An entry reads as behaviour, call and state, such as "TeamManagement enter
        // TeamManagement". With no test recording, the call is dropped.
        if (menuCalls) menuCalls->calls.push_back(std::string(Name) + " " + what + " " + s.name);
    }
};
constexpr char kShowNotification[] = "ShowNotification";
constexpr char kTeamManagement[] = "TeamManagement";

class MenuControllerTest : public ::testing::Test {
protected:
    void SetUp() override { menuCalls = &calls; }
    // Runs before the fixture's members are destroyed, so a behaviour called while the scene is
    // torn down can't write to a record that has gone.
    void TearDown() override { menuCalls = nullptr; }
    // Updates the given animator directly and leaves the rest of the scene alone.
    void Frames(Animator& a, int n) {
        for (int i = 0; i < n; ++i) a.AnimationUpdate(kFrame);
    }

    MenuCalls calls;
    // Both names must be registered before a test loads menu.json, or the load is refused. Members
    // are destroyed in reverse order, so the registrations outlast the scene declared after them.
    host::AnimStateBehaviourRegistry::Scoped show =
        host::AnimStateBehaviourRegistry::RegisterScoped<MenuBehaviour<kShowNotification>>("ShowNotification");
    host::AnimStateBehaviourRegistry::Scoped team =
        host::AnimStateBehaviourRegistry::RegisterScoped<MenuBehaviour<kTeamManagement>>("TeamManagement");
    host::Scene scene;
    host::Node& node = scene.CreateNode("GameManager");
};

TEST_F(MenuControllerTest, NotificationStateHashesAsItsPath) {
    Animator& a = node.AddComponent<Animator>(Content::LoadAnimatorController("animation/menu.json"));
    a.SetTrigger("showNotification");
    Frames(a, 1);
    const host::AnimatorStateInfo info = a.GetCurrentStateInfo(0);
    EXPECT_EQ(info.name, "ShowNotification");
    // The hash covers the layer name, a dot and the state name, so renaming the layer in the data
    // changes it too.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.ShowNotification"));
}

TEST_F(MenuControllerTest, NotificationFlowAndTeamManagementOverlay) {
    Animator& a = node.AddComponent<Animator>(Content::LoadAnimatorController("animation/menu.json"));
    Frames(a, 5);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Idle");

    a.SetTrigger("showNotification");
    Frames(a, 30);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "ShowNotification");
    a.SetTrigger("selectTeams");
    Frames(a, 1);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "SelectTeams");
    Frames(a, 60);  // the overlay plays out and goes
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Idle");

    a.SetTrigger("teamManagement");
    Frames(a, 1);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "TeamManagement");
    a.SetTrigger("exit");
    Frames(a, 1);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Idle");

    // The list must match exactly: one enter and one exit for each behaviour, although
    // ShowNotification was held for 30 frames. Idle and SelectTeams leave no entry.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{
                               "ShowNotification enter ShowNotification", "ShowNotification exit ShowNotification",
                               "TeamManagement enter TeamManagement", "TeamManagement exit TeamManagement"}));
}

// Uses no fixture, so the names registered there are absent. The null factory makes
// "ShowNotification" count as unregistered for the length of the test.
TEST(MenuControllerData, NeedsTheGamesBehavioursRegistered) {
    // Whatever the game has registered comes back afterwards.
    const host::AnimStateBehaviourRegistry::Scoped hidden("ShowNotification", nullptr);
    try {
        Content::LoadAnimatorController("animation/menu.json");
        FAIL() << "loaded without the game's behaviours";
    } catch (const Content::DataError& e) {
        EXPECT_NE(e.File().find("menu.json"), std::string::npos) << e.File();
        // Ties the test to the order of states in menu.json: the behaviour belongs to the second
        // state, and moving that state changes this path.
        EXPECT_EQ(e.KeyPath(), "layers[0].states[1].behaviours[0]");
        EXPECT_NE(e.Reason().find("\"ShowNotification\""), std::string::npos) << e.Reason();
    }
}

}  // namespace
