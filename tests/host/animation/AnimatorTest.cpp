// The animator running controllers built in code: transitions, triggers, time, clip events, state
// behaviours, the IK pass and parameter errors.

#include "host/animation/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Log.h"
#include "host/Node.h"
#include "host/Scene.h"

namespace host {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;
using Log_ = std::vector<std::string>;

// The threshold counts only for the comparing modes; conditions with IsSet, IsTrue or IsFalse
// leave it at 0.
AnimatorCondition When(std::string parameter, Mode mode, double threshold = 0.0) {
    return {std::move(parameter), mode, threshold};
}

// Leaves exitTime and canTransitionToSelf at their defaults, so the conditions alone decide when
// the transition is taken. Tests that need either one set it on the returned value.
AnimatorTransition To(std::string target, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.to = std::move(target);
    t.conditions = std::move(conditions);
    return t;
}

// The exit time is in normalised time, a fraction of the clip: 0.75 of a 1 s clip is reached after
// 0.75 s. With no conditions, time alone triggers the transition.
AnimatorTransition AtExitTime(std::string target, float exitTime, std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransition t = To(std::move(target), std::move(conditions));
    t.exitTime = exitTime;
    return t;
}

// Speed, events and behaviours stay at their defaults; tests that need them set them on the
// returned state before it goes into a controller.
AnimatorState Clip(std::string name, float length, bool loop, std::vector<AnimatorTransition> transitions = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.transitions = std::move(transitions);
    return s;
}

AnimatorParameter Param(std::string name, Type type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// Builds a controller whose first state is the default one, so the order of the states matters and
// the list must not be empty. Transitions in anyState belong to the layer rather than to one
// state.
AnimatorController OneLayer(std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                            std::vector<AnimatorTransition> anyState = {}) {
    AnimatorController c;
    c.name = "test";
    c.parameters = std::move(parameters);
    AnimatorLayer layer;
    layer.name = "Base Layer";
    // Read before the states are moved into the layer on the next line; after the move, front()
    // would look into a vector that has given up its contents.
    layer.defaultState = states.front().name;
    layer.states = std::move(states);
    layer.anyStateTransitions = std::move(anyState);
    c.layers.push_back(std::move(layer));
    return c;
}

// Writes the clip events and IK calls that reach it into a shared log.
class Recorder : public Component {
public:
    // The prefix tells several recorders apart when they share one log. The log is held by
    // reference and must still exist whenever an event or IK call arrives.
    Recorder(Log_& log, std::string prefix = "") : log_(log), prefix_(std::move(prefix)) {}
    void OnAnimationEvent(std::string_view function) override { log_.push_back(prefix_ + std::string(function)); }
    void OnIkPass(int layer) override { log_.push_back(prefix_ + "ik " + std::to_string(layer)); }

private:
    Log_& log_;
    std::string prefix_;
};

// Writes its calls, with the state and layer it was given, into a shared log.
class RecordingBehaviour : public AnimStateBehaviour {
public:
    explicit RecordingBehaviour(Log_& log) : log_(log) {}
    void OnAnimStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override { Write("enter", s, layer); }
    void OnAnimStateUpdate(Animator&, const AnimatorStateInfo& s, int layer) override { Write("update", s, layer); }
    void OnAnimStateExit(Animator&, const AnimatorStateInfo& s, int layer) override { Write("exit", s, layer); }

private:
    // Entries read as call, state and layer, for example "enter A 0", so one comparison of the
    // whole log checks the order of calls as well as their arguments.
    void Write(const char* what, const AnimatorStateInfo& s, int layer) {
        log_.push_back(std::string(what) + " " + s.name + " " + std::to_string(layer));
    }
    Log_& log_;
};

// Holds one scene with a node "Body" and a log shared by recorders and behaviours. A test builds a
// controller, hands it to Make, drives the animator with Step and then reads the state or the log.
// The members depend on their order: node is created from scene, so scene must be declared first.
class AnimatorTest : public ::testing::Test {
protected:
    // Takes the controller by value and shares it as const, so a test may keep using its own copy
    // afterwards. Without a node the animator goes on "Body"; a test that needs a second animator
    // passes another node. A controller that fails its checks throws out of here.
    Animator& Make(AnimatorController controller, Node* on = nullptr) {
        Node& n = on ? *on : node;
        return n.AddComponent<Animator>(std::make_shared<const AnimatorController>(std::move(controller)));
    }
    // A quarter of a second is exact in binary floating point, so times in a 1 s clip add up to
    // exactly 0.25, 0.5, 0.75 and 1. The exit time and event tests rely on landing exactly on such
    // limits.
    static void Step(Animator& a, int updates = 1, float seconds = 0.25f) {
        for (int i = 0; i < updates; ++i) a.AnimationUpdate(seconds);
    }
    static std::string Current(const Animator& a, int layer = 0) { return a.GetCurrentStateInfo(layer).name; }

    Scene scene;
    Node& node = scene.CreateNode("Body");
    Log_ log;
    // States ask for this behaviour by listing "Recording" in their behaviours. The factory
    // captures the fixture, so what every instance writes ends up in the same log.
    AnimStateBehaviourRegistry::Scoped recording{"Recording",
                                                 [this] { return std::make_unique<RecordingBehaviour>(log); }};
};

// Setting a trigger only records it; the state changes inside the next update, and the transition
// that is taken clears the trigger.
TEST_F(AnimatorTest, TriggerLeadsToItsStateOnTheNextUpdateAndIsUsedUp) {
    Animator& a = Make(OneLayer({Param("go", Type::Trigger)},
                                {Clip("A", 1, true, {To("B", {When("go", Mode::IsSet)})}), Clip("B", 1, true)}));
    Step(a, 3);
    EXPECT_EQ(Current(a), "A");

    a.SetTrigger("go");
    EXPECT_EQ(Current(a), "A");
    Step(a);
    EXPECT_EQ(Current(a), "B");
    EXPECT_FALSE(a.IsTriggerSet("go"));

    // No transition out of B tests it, so it stays set.
    a.SetTrigger("go");
    // B has no transitions at all, so four updates go by without anything using the trigger up.
    Step(a, 4);
    EXPECT_EQ(Current(a), "B");
    EXPECT_TRUE(a.IsTriggerSet("go"));
}

// A trigger is cleared only by a transition that is actually taken. Testing "tackle" while "stand"
// is missing must leave it set; once both hold, the one transition uses up both.
TEST_F(AnimatorTest, TriggerStaysSetUntilTheRestOfItsTransitionHolds) {
    Animator& a =
        Make(OneLayer({Param("tackle", Type::Trigger), Param("stand", Type::Trigger)},
                      {Clip("A", 1, true, {To("B", {When("tackle", Mode::IsSet), When("stand", Mode::IsSet)})}),
                       Clip("B", 1, true)}));
    a.SetTrigger("tackle");
    Step(a, 3);
    EXPECT_EQ(Current(a), "A");
    EXPECT_TRUE(a.IsTriggerSet("tackle"));

    a.SetTrigger("stand");
    Step(a);
    EXPECT_EQ(Current(a), "B");
    EXPECT_FALSE(a.IsTriggerSet("tackle"));
    EXPECT_FALSE(a.IsTriggerSet("stand"));
}

// The trigger is set and withdrawn between two updates, so the update that follows finds nothing
// to act on.
TEST_F(AnimatorTest, ResetTriggerWithdrawsIt) {
    Animator& a = Make(OneLayer({Param("go", Type::Trigger)},
                                {Clip("A", 1, true, {To("B", {When("go", Mode::IsSet)})}), Clip("B", 1, true)}));
    a.SetTrigger("go");
    a.ResetTrigger("go");
    Step(a);
    EXPECT_EQ(Current(a), "A");
}

// Greater and Less leave out the threshold itself, for floats and ints alike. Each row sets one
// parameter, runs one update and expects B if the condition held, A if not.
TEST_F(AnimatorTest, ConditionsCompareStrictlyByParameterKind) {
    // Only the value field that matches type is passed to the animator; the other two are fillers.
    // The text in what names the row in a failure message.
    struct Case {
        const char* what;
        Type type;
        Mode mode;
        double threshold;
        float f;
        int i;
        bool b;
        bool taken;
    };
    // The float thresholds 0.5 and -0.5 are exact in both float and double, so the "equal" rows
    // compare truly equal values and not ones that differ by rounding.
    const Case cases[] = {
        {"float above", Type::Float, Mode::Greater, 0.5, 0.51f, 0, false, true},
        {"float equal is not above", Type::Float, Mode::Greater, 0.5, 0.5f, 0, false, false},
        {"float below", Type::Float, Mode::Less, 0.5, 0.49f, 0, false, true},
        {"float equal is not below", Type::Float, Mode::Less, 0.5, 0.5f, 0, false, false},
        {"negative float below", Type::Float, Mode::Less, -0.5, -1.0f, 0, false, true},
        {"int equal", Type::Int, Mode::Equals, 2, 0, 2, false, true},
        {"int not equal", Type::Int, Mode::Equals, 2, 0, 3, false, false},
        {"int differs", Type::Int, Mode::NotEquals, 2, 0, 3, false, true},
        {"int same", Type::Int, Mode::NotEquals, 2, 0, 2, false, false},
        {"int above", Type::Int, Mode::Greater, 2, 0, 3, false, true},
        {"int equal is not above", Type::Int, Mode::Greater, 2, 0, 2, false, false},
        {"int below", Type::Int, Mode::Less, 2, 0, 1, false, true},
        {"int equal is not below", Type::Int, Mode::Less, 2, 0, 2, false, false},
        {"bool true wanted", Type::Bool, Mode::IsTrue, 0, 0, 0, true, true},
        {"bool true wanted, false", Type::Bool, Mode::IsTrue, 0, 0, 0, false, false},
        {"bool false wanted", Type::Bool, Mode::IsFalse, 0, 0, 0, false, true},
        {"bool false wanted, true", Type::Bool, Mode::IsFalse, 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene and animator for each row keep the state and parameter values of one case
        // from reaching the next.
        Scene localScene;
        Node& n = localScene.CreateNode("Body");
        Animator& a =
            Make(OneLayer({Param("p", c.type)},
                          {Clip("A", 1, true, {To("B", {When("p", c.mode, c.threshold)})}), Clip("B", 1, true)}),
                 &n);
        if (c.type == Type::Float) a.SetFloat("p", c.f);
        if (c.type == Type::Int) a.SetInteger("p", c.i);
        if (c.type == Type::Bool) a.SetBool("p", c.b);
        Step(a);
        EXPECT_EQ(Current(a), c.taken ? "B" : "A");
    }
}

// Running starts above 0.2 and ends below 0.1. The gap keeps a velocity that hovers near one limit
// from flipping the state: at 0.15 neither condition holds, so whichever state is playing stays.
TEST_F(AnimatorTest, BoolAndFloatDriveStatesBackAndForth) {
    Animator& a = Make(
        OneLayer({Param("alert", Type::Bool), Param("velocity", Type::Float)},
                 {Clip("Idle", 2, true,
                       {To("Run", {When("velocity", Mode::Greater, 0.2)}), To("Alert", {When("alert", Mode::IsTrue)})}),
                  Clip("Run", 1, true, {To("Idle", {When("velocity", Mode::Less, 0.1)})}),
                  Clip("Alert", 1, true, {To("Idle", {When("alert", Mode::IsFalse)})})}));
    a.SetFloat("velocity", 5.0f);
    Step(a);
    EXPECT_EQ(Current(a), "Run");
    a.SetFloat("velocity", 0.15f);  // between the two thresholds: keeps running
    Step(a, 2);
    EXPECT_EQ(Current(a), "Run");
    a.SetFloat("velocity", 0.0f);
    Step(a);
    EXPECT_EQ(Current(a), "Idle");
    a.SetBool("alert", true);
    Step(a);
    EXPECT_EQ(Current(a), "Alert");
    a.SetBool("alert", false);
    Step(a);
    EXPECT_EQ(Current(a), "Idle");
}

// Conditions are evaluated again only after a parameter they read has changed: a change made while
// a transition was not looked at (its state not current, or another transition taken first) is
// still seen once it is.
TEST_F(AnimatorTest, AChangeMadeWhileATransitionWasNotLookedAtIsSeenWhenItIs) {
    // "far" became true while A was not current: back in A, it leaves for B at once.
    Animator& a = Make(OneLayer(
        {Param("far", Type::Float), Param("away", Type::Bool), Param("back", Type::Bool)},
        {Clip("A", 1, true, {To("B", {When("far", Mode::Greater, 0.5)}), To("C", {When("away", Mode::IsTrue)})}),
         Clip("B", 1, true), Clip("C", 1, true, {To("A", {When("back", Mode::IsTrue)})})}));
    // These updates let A's conditions be tested and found false first, so the later changes have
    // to be noticed against an earlier result.
    Step(a, 2);
    a.SetBool("away", true);
    Step(a);
    ASSERT_EQ(Current(a), "C");
    // C is playing now, and the update that follows looks at C's transitions only. A's condition
    // on "far" has become true without being tested.
    a.SetFloat("far", 2.0f);
    Step(a);
    // Clearing "away" keeps A from offering its way to C again, while "back" leads from C to A.
    a.SetBool("away", false);
    a.SetBool("back", true);
    Step(a);
    // The return to A is this update's one transition, so "far" gets its turn only in the next
    // update.
    ASSERT_EQ(Current(a), "A");
    Step(a);
    EXPECT_EQ(Current(a), "B");

    // Two any-state transitions changed together: the first is taken, and the second, passed over,
    // still sees its change on the next update.
    Node& other = scene.CreateNode("Other");
    Animator& b = Make(OneLayer({Param("first", Type::Bool), Param("second", Type::Bool)},
                                {Clip("A", 1, true), Clip("B", 1, true), Clip("C", 1, true)},
                                {To("B", {When("first", Mode::IsTrue)}), To("C", {When("second", Mode::IsTrue)})}),
                       &other);
    // Both any-state conditions are tested and found false before the two parameters change
    // together.
    Step(b, 2);
    b.SetBool("first", true);
    b.SetBool("second", true);
    Step(b);
    ASSERT_EQ(Current(b), "B");
    // With "first" cleared, the transition to C is the only one that holds. The parameter "second"
    // has not changed since the update that passed it over, so its earlier change must have been
    // kept.
    b.SetBool("first", false);
    Step(b);
    EXPECT_EQ(Current(b), "C");
}

// Reaching the exit time exactly is enough: the third update brings the time to 0.75, and the
// transition is taken in that same update.
TEST_F(AnimatorTest, ExitTimeOfAClipThatDoesNotLoop) {
    Animator& a = Make(OneLayer({}, {Clip("A", 1, false, {AtExitTime("B", 0.75f)}), Clip("B", 1, true)}));
    Step(a, 2);  // 0.5
    EXPECT_EQ(Current(a), "A");
    Step(a);  // 0.75
    EXPECT_EQ(Current(a), "B");
}

// In a clip that does not loop, an exit time once passed stays passed. The condition may become
// true at any later point, here at 1.5, well beyond the exit time of 0.5.
TEST_F(AnimatorTest, ExitTimeWithAConditionWaitsForTheConditionOnceTheTimeHasPassed) {
    Animator& a = Make(
        OneLayer({Param("ready", Type::Bool)},
                 {Clip("A", 1, false, {AtExitTime("B", 0.5f, {When("ready", Mode::IsTrue)})}), Clip("B", 1, true)}));
    a.SetBool("ready", true);
    Step(a);  // 0.25: too early although ready
    EXPECT_EQ(Current(a), "A");
    a.SetBool("ready", false);
    Step(a, 4);  // past the exit time, not ready
    EXPECT_EQ(Current(a), "A");
    a.SetBool("ready", true);
    Step(a);
    EXPECT_EQ(Current(a), "B");
}

// In a looping clip the exit time is a moment that comes round once a cycle, at 0.5, 1.5 and so
// on. Unlike in a clip that does not loop, a condition that comes true after that moment waits for
// the next one.
TEST_F(AnimatorTest, ExitTimeOfALoopingClipIsOfferedOncePerCycle) {
    Animator& a = Make(
        OneLayer({Param("ready", Type::Bool)},
                 {Clip("A", 1, true, {AtExitTime("B", 0.5f, {When("ready", Mode::IsTrue)})}), Clip("B", 1, true)}));
    // The second update reaches 0.5 while "ready" is false, so this cycle's chance is gone. The
    // times 1.0 and 1.25 that follow do not reach another.
    Step(a, 3);  // 0.75: passed 0.5 while not ready
    a.SetBool("ready", true);
    Step(a, 2);  // 1.25: the next chance is at 1.5
    EXPECT_EQ(Current(a), "A");
    Step(a);  // 1.5
    EXPECT_EQ(Current(a), "B");
}

// The same bool opens A's way to B and B's way to C. Even so, one update moves one state on, and
// the second transition waits for the next update.
TEST_F(AnimatorTest, AtMostOneTransitionPerUpdate) {
    Animator& a = Make(OneLayer({Param("on", Type::Bool)},
                                {Clip("A", 1, true, {To("B", {When("on", Mode::IsTrue)})}),
                                 Clip("B", 1, true, {To("C", {When("on", Mode::IsTrue)})}), Clip("C", 1, true)}));
    a.SetBool("on", true);
    Step(a);
    EXPECT_EQ(Current(a), "B");
    Step(a);
    EXPECT_EQ(Current(a), "C");
}

// A's own transition to C holds as well, so arriving in B shows that the any-state list is tried
// first. "on" stays true afterwards, and the time of 0.75 after three more updates shows that B
// was not started over.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirOwnTarget) {
    Animator& a = Make(
        OneLayer({Param("on", Type::Bool)},
                 {Clip("A", 1, true, {To("C", {When("on", Mode::IsTrue)})}), Clip("B", 1, true), Clip("C", 1, true)},
                 {To("B", {When("on", Mode::IsTrue)})}));
    a.SetBool("on", true);
    Step(a);
    EXPECT_EQ(Current(a), "B");
    Step(a, 3);
    EXPECT_EQ(Current(a), "B");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.75f);
}

// An any-state transition that holds is not offered while its target plays; the layer's
// leaving that state (by exit time, no parameter changing) offers it again, and a parameter it
// reads that changes while no any-state transition held is seen at the next update.
TEST_F(AnimatorTest, AnyStateTransitionsAreLookedAtAgainWhenTheStateOrTheirParametersChange) {
    // The update that enters B leaves its time at 0, so four more updates of 0.25 bring it to the
    // exit time of 1.0. During that last update B is still current, so "on" cannot lead to B; it
    // can in the update after.
    Animator& a = Make(OneLayer({Param("on", Type::Bool), Param("fall", Type::Trigger)},
                                {Clip("A", 1, true), Clip("B", 1, false, {AtExitTime("A", 1.0f)}), Clip("C", 1, true)},
                                {To("B", {When("on", Mode::IsTrue)}), To("C", {When("fall", Mode::IsSet)})}));
    a.SetBool("on", true);
    Step(a);
    EXPECT_EQ(Current(a), "B");
    Step(a, 4);  // B's time reaches 1 and the layer goes back to A
    EXPECT_EQ(Current(a), "A");
    Step(a);  // "on" still holds and B is no longer the state playing
    EXPECT_EQ(Current(a), "B");

    // B plays out its remaining 1 s and leaves by exit time. With "on" false nothing brings it
    // back, so the updates that follow find no any-state transition to take until "fall" is set.
    a.SetBool("on", false);
    Step(a, 4);
    EXPECT_EQ(Current(a), "A");
    Step(a, 3);  // nothing holds: A plays on
    EXPECT_EQ(Current(a), "A");
    a.SetTrigger("fall");
    Step(a);
    EXPECT_EQ(Current(a), "C");
    EXPECT_FALSE(a.IsTriggerSet("fall"));
}

// With canTransitionToSelf set, the state is left and entered again like any other target, so its
// exit and enter calls both run and its time goes back to 0.
TEST_F(AnimatorTest, AnyStateTransitionAllowedToRestartItsTarget) {
    AnimatorTransition again = To("A", {When("again", Mode::IsSet)});
    again.canTransitionToSelf = true;
    AnimatorState a0 = Clip("A", 1, true);
    a0.behaviours = {"Recording"};
    Animator& a = Make(OneLayer({Param("again", Type::Trigger)}, {a0}, {again}));
    Step(a, 2);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    a.SetTrigger("again");
    Step(a);
    EXPECT_EQ(Current(a), "A");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
    // The third update first plays A on and reports it, then takes the transition: its share of
    // the log is "update", "exit" and "enter". The new visit gets its first "update" call in the
    // following update.
    EXPECT_EQ(log, (Log_{"enter A 0", "update A 0", "update A 0", "update A 0", "exit A 0", "enter A 0"}));
}

// Normalised time is seconds played times speed, divided by the clip length. It is neither wrapped
// at the end of a cycle nor held at 1 in a clip that does not loop.
TEST_F(AnimatorTest, NormalisedTimeCountsCyclesAndFollowsSpeed) {
    AnimatorState fast = Clip("Fast", 2, true);
    fast.speed = 2.0f;
    AnimatorState scaled = Clip("Scaled", 2, true);
    scaled.speed = 2.0f;
    scaled.speedParameter = "speed";
    // Setting "which" to 0 brings the layer back to Loop from any state, and the other numbers
    // lead on from there. Changing from one tested state to the next therefore takes two updates,
    // one into Loop and one out of it.
    Animator& a = Make(
        OneLayer({Param("which", Type::Int), Param("speed", Type::Float)},
                 {Clip("Loop", 2, true,
                       {To("Fast", {When("which", Mode::Equals, 1)}), To("Scaled", {When("which", Mode::Equals, 2)}),
                        To("Once", {When("which", Mode::Equals, 3)})}),
                  fast, scaled, Clip("Once", 1, false)},
                 {To("Loop", {When("which", Mode::Equals, 0)})}));
    Step(a, 10);  // 2.5 s of a 2 s clip
    AnimatorStateInfo info = a.GetCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.25f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);

