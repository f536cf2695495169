/*
 * Checks the host's scene loop by running frames of chosen length by hand and comparing what
 * components logged or counted with the expected order and number of calls. Within a frame, a
 * component is started, then gets the physics steps that are due, its tick, its routines, its late
 * tick and its animation update; destroyed nodes leave the tree at the end. Scaled time drives the
 * physics steps and routines, while ticks come once a frame regardless. The later tests cover
 * lookups, templates, world poses, the seeded random generator, on whose fixed sequence recorded
 * matches depend, and look rotations.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/Random.h"
#include "host/Scene.h"

namespace {

using host::Node;
using host::Quat;
using host::Scene;
using host::Vec3;

// Writes one line per hook call, with its id in front, so several recorders can share a log and
// the order between them stays visible. The log is borrowed by reference, and most tests declare
// it after the scene, so it is gone by the time the scene is torn down and must not be written to
// from there.
struct Recorder : host::Component {
    explicit Recorder(std::vector<std::string>& log, std::string id = "r") : log(log), id(std::move(id)) {}
    void OnCreate() override { log.push_back(id + ".OnCreate"); }
    void OnStart() override { log.push_back(id + ".OnStart"); }
    void PhysicsTick() override { log.push_back(id + ".PhysicsTick"); }
    void Tick() override { log.push_back(id + ".Tick"); }
    void LateTick() override { log.push_back(id + ".LateTick"); }
    void AnimationUpdate(float) override { log.push_back(id + ".Animation"); }
    std::vector<std::string>& log;
    std::string id;
};

// Only ticks; used to check that components are called only for the hooks they override.
struct TickOnly : host::Component {
    void Tick() override { ++ticks; }
    int ticks = 0;
};

// Throws in every tick, to show that one failing component does not stop the frame for the others.
struct Thrower : host::Component {
    void Tick() override { throw std::runtime_error("boom"); }
};

// Keeps the entries that do not begin with the prefix, in their order. Searching backwards from
// position 0 can match only at the start, so a prefix found further along an entry does not remove
// it.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : log) {
        if (l.rfind(prefix, 0) != 0) out.push_back(l);
    }
    return out;
}

TEST(SceneLoop, OrderOfHooksWithZeroOneAndTwoPhysicsSteps) {
    struct Case {
        double frame;
        int steps;
    };
    // The fixed step is 0.02 s, so a frame of 0.01 s has none due, 0.02 s has one, and 0.045 s has
    // two with 0.005 s carried over.
    for (const Case c : {Case{0.01, 0}, Case{0.02, 1}, Case{0.045, 2}}) {
        Scene scene;
        std::vector<std::string> log;
        auto& rec = scene.CreateNode("n").AddComponent<Recorder>(log);
        // An interval shorter than every frame tested makes the routine due in each case. It is
        // expected once per frame, even where 0.045 s would hold 45 intervals.
        rec.StartRoutine(
            "r", [] { return 0.001f; }, [&log] { log.push_back("routine"); });
        scene.RunFrame(c.frame);
        std::vector<std::string> expected = {"r.OnCreate", "r.OnStart"};
        for (int i = 0; i < c.steps; ++i) expected.push_back("r.PhysicsTick");
        expected.insert(expected.end(), {"r.Tick", "routine", "r.LateTick", "r.Animation"});
        EXPECT_EQ(log, expected) << "frame of " << c.frame << " s";
    }
}

TEST(SceneLoop, ComponentsAreCalledOnlyForHooksTheyOverride) {
    // The hook mask is worked out from the type at compile time, so a mistake in it stops the
    // build. OnCreate has no bit in the expected masks, although Recorder overrides it.
    static_assert(host::HooksOf<TickOnly>() == host::kHookTick);
    static_assert(host::HooksOf<Recorder>() == (host::kHookTick | host::kHookPhysicsTick | host::kHookLateTick |
                                                host::kHookAnimation | host::kHookStart));
    Scene scene;
    auto& t = scene.CreateNode("t").AddComponent<TickOnly>();
    scene.RunFrame(1.0 / 60);
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(t.ticks, 2);
}

TEST(SceneLoop, PhysicsStepsKeepTheFixedRateOverManyFrames) {
    Scene scene;
    for (int i = 0; i < 600; ++i) scene.RunFrame(1.0 / 60);
    // 600 frames of 1/60 s make 10 s, and 10 / 0.02 is 500 steps. The exact count shows that no
    // step is lost or gained through rounding, although a frame is not a whole number of steps.
    EXPECT_EQ(scene.GetTime().physicsStepCount, 500u);
    EXPECT_NEAR(scene.GetTime().time, 10.0, 1e-9);
}

// With the scale at zero the frame has no scaled duration, so nothing builds up towards a physics
// step or a routine, but each of the 60 frames still ticks. Once the scale is back at one, a
// second of frames gives 1 / 0.05 = 20 runs, so the stopped second is not made up.
TEST(SceneLoop, TimeScaleZeroStopsPhysicsAndRoutinesButNotFrameTicks) {
    Scene scene;
    std::vector<std::string> log;
    auto& rec = scene.CreateNode("n").AddComponent<Recorder>(log);
    int runs = 0;
    rec.StartRoutine(
        "clock", [] { return 0.05f; }, [&runs] { ++runs; });
    scene.SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) scene.RunFrame(1.0 / 60);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(scene.GetTime().physicsStepCount, 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.Tick"), 60);
    EXPECT_EQ(scene.GetTime().frameDuration, 0.0f);
    scene.SetTimeScale(1.0f);
    for (int i = 0; i < 60; ++i) scene.RunFrame(1.0 / 60);
    EXPECT_EQ(runs, 20);
}

// The interval is read again after the routine's body has run. The first run comes at 0.1 s and
// sets it to 0.2 s, so the next ones come at 0.3 s and 0.5 s; had the old value been kept, the
// second would have come at 0.2 s.
TEST(SceneLoop, RoutineFirstRunsOneIntervalAfterItStartsAndRereadsItsInterval) {
    Scene scene;
    auto& c = scene.CreateNode("n").AddComponent<TickOnly>();
    float interval = 0.1f;
    std::vector<double> times;
    c.StartRoutine(
        "ai", [&interval] { return interval; },
        [&] {
            times.push_back(scene.GetTime().time);
            interval = 0.2f;
        });
    for (int i = 0; i < 60; ++i) scene.RunFrame(1.0 / 60);
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.1, 1e-6);
    EXPECT_NEAR(times[1], 0.3, 1e-6);
    EXPECT_NEAR(times[2], 0.5, 1e-6);
}

TEST(SceneLoop, StoppingARoutineByNameEndsIt) {
    Scene scene;
    auto& c = scene.CreateNode("n").AddComponent<TickOnly>();
    int runs = 0;
    c.StartRoutine(
        "clock", [] { return 0.02f; }, [&runs] { ++runs; });
    // The frame equals the interval, so six frames give exactly six runs, and the six after the
    // stop must add none.
    for (int i = 0; i < 6; ++i) scene.RunFrame(0.02);
    c.StopRoutine("clock");
    EXPECT_FALSE(scene.IsRoutineRunning(c, "clock"));
    for (int i = 0; i < 6; ++i) scene.RunFrame(0.02);
    EXPECT_EQ(runs, 6);
}

TEST(SceneLoop, AThrowingHookIsReportedAndTheOthersGoOn) {
    // Has to exist before the frames run, so that the errors reported in them are caught for the
    // checks below.
    host::LogCapture capture;
    Scene scene;
    std::vector<std::string> log;
    scene.CreateNode("first").AddComponent<Recorder>(log, "a");
    // Created between the two recorders, so the test covers a component called before the failing
    // one and one called after it.
    scene.CreateNode("bad").AddComponent<Thrower>();
    scene.CreateNode("last").AddComponent<Recorder>(log, "b");
    scene.RunFrame(0.02);
    scene.RunFrame(0.02);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Tick"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.Tick"), 2);
    // One error for each of the two frames: a component that throws is not switched off and is
    // called again in the next frame.
    EXPECT_EQ(scene.ErrorCount(), 2);
    ASSERT_EQ(capture.Errors().size(), 2u);
    EXPECT_EQ(capture.Errors()[0], "error in Tick of 'bad': boom");
}

TEST(SceneLoop, InactiveNodesAreNotTickedAndStartWhenActivated) {
    Scene scene;
    std::vector<std::string> log;
    Node& parent = scene.CreateNode("parent");
    Node& child = parent.AddChild("child");
    // OnCreate runs while the component is added, when the parent is still active. That is why it
    // is in the log before any frame has run, while OnStart waits for the parent to be switched on
    // again.
    child.AddComponent<Recorder>(log);
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    scene.RunFrame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnCreate"}));
    parent.SetActive(true);
    // Shorter than a physics step, so no PhysicsTick is expected among the hooks after activation.
    scene.RunFrame(0.01);
    EXPECT_EQ(Without(log, "r.OnCreate"),
              (std::vector<std::string>{"r.OnStart", "r.Tick", "r.LateTick", "r.Animation"}));
}

TEST(SceneLoop, DestroyedNodesGoAtTheEndOfTheFrame) {
    Scene scene;
    std::vector<std::string> log;
    struct Destroyer : host::Component {
        Node* target = nullptr;
        void Tick() override {
            // Destroys its target during the tick phase, while the loop is still going through the
            // components. On the second frame the target is already null.
            GetScene().Destroy(target);
            target = nullptr;  // gone at the end of this frame
        }
    };
    // Created before the victim so that it ticks first; the recorder inside the victim has been
    // started by then but has not ticked.
    auto& d = scene.CreateNode("d").AddComponent<Destroyer>();
    Node& victim = scene.CreateNode("victim");
    victim.AddChild("inner").AddComponent<Recorder>(log, "v");
    d.target = &victim;
    scene.RunFrame(0.01);
    // Marked in the destroyer's tick, the victim takes no further hooks; it leaves the tree at the
    // end of the frame, before which lookups already pass it over.
    EXPECT_EQ(std::count(log.begin(), log.end(), "v.Tick"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "v.OnStart"), 1);
    EXPECT_EQ(scene.FindByName("victim"), nullptr);
    EXPECT_EQ(scene.Root().ChildCount(), 2u) << "the templates holder and the destroyer remain";
    scene.RunFrame(0.01);
    EXPECT_EQ(std::count(log.begin(), log.end(), "v.Tick"), 0);
}

TEST(SceneLoop, FindsActiveNodesByNameAndTag) {
    Scene scene;
    Node& a = scene.CreateNode("Panel");
    a.SetTag("StartMenu");
    Node& b = a.AddChild("Text");
    b.SetTag("StartMenu");
    Node& hidden = scene.CreateNode("Hidden");
    hidden.SetTag("StartMenu");
    hidden.SetActive(false);
    EXPECT_EQ(scene.FindByName("Text"), &b);
    EXPECT_EQ(scene.FindByName("Hidden"), nullptr);
    // Both the panel and its child carry the tag, and the parent comes first, in the single lookup
    // as in the list. The hidden node has the tag too but is passed over for being inactive.
    EXPECT_EQ(scene.FindWithTag("StartMenu"), &a);
    EXPECT_EQ(scene.FindAllWithTag("StartMenu"), (std::vector<Node*>{&a, &b}));
    EXPECT_EQ(a.FindChild("Text"), &b);
    EXPECT_EQ(a.FindChild("Missing"), nullptr);
}

TEST(SceneLoop, TemplatesBuildFreshTreesAndCreateComponentsOnceBuilt) {
    Scene scene;
    std::vector<std::string> log;
    struct FindsSibling : host::Component {
        explicit FindsSibling(std::vector<std::string>& l) : log(l) {}
        void OnCreate() override { log.push_back(GetNode().FindChild("Arm") ? "arm found" : "arm missing"); }
        std::vector<std::string>& log;
    };
    // The component is added before the arm, yet its OnCreate finds the arm, because creation
    // waits until the builder has finished the whole tree. Code in OnCreate can therefore rely on
    // nodes that are built later in the same template.
    auto& tmpl = scene.RegisterTemplate("Player", [&log](Node& root) {
        root.AddComponent<FindsSibling>(log);
        root.AddChild("Arm").SetLocalPosition({1, 0, 0});
    });
    Node& a = scene.Instantiate(tmpl, {0, 0, 5}, Quat::Yaw(90));
    Node& b = scene.Instantiate(tmpl, {0, 0, -5}, Quat::Identity());
    EXPECT_EQ(log, (std::vector<std::string>{"arm found", "arm found"}));
    EXPECT_NE(&a, &b);
    // A yaw of 90 degrees turns the arm's local offset (1, 0, 0) into (0, 0, -1); added to the
    // root at z = 5 it gives x = 0 and z = 4.
    const Vec3 arm = a.FindChild("Arm")->Position();
    EXPECT_NEAR(arm.x, 0.0f, 1e-5f);
    EXPECT_NEAR(arm.z, 4.0f, 1e-5f);
    EXPECT_EQ(scene.SourceTemplate(a), &tmpl);
    // The prototype is inert: it is never created, started or ticked.
    EXPECT_NE(tmpl.Prototype().FindChild("Arm"), nullptr);
    // Still only the two entries of the two instances, so reaching into the prototype created
    // nothing.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(scene.FindByName("Arm"), a.FindChild("Arm"));
}

TEST(SceneTransform, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    Scene scene;
    Node& team = scene.CreateNode("Team");
    Node& spot = team.AddChild("Spot");
    // Half a turn of the parent takes this offset from z = 10 to z = -10 and makes the child face
    // the other way.
    spot.SetLocalPosition({0, 0, 10});
    team.RotateYaw(180);
    EXPECT_NEAR(spot.Position().z, -10.0f, 1e-5f);
    EXPECT_NEAR(spot.Forward().z, -1.0f, 1e-5f);
    // The child's version must change when only its parent moves, so that whoever keeps a value
    // worked out from the world pose can tell it is out of date.
    const auto version = spot.TransformVersion();
    team.SetPosition({3, 0, 0});
    EXPECT_NE(spot.TransformVersion(), version);
    EXPECT_NEAR(spot.Position().x, 3.0f, 1e-5f);
    spot.SetParent(nullptr);
    EXPECT_NEAR(spot.Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(spot.Position().z, -10.0f, 1e-5f);
    // With no parent left, local and world position are the same, so the value set in one is read
    // back from the other.
    spot.SetPosition({1, 2, 3});
    EXPECT_EQ(spot.LocalPosition(), Vec3(1, 2, 3));
}

TEST(Random, SameSeedGivesTheSameSequence) {
    host::Random a(42);
    host::Random b(42);
    host::Random c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float fa = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(fa, b.Range(-1.0f, 1.0f));
        const int ia = a.Range(0, 11);
        EXPECT_EQ(ia, b.Range(0, 11));
        differs = differs || fa != c.Range(-1.0f, 1.0f);
        // Draws and drops an integer so that c has made as many draws as a and b; the sequences
        // are then compared at the same place in each round.
        c.Range(0, 11);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, SequenceIsFixedAcrossBuilds) {
    // xoshiro256** seeded through splitmix64, checked against the published reference algorithms;
    // this value must never change, or every recorded match would.
    host::Random r(7);
    EXPECT_EQ(r.NextU64(), 0xb358faf74ef9765aULL);
}

// The two overloads treat the top differently: the float range may return its upper bound, while
// the integer range stops one short, so Range(16, 22) gives 16 to 21. The flags make sure that
// both 16 and 21 do turn up.
TEST(Random, RangesKeepTheirBounds) {
    host::Random r(1);
    bool sawMin = false;
    bool sawTopInt = false;
    for (int i = 0; i < 20000; ++i) {
        const float f = r.Range(1.0f, 3.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 3.0f);
        const int n = r.Range(16, 22);
        ASSERT_GE(n, 16);
        ASSERT_LT(n, 22);
        sawMin = sawMin || n == 16;
        sawTopInt = sawTopInt || n == 21;
    }
    EXPECT_TRUE(sawMin && sawTopInt);
    // An integer range that is empty or reversed returns its lower argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

}  // namespace

namespace {

TEST(MathRotation, LevelLookRotationMatchesTheGeneralForm) {
    // The level shortcut and the general construction agree on the directions they both handle.
    for (float degrees = -180.0f; degrees <= 180.0f; degrees += 7.5f) {
        const host::Vec3 dir{std::sin(degrees * host::kDegToRad), 0.0f, std::cos(degrees * host::kDegToRad)};
        const host::Quat level = host::Quat::LookRotation(dir);
        // The slight rise takes the direction off the level, so the general construction is used,
        // while the rotation stays close enough to the level one to compare.
        const host::Quat tilted = host::Quat::LookRotation(dir + host::Vec3{0.0f, 1e-4f, 0.0f});
        EXPECT_NEAR(host::Dot(level.Forward(), dir), 1.0f, 1e-5f) << degrees;
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation, and the two ways of building it may differ in sign.
        EXPECT_NEAR(std::fabs(host::QuatDot(level, tilted)), 1.0f, 1e-4f) << degrees;
        // A level look must not roll or pitch, so the up vector has to stay up.
        EXPECT_NEAR(level.Rotate(host::Vec3::Up()).y, 1.0f, 1e-5f);
    }
}

}  // namespace
