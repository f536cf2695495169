// What an animator keeps of the state each layer left, for a pose that fades out of it, and that
// keeping it changes nothing of what the layer reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/animation/Animator.h"

namespace host {
namespace {

using Mode = AnimatorConditionMode;

AnimatorState Loop(std::string name, float length) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = true;
    return s;
}

AnimatorTransition On(std::string target, std::string trigger, float duration) {
    AnimatorTransition t;
    t.to = std::move(target);
    t.conditions = {{std::move(trigger), Mode::IsSet, 0.0}};
    t.duration = duration;
    return t;
}

// Idle -> Run on "go" (a 0.2 s fade), Run -> Idle on "stop" (none), and any state -> Fall on "fall".
std::shared_ptr<const AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "test";
    for (const char* trigger : {"go", "stop", "fall"}) {
        AnimatorParameter p;
        p.name = trigger;
        p.type = AnimatorParameterType::Trigger;
        c->parameters.push_back(p);
    }
    AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.defaultState = "Idle";
    AnimatorState idle = Loop("Idle", 2.0f);
    idle.transitions = {On("Run", "go", 0.2f)};
    AnimatorState run = Loop("Run", 0.5f);
    run.transitions = {On("Idle", "stop", 0.0f)};
    layer.states = {idle, run, Loop("Fall", 1.0f)};
    layer.anyStateTransitions = {On("Fall", "fall", 0.1f)};
    c->layers.push_back(layer);
    return c;
}

class AnimatorCrossFadeTest : public ::testing::Test {
protected:
    void Step(int updates, float seconds = 0.05f) {
        for (int i = 0; i < updates; ++i) animator.AnimationUpdate(seconds);
    }

    Scene scene;
    Node& node = scene.CreateNode("Body");
    Animator& animator = node.AddComponent<Animator>(Controller());
};

TEST_F(AnimatorCrossFadeTest, NothingIsLeftBeforeTheFirstTransition) {
    Step(3);
    const AnimatorCrossFade fade = animator.GetCrossFade(0);
    EXPECT_TRUE(fade.fromState.empty());
    EXPECT_EQ(fade.Weight(), 0.0f);
}

TEST_F(AnimatorCrossFadeTest, KeepsTheStateLeftItsTimeThenAndTheDuration) {
    Step(10);  // Idle at 0.5 s of its 2 s: normalised 0.25
    animator.SetTrigger("go");
    Step(1);  // the update plays Idle to 0.55 s, then switches
    const AnimatorCrossFade fade = animator.GetCrossFade(0);
    EXPECT_EQ(fade.fromState, "Idle");
    EXPECT_NEAR(fade.fromTime, 0.275f, 1e-5f);
    EXPECT_EQ(fade.fromLength, 2.0f);
    EXPECT_TRUE(fade.fromLoop);
    EXPECT_EQ(fade.duration, 0.2f);
    EXPECT_EQ(fade.elapsed, 0.0f);
    EXPECT_EQ(fade.Weight(), 1.0f);

    Step(2);  // 0.1 s of the 0.2 s fade
    EXPECT_NEAR(animator.GetCrossFade(0).elapsed, 0.1f, 1e-6f);
    EXPECT_NEAR(animator.GetCrossFade(0).Weight(), 0.5f, 1e-5f);
    Step(3);
    EXPECT_EQ(animator.GetCrossFade(0).Weight(), 0.0f);
    EXPECT_EQ(animator.GetCrossFade(0).fromState, "Idle");  // kept until the next transition
}

TEST_F(AnimatorCrossFadeTest, TheStateAndTimeReportedStayThoseOfTheSwitchAtOnce) {
    Step(10);
    animator.SetTrigger("go");
    Step(1);
    const AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_EQ(info.name, "Run");
    EXPECT_EQ(info.normalizedTime, 0.0f);
    Step(1);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.1f, 1e-6f);  // 0.05 s of a 0.5 s clip
}

TEST_F(AnimatorCrossFadeTest, EachTransitionReplacesTheRecordAnyStateOnesToo) {
    animator.SetTrigger("go");
    Step(4);
    animator.SetTrigger("fall");
    Step(1);
    AnimatorCrossFade fade = animator.GetCrossFade(0);
    EXPECT_EQ(fade.fromState, "Run");
    EXPECT_NEAR(fade.fromTime, 0.4f, 1e-5f);  // 0.2 s of Run's 0.5 s after its first update at 0
    EXPECT_EQ(fade.duration, 0.1f);

    animator.ResetTrigger("fall");
    animator.SetTrigger("stop");  // Fall has no way out on "stop": nothing changes
    Step(2);
    EXPECT_EQ(animator.GetCrossFade(0).fromState, "Run");
}

TEST_F(AnimatorCrossFadeTest, AnInstantTransitionLeavesNothingToFadeFrom) {
    animator.SetTrigger("go");
    Step(2);
    animator.SetTrigger("stop");
    Step(1);
    const AnimatorCrossFade fade = animator.GetCrossFade(0);
    EXPECT_EQ(fade.fromState, "Run");
    EXPECT_EQ(fade.duration, 0.0f);
    EXPECT_EQ(fade.Weight(), 0.0f);
}

TEST_F(AnimatorCrossFadeTest, ALayerThatDoesNotExistIsRefused) {
    EXPECT_THROW(animator.GetCrossFade(1), std::out_of_range);
    EXPECT_THROW(animator.GetCrossFade(-1), std::out_of_range);
}

}  // namespace
}  // namespace host