    a.SetInteger("which", 1);
    // This update only enters Fast, at time 0. The two that follow play 0.5 s at speed 2, which is
    // 1 s of a 2 s clip.
    Step(a);
    Step(a, 2);
    EXPECT_EQ(Current(a), "Fast");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);  // 0.5 s at speed 2

    a.SetInteger("which", 0);
    Step(a);
    a.SetInteger("which", 2);
    a.SetFloat("speed", 0.5f);
    Step(a);
    Step(a, 4);
    EXPECT_EQ(Current(a), "Scaled");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);  // 1 s at speed 2 x 0.5
    // The reported speed is the state's own speed times its speed parameter: 2 x 0.5 = 1.
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).speed, 1.0f);
    // The speed parameter is read on each update, so changing it affects the state already
    // playing; at 0 the time stands still where it was.
    a.SetFloat("speed", 0.0f);
    Step(a, 4);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    a.SetFloat("speed", -1.0f);  // never backwards
    Step(a, 4);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);

    a.SetInteger("which", 0);
    Step(a);
    a.SetInteger("which", 3);
    Step(a);
    Step(a, 6);
    EXPECT_EQ(Current(a), "Once");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 1.5f);  // held past its end
}

// The full path is the layer name, a dot and the state name. IsName accepts the short name or the
// full path. A layer name that is not found gives -1, while a layer index that does not exist
// throws.
TEST_F(AnimatorTest, StateInfoNamesAndHashes) {
    Animator& a = Make(OneLayer({}, {Clip("Idle", 2, true)}));
    const AnimatorStateInfo info = a.GetCurrentStateInfo(0);
    EXPECT_EQ(info.name, "Idle");
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_NE(info.fullPathHash, info.shortNameHash);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_EQ(a.GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(a.GetLayerIndex("Upper Body"), -1);
    EXPECT_THROW(a.GetCurrentStateInfo(1), std::out_of_range);
}

TEST(AnimatorHash, IsThe32BitFnv1aOfTheBytes) {
    // Fixed values: stored hashes must mean the same state on every platform and in every run.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<std::int32_t>(0x811C9DC5u));
    // The byte is XORed in before the multiplication; doing the two steps the other way round
    // gives a different value for this input. The unsigned result is kept as a signed 32-bit
    // number, hence the cast.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<std::int32_t>(0xE40C292Cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<std::int32_t>(0xBF9CF968u));
    // Each byte counts, including a trailing space, so names have to match exactly to give the
    // same hash.
    EXPECT_NE(Animator::StringToHash("Base Layer.Idle"), Animator::StringToHash("Base Layer.Idle "));
}

// An update of zero seconds must do nothing at all: no enter call, no event at time 0, no trigger
// used up and no IK pass. It is tried directly and through a scene whose time scale is 0.
TEST_F(AnimatorTest, ZeroFrameTimeChangesNothing) {
    AnimatorState a0 = Clip("A", 1, true, {To("B", {When("go", Mode::IsSet)})});
    a0.events = {{0.0f, "Start"}};
    a0.behaviours = {"Recording"};
    AnimatorController c = OneLayer({Param("go", Type::Trigger)}, {a0, Clip("B", 1, true)});
    c.layers[0].ik = true;
    Animator& a = Make(c);
    node.AddComponent<Recorder>(log);
    a.SetTrigger("go");

    a.AnimationUpdate(0.0f);
    scene.SetTimeScale(0.0f);
    scene.RunFrame(1.0 / 60.0);
    scene.RunFrame(1.0 / 60.0);

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Current(a), "A");
    EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_TRUE(a.IsTriggerSet("go"));

    scene.SetTimeScale(1.0f);
    scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Current(a), "B");
    // The first update with real time does everything held back so far, in the order of an update:
    // enter, clip events, update, transition, IK pass. B has no behaviours, so its entry leaves no
    // line.
    EXPECT_EQ(log, (Log_{"enter A 0", "Start", "update A 0", "exit A 0", "ik 0"}));
}

// Events fire when playback reaches their time, whatever their order in the list: "Middle" is
// listed first but comes second. An event at 0 belongs to the first update and one at 1.0 to the
// update that reaches the end.
TEST_F(AnimatorTest, ClipEventsFireOncePerPassInClipOrder) {
    AnimatorState once = Clip("Once", 1, false);
    once.events = {{0.5f, "Middle"}, {0.0f, "Start"}, {1.0f, "End"}};
    Animator& a = Make(OneLayer({}, {once}));
    node.AddComponent<Recorder>(log);
    Step(a);  // 0 .. 0.25
    EXPECT_EQ(log, (Log_{"Start"}));
    Step(a, 2);  // .. 0.75
    EXPECT_EQ(log, (Log_{"Start", "Middle"}));
    Step(a, 8);  // far past the end of a clip that does not loop
    EXPECT_EQ(log, (Log_{"Start", "Middle", "End"}));
}

// Reaching a whole cycle already starts the next pass: at 1.0 and again at 2.0 "Begin" fires in
// the update that lands there. That gives three "Begin" and two "Late" in eight updates.
TEST_F(AnimatorTest, ClipEventsFireAgainOnEveryLoop) {
    AnimatorState loop = Clip("Loop", 1, true);
    loop.events = {{0.0f, "Begin"}, {0.75f, "Late"}};
    Animator& a = Make(OneLayer({}, {loop}));
    node.AddComponent<Recorder>(log);
    Step(a, 8);  // two cycles in quarters
    EXPECT_EQ(log, (Log_{"Begin", "Late", "Begin", "Late", "Begin"}));

    log.clear();
    // "Begin" at 2.0 has fired already and must not fire twice. What is left lies at 2.75, 3.0,
    // 3.75, 4.0 and 4.75, the last one included because the update ends exactly on it.
    a.AnimationUpdate(2.75f);  // 2.0 .. 4.75 in one update: each pass counts
    EXPECT_EQ(log, (Log_{"Late", "Begin", "Late", "Begin", "Late"}));
}

// Components hear the event in the order they were added. A disabled one is passed over, and so is
// one on a child node.
TEST_F(AnimatorTest, ClipEventsReachEveryEnabledComponentOfTheAnimatorsNodeOnly) {
    AnimatorState s = Clip("A", 1, true);
    s.events = {{0.1f, "Kick"}};
    Animator& a = Make(OneLayer({}, {s}));
    node.AddComponent<Recorder>(log, "first ");
    node.AddComponent<Recorder>(log, "second ");
    node.AddComponent<Recorder>(log, "disabled ").SetEnabled(false);
    node.AddChild("Child").AddComponent<Recorder>(log, "child ");
    Step(a);
    EXPECT_EQ(log, (Log_{"first Kick", "second Kick"}));
}

// The transition comes after the update has moved time and fired events, so B is entered at 0
// without being played. Its event at 0 must wait for the next update rather than get lost.
TEST_F(AnimatorTest, ClipEventOfAStateEnteredByATransitionFiresOnItsFirstUpdate) {
    AnimatorState b = Clip("B", 1, false);
    b.events = {{0.0f, "Start"}};
    Animator& a =
        Make(OneLayer({Param("go", Type::Trigger)}, {Clip("A", 1, true, {To("B", {When("go", Mode::IsSet)})}), b}));
    node.AddComponent<Recorder>(log);
    a.SetTrigger("go");
    Step(a);
    EXPECT_EQ(Current(a), "B");
    EXPECT_TRUE(log.empty());
    Step(a);
    EXPECT_EQ(log, (Log_{"Start"}));
}

TEST_F(AnimatorTest, BehavioursAreCalledEnterUpdateExitWithTheirState) {
    AnimatorState s1 = Clip("A", 1, true, {To("B", {When("go", Mode::IsSet)})});
    s1.behaviours = {"Recording"};
    AnimatorState s2 = Clip("B", 1, true);
    // The same name twice gives two separate instances, each with its own calls, so B's enter and
    // update lines come in pairs.
    s2.behaviours = {"Recording", "Recording"};
    Animator& a = Make(OneLayer({Param("go", Type::Trigger)}, {s1, s2}));
    Step(a, 2);
    a.SetTrigger("go");
    Step(a, 2);
    EXPECT_EQ(log, (Log_{"enter A 0", "update A 0", "update A 0", "update A 0", "exit A 0", "enter B 0", "enter B 0",
                         "update B 0", "update B 0"}));
}

// Both animators get the same description, but each makes its own behaviour instances, so what a
// behaviour stores for one character stays out of the other.
TEST_F(AnimatorTest, BehavioursBelongToOneAnimator) {
    AnimatorState s = Clip("A", 1, true);
    s.behaviours = {"Recording"};
    const AnimatorController c = OneLayer({}, {s});
    Animator& first = Make(c);
    Animator& second = Make(c, &scene.CreateNode("Other"));
    // Checked first because a null here would also differ from the second pointer, and the next
    // comparison would then pass for the wrong reason.
    ASSERT_NE(first.GetBehaviour<RecordingBehaviour>(), nullptr);
    EXPECT_NE(first.GetBehaviour<RecordingBehaviour>(), second.GetBehaviour<RecordingBehaviour>());
}

// Fails by way of the animator's own refusal: SetController throws in the middle of an update, and
// the exception leaves this callback.
class ThrowingBehaviour : public AnimStateBehaviour {
public:
    void OnAnimStateUpdate(Animator& animator, const AnimatorStateInfo&, int) override {
        animator.SetController(nullptr);  // refused while the animator runs
    }
};

// An exception from a behaviour is caught and logged with the name of the callback and the node.
// The rest of the update still runs, so the trigger set beforehand leads to B in that same update.
TEST_F(AnimatorTest, AFailingBehaviourIsReportedAndTheAnimatorGoesOn) {
    const AnimStateBehaviourRegistry::Scoped throwing("Throwing", [] { return std::make_unique<ThrowingBehaviour>(); });
    AnimatorState s = Clip("A", 1, true, {To("B", {When("go", Mode::IsSet)})});
    s.behaviours = {"Throwing"};
    Animator& a = Make(OneLayer({Param("go", Type::Trigger)}, {s, Clip("B", 1, true)}));
    LogCapture capture;
    a.SetTrigger("go");
    Step(a);
    EXPECT_EQ(Current(a), "B");
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("OnAnimStateUpdate of 'Body'"), std::string::npos) << capture.Errors()[0];
}

// The IK call comes once per update, after the clip events, and carries the layer's index. The
// base layer does not ask for IK, so no "ik 0" appears.
TEST_F(AnimatorTest, IkPassRunsAfterTheUpdateForIkLayersOnly) {
    AnimatorController c = OneLayer({}, {Clip("A", 1, true)});
    AnimatorLayer upper;
    upper.name = "Upper Body";
    upper.ik = true;
    upper.defaultState = "Wave";
    upper.states = {Clip("Wave", 1, true)};
    upper.states[0].events = {{0.0f, "Wave"}};
    c.layers.push_back(upper);
    Animator& a = Make(c);
    node.AddComponent<Recorder>(log);
    Step(a, 2);
    EXPECT_EQ(log, (Log_{"Wave", "ik 1", "ik 1"}));
    EXPECT_EQ(Current(a, 1), "Wave");
}

// Five wrong calls give four errors, because the repeated SetFloat on "velocity" is reported once.
// A different call on the same parameter, or the same call on another one, is reported separately.
// A wrong write changes nothing, and reading an unknown float gives 0.
TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedOnceAndIgnored) {
    Animator& a = Make(OneLayer({Param("alert", Type::Bool)}, {Clip("A", 1, true)}));
    LogCapture capture;
    a.SetFloat("velocity", 3.0f);
    a.SetFloat("velocity", 4.0f);
    EXPECT_EQ(a.GetFloat("velocity"), 0.0f);
    a.SetFloat("alert", 1.0f);
    a.SetTrigger("alert");
    EXPECT_FALSE(a.GetBool("alert"));
    ASSERT_EQ(capture.Errors().size(), 4u);
    EXPECT_NE(capture.Errors()[0].find("SetFloat of 'Body': the animator has no parameter \"velocity\""),
              std::string::npos)
        << capture.Errors()[0];
    EXPECT_NE(capture.Errors()[1].find("GetFloat"), std::string::npos) << capture.Errors()[1];
    EXPECT_NE(capture.Errors()[2].find("\"alert\" is a bool, not a float"), std::string::npos) << capture.Errors()[2];
    EXPECT_NE(capture.Errors()[3].find("\"alert\" is a bool, not a trigger"), std::string::npos) << capture.Errors()[3];
    EXPECT_TRUE(a.HasParameter("alert"));
    EXPECT_FALSE(a.HasParameter("velocity"));
}

// The defaults can be read before the first update. A trigger starts unset.
TEST_F(AnimatorTest, ParametersStartAtTheirDefaults) {
    AnimatorParameter f = Param("f", Type::Float);
    f.defaultFloat = 1.5f;
    AnimatorParameter i = Param("i", Type::Int);
    i.defaultInt = 7;
    AnimatorParameter b = Param("b", Type::Bool);
    b.defaultBool = true;
    Animator& a = Make(OneLayer({f, i, b, Param("t", Type::Trigger)}, {Clip("A", 1, true)}));
    EXPECT_EQ(a.GetFloat("f"), 1.5f);
    EXPECT_EQ(a.GetInteger("i"), 7);
    EXPECT_TRUE(a.GetBool("b"));
    EXPECT_FALSE(a.IsTriggerSet("t"));
}

// The trigger is declared, so the missing target state is the controller's only mistake. The error
// comes while the animator is being added, and its key path counts from 0 to point at the exact
// field.
TEST_F(AnimatorTest, AnInvalidControllerIsRefused) {
    const AnimatorController broken =
        OneLayer({Param("go", Type::Trigger)}, {Clip("A", 1, true, {To("Nowhere", {When("go", Mode::IsSet)})})});
    try {
        Make(broken);
        FAIL() << "accepted a transition to a missing state";
    } catch (const AnimatorControllerError& e) {
        EXPECT_EQ(e.KeyPath(), "layers[0].states[0].transitions[0].to");
    }
}

}  // namespace
}  // namespace host
