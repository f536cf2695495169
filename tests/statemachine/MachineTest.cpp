/*
 * Drives state machines through their ticks and checks which state hooks run, in what order, and
 * what the machines answer or throw. The recording states append to one list shared by the whole
 * program; a test builds a host on a scene node, calls Initialize(), then ticks it and compares
 * the list with the expected sequence. Most sequences rest on one rule: ChangeState() only files a
 * request, and a later Tick() carries out the switch. Tests often clear the list after setup, so
 * that only the calls under test remain in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Scene.h"
#include "statemachine/MachineBehaviour.h"

namespace {

// Records every call a state receives, in order, as "Name.Hook".
std::vector<std::string>& Calls() {
    // Built on first use and kept until the program ends, so entries from one test would reach the
    // next unless they are cleared.
    static std::vector<std::string> calls;
    return calls;
}

// Declared ahead because Recorded names the host as its machine type, while the host's AddStates()
// needs the finished state classes.
class RecordingHost;

// Derived passes itself in, so one set of hooks can log under each state's own kShort. The hook
// bodies are instantiated only once Derived is complete, which is why they can read a constant
// declared in it.
template <class Derived>
class Recorded : public StateOf<RecordingHost, Derived> {
public:
    void Initialize() override { Calls().push_back(std::string(Derived::kShort) + ".Initialize"); }
    void Enter() override { Calls().push_back(std::string(Derived::kShort) + ".Enter"); }
    void Execute() override { Calls().push_back(std::string(Derived::kShort) + ".Execute"); }
    void Exit() override { Calls().push_back(std::string(Derived::kShort) + ".Exit"); }
    void PhysicsExecute() override { Calls().push_back(std::string(Derived::kShort) + ".PhysicsExecute"); }
    void PostExecute() override { Calls().push_back(std::string(Derived::kShort) + ".PostExecute"); }
    void CustomExecute() override { Calls().push_back(std::string(Derived::kShort) + ".CustomExecute"); }
    // A mark on the instance: a freshly made state starts at 0, so a value set by a test shows
    // whether the same object is still in use.
    int counter = 0;
};

class StateA : public Recorded<StateA> {
public:
    static constexpr std::string_view kTypeName = "States.Test.StateA";
    static constexpr const char* kShort = "A";
};
class StateB : public Recorded<StateB> {
public:
    static constexpr std::string_view kTypeName = "States.Test.StateB";
    static constexpr const char* kShort = "B";
};
class StateC : public Recorded<StateC> {
public:
    static constexpr std::string_view kTypeName = "States.Test.StateC";
    static constexpr const char* kShort = "C";
};
// A subclass of a registered state is a different state.
class StateASub : public StateA {
public:
    // Hides StateA's constant of the same name. kShort is not redeclared, so the hooks of this
    // state would still log as "A".
    static constexpr std::string_view kTypeName = "States.Test.StateASub";
    // The StateOf base is inherited through StateA and was given StateA as its type, so the
    // subclass has to report its own name by hand.
    std::string_view FullTypeName() const override { return kTypeName; }
};

class RecordingHost : public MachineBehaviour {
public:
    // The order of registration matters to the tests: Initialize() is expected to reach the states
    // as A, B, C.
    void AddStates() override {
        AddState<StateA>();
        AddState<StateB>();
        AddState<StateC>();
        if (withInitial) SetInitialState<StateA>();
    }
    // MakeHost() sets this after the component is added. It still takes effect because AddStates()
    // runs later, from Initialize().
    bool withInitial = true;
};

class MachineTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture, and so a new scene, for each test, but the list of calls is
    // shared and must be emptied here.
    void SetUp() override { Calls().clear(); }

    // Returns the host before Initialize(), so that a test can check that call itself. The node
    // name "Home" turns up again in the expected error messages.
    RecordingHost& MakeHost(bool withInitial = true) {
        auto& node = scene.CreateNode("Home");
        auto& host = node.AddComponent<RecordingHost>();
        host.withInitial = withInitial;
        return host;
    }

    host::Scene scene;
};

TEST_F(MachineTest, FirstTickEntersInitialStateThenExecutes) {
    auto& host = MakeHost();
    host.Initialize();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Initialize", "B.Initialize", "C.Initialize"}));
    // Before the first tick the initial state is chosen but not entered: the enter flag is up, and
    // the previous state already reads as A although nothing has been left.
    EXPECT_TRUE(host.OnEnterFlag());
    EXPECT_TRUE(host.IsPreviousState<StateA>());
    Calls().clear();
    // Two ticks give one Enter and two Executes: the first tick enters and executes, the second
    // only executes.
    host.Tick();
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Enter", "A.Execute", "A.Execute"}));
}

// The check for an initial state comes before the states are initialised, so the list must still
// be empty after the error, though three states were registered.
TEST_F(MachineTest, MissingInitialStateFailsWithoutInitialisingStates) {
    auto& host = MakeHost(/*withInitial=*/false);
    try {
        host.Initialize();
        FAIL() << "expected an error";
    } catch (const MachineError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "\nHome.nextState is null on Initialize()!\tDid you forget to call SetInitialState()?\n");
    }
    EXPECT_TRUE(Calls().empty());
}

// A host keeps one pending target, and a later request overwrites it. B is requested and then C,
// so the next tick exits A and enters C, and B sees no call at all.
TEST_F(MachineTest, TwoRequestsInOneFrameEnterOnlyTheLast) {
    auto& host = MakeHost();
    host.Initialize();
    host.Tick();
    Calls().clear();
    host.ChangeState<StateB>();
    host.ChangeState<StateC>();
    // Requests alone do not move the history on: A is still the previous state, and B, which is
    // never entered, does not take its place.
    EXPECT_TRUE(host.IsPreviousState<StateA>());
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Exit", "C.Enter", "C.Execute"}));
    EXPECT_TRUE(host.IsCurrentState<StateC>());
}

// Asks for a change while its own Enter is still running. It does not derive from Recorded, so it
// logs the hooks it needs by hand under "E".
class ChangeInEnter : public StateOf<MachineBehaviour, ChangeInEnter> {
public:
    static constexpr std::string_view kTypeName = "States.Test.ChangeInEnter";
    void Enter() override {
        Calls().push_back("E.Enter");
        machine()->ChangeState<StateB>();
    }
    void Execute() override { Calls().push_back("E.Execute"); }
    void Exit() override { Calls().push_back("E.Exit"); }
};

class EnterChangingHost : public MachineBehaviour {
public:
    void AddStates() override {
        AddState<ChangeInEnter>();
        // StateB is declared for RecordingHost but serves under another host here. That works
        // because its hooks touch only the list and never ask for their machine.
        AddState<StateB>();
        SetInitialState<ChangeInEnter>();
    }
};

// The request made in Enter waits for the next tick. Tick one runs E.Enter and still E.Execute;
// tick two runs E.Exit, B.Enter and B.Execute.
TEST_F(MachineTest, ChangeRequestedInEnterRunsOneExecuteFirst) {
    auto& host = scene.CreateNode("Host").AddComponent<EnterChangingHost>();
    host.Initialize();
    // Drops B.Initialize, which Initialize() has just logged.
    Calls().clear();
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"E.Enter", "E.Execute"}));
    Calls().clear();
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"E.Exit", "B.Enter", "B.Execute"}));
}

// Files a new request in the middle of a switch, when the machine already has a target. It logs
// nothing, so its own Exit is missing from the expected list.
class RedirectInExit : public StateOf<MachineBehaviour, RedirectInExit> {
public:
    static constexpr std::string_view kTypeName = "States.Test.RedirectInExit";
    void Exit() override { machine()->ChangeState<StateC>(); }
};

class RedirectHost : public MachineBehaviour {
public:
    void AddStates() override {
        AddState<RedirectInExit>();
        AddState<StateB>();
        AddState<StateC>();
        SetInitialState<RedirectInExit>();
    }
};

// B is the target when the tick begins, but Exit asks for C before anything is entered. The same
// tick therefore enters C, and B is passed over.
TEST_F(MachineTest, ChangeRequestedInExitReplacesTheTargetOfThatSwitch) {
    auto& host = scene.CreateNode("Host").AddComponent<RedirectHost>();
    host.Initialize();
    host.Tick();
    Calls().clear();
    host.ChangeState<StateB>();
    host.Tick();
    EXPECT_TRUE(host.IsCurrentState<StateC>());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"C.Enter", "C.Execute"}));
    // The redirect was used up by this switch: no exit is due and no target is left that would
    // make the next tick switch again.
    EXPECT_FALSE(host.OnExitFlag());
    EXPECT_EQ(host.NextStatePointer(), nullptr);
}

// A request for the current state is not ignored. It runs the full Exit and Enter on the same
// object, so whatever the state holds in its fields outlives the restart.
TEST_F(MachineTest, ChangeToCurrentStateExitsAndEntersTheSameInstance) {
    auto& host = MakeHost();
    host.Initialize();
    host.Tick();
    State* before = host.CurrentStatePointer();
    Calls().clear();
    host.ChangeState<StateA>();
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Exit", "A.Enter", "A.Execute"}));
    EXPECT_EQ(host.CurrentStatePointer(), before);
    EXPECT_TRUE(host.IsPreviousState<StateA>());
}

// Adding B again must neither replace the object nor add an entry: the counter stays 7 where a new
// instance would show 0, and the host still holds three states.
TEST_F(MachineTest, AddingARegisteredTypeAgainKeepsTheFirstInstance) {
    auto& host = MakeHost();
    host.Initialize();
    host.GetState<StateB>().counter = 7;
    host.AddState<StateB>();
    EXPECT_EQ(host.GetState<StateB>().counter, 7);
    EXPECT_EQ(host.States().size(), 3u);
}

// IsCurrentState() and ContainsState() compare the exact type, while CurrentState<T>() casts. With
// StateASub current, asking for StateA is false in the first two but succeeds in the cast; the
// unrelated StateB makes the cast throw.
TEST_F(MachineTest, TypeComparisonsAreExact) {
    class SubHost : public MachineBehaviour {
    public:
        void AddStates() override {
            AddState<StateASub>();
            SetInitialState<StateASub>();
        }
    };
    auto& host = scene.CreateNode("Host").AddComponent<SubHost>();
    host.Initialize();
    EXPECT_TRUE(host.IsCurrentState<StateASub>());
    EXPECT_FALSE(host.IsCurrentState<StateA>());
    EXPECT_FALSE(host.ContainsState<StateA>());
    EXPECT_NE(host.CurrentState<StateA>(), nullptr) << "a subclass still casts to its base";
    EXPECT_THROW(host.CurrentState<StateB>(), InvalidCastError);
}

// The other ticks do not wait for Enter: PhysicsTick(), Custom() and LateTick() reach the initial
// state's PhysicsExecute, CustomExecute and PostExecute straight after Initialize(). A state must
// not count on Enter having run before these hooks.
TEST_F(MachineTest, ForwardsBeforeTheFirstTickReachTheInitialStateBeforeItsEnter) {
    auto& host = MakeHost();
    host.Initialize();
    Calls().clear();
    host.PhysicsTick();
    host.Custom();
    host.LateTick();
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.PhysicsExecute", "A.CustomExecute", "A.PostExecute", "A.Enter",
                                                 "A.Execute"}));
}

// With both an enter and an exit outstanding, the forwarded ticks are dropped until Tick() has
// switched. A then receives Exit without ever having had Enter, so Exit must cope with that.
TEST_F(MachineTest, AChangeBeforeTheFirstTickSkipsForwardsUntilTheSwitch) {
    auto& host = MakeHost();
    host.Initialize();
    host.ChangeState<StateB>();
    EXPECT_TRUE(host.OnEnterFlag() && host.OnExitFlag());
    Calls().clear();
    host.PhysicsTick();
    host.Custom();
    host.LateTick();
    EXPECT_TRUE(Calls().empty());
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Exit", "B.Enter", "B.Execute"}));
}

TEST_F(MachineTest, ChangeToAnUnregisteredStateFailsWithItsMessage) {
    // Registers only A, so that C is a valid state type which this machine does not know.
    class TwoStateHost : public MachineBehaviour {
    public:
        void AddStates() override {
            AddState<StateA>();
            SetInitialState<StateA>();
        }
    };
    auto& host = scene.CreateNode("Away").AddComponent<TwoStateHost>();
    host.Initialize();
    host.Tick();
    try {
        host.ChangeState<StateC>();
        FAIL() << "expected an error";
    } catch (const MachineError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "\nAway.ChangeState() cannot find the state in the machine!\tDid you add the state you are trying "
                  "to change to?\nThe given key was not present in the dictionary.");
    }
    // The failed request leaves nothing behind: no exit is due, and the machine stays in its
    // state.
    EXPECT_FALSE(host.OnExitFlag());
    // ChangeState() wraps the failed lookup in a MachineError with advice, but GetState() and
    // SetInitialState() let the KeyNotFoundError through as it is.
    EXPECT_THROW(host.GetState<StateC>(), KeyNotFoundError);
    EXPECT_THROW(host.SetInitialState<StateC>(), KeyNotFoundError);
}

// Throws from inside the hooks without a text of its own, so the node name and the advice in the
// caught message must come from the machine.
class ThrowsNull : public StateOf<MachineBehaviour, ThrowsNull> {
public:
    static constexpr std::string_view kTypeName = "States.Test.ThrowsNull";
    void Execute() override { throw NullReferenceError(); }
    void PostExecute() override { throw NullReferenceError(); }
};

class NullHost : public MachineBehaviour {
public:
    void AddStates() override {
        AddState<ThrowsNull>();
        SetInitialState<ThrowsNull>();
    }
};

// A null reference raised by a state's own code is reported as if the current state were null. The
// message therefore does not prove that the machine lost its state.
TEST_F(MachineTest, NullReferenceInExecuteIsReplacedByTheFrameworkMessage) {
    auto& host = scene.CreateNode("Keeper").AddComponent<NullHost>();
    host.Initialize();
    const std::string expected =
        "\nKeeper.currentState is null when calling Execute()!\tDid you change state to a valid state?\n"
        "Object reference not set to an instance of an object.";
    try {
        host.Tick();
        FAIL();
    } catch (const NullReferenceError& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
    try {
        host.LateTick();
        FAIL();
    } catch (const NullReferenceError& e) {
        EXPECT_EQ(std::string(e.what()), expected) << "late ticks name Execute() too";
    }
}

// The failed Initialize() leaves the host without a current state, and the test ticks it all the
// same. As no initial state was ever set, the hint asks about that and not about a bad change.
TEST_F(MachineTest, NullCurrentStateWithoutInitialStateNamesTheMissingInitialState) {
    auto& host = MakeHost(/*withInitial=*/false);
    EXPECT_THROW(host.Initialize(), MachineError);
    try {
        host.Tick();
        FAIL();
    } catch (const NullReferenceError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "\nHome.currentState is null when calling Execute()!\tDid you set initial state?\n"
                  "Object reference not set to an instance of an object.");
    }
    EXPECT_THROW(host.Custom(), NullReferenceError) << "the AI tick relays the failure unchanged";
}

// Nested machines.
class InnerOne : public StateOf<MachineState, InnerOne> {
public:
    static constexpr std::string_view kTypeName = "States.Test.InnerOne";
    void Enter() override { Calls().push_back("I1.Enter"); }
    void Execute() override { Calls().push_back("I1.Execute"); }
    void Exit() override { Calls().push_back("I1.Exit"); }
    void CustomExecute() override { Calls().push_back("I1.CustomExecute"); }
};
class InnerTwo : public StateOf<MachineState, InnerTwo> {
public:
    static constexpr std::string_view kTypeName = "States.Test.InnerTwo";
    void Enter() override { Calls().push_back("I2.Enter"); }
    void Execute() override { Calls().push_back("I2.Execute"); }
};

// Both a state of the host and a machine with states of its own: the third argument makes
// MachineState the base. The type name given here, not the class name, becomes part of the
// machine's name in messages.
class NestedAttack : public StateOf<MachineBehaviour, NestedAttack, MachineState> {
public:
    static constexpr std::string_view kTypeName = "States.Team.Attack";
    void AddStates() override {
        AddState<InnerOne>();
        AddState<InnerTwo>();
        SetInitialState<InnerOne>();
    }
};

class NestingHost : public MachineBehaviour {
public:
    void AddStates() override {
        AddState<NestedAttack>();
        AddState<StateB>();
        SetInitialState<NestedAttack>();
    }
};

TEST_F(MachineTest, NestedMachineIsNamedAfterItsParentAndTypeAndRunsItsOwnStates) {
    auto& host = scene.CreateNode("Home").AddComponent<NestingHost>();
    host.Initialize();
    auto& nested = host.GetState<NestedAttack>();
    EXPECT_EQ(nested.name(), "Home.States.Team.Attack");
    Calls().clear();
    // One outer tick goes all the way down: it enters the nested machine, which enters its initial
    // state and executes it in the same tick.
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"I1.Enter", "I1.Execute"}));
    Calls().clear();
    // InnerOne logs CustomExecute, so an empty list shows that the call stopped at the nested
    // machine.
    host.Custom();
    EXPECT_TRUE(Calls().empty()) << "inner states never receive the AI tick";
}

// Unlike a host, where the last request wins, a nested machine throws on a second request while
// one is pending. The first one stands, so the next tick goes from InnerOne to InnerTwo.
TEST_F(MachineTest, NestedMachineRefusesASecondPendingChange) {
    auto& host = scene.CreateNode("Home").AddComponent<NestingHost>();
    host.Initialize();
    host.Tick();
    auto& nested = host.GetState<NestedAttack>();
    nested.ChangeState<InnerTwo>();
    try {
        nested.ChangeState<InnerOne>();
        FAIL();
    } catch (const MachineError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Home.States.Team.Attack is already changing states, you must wait to call ChangeState()!\n");
    }
    Calls().clear();
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"I1.Exit", "I2.Enter", "I2.Execute"}));
}

// Leaving a nested machine does not reset it. InnerTwo was current when the host went to B, and on
// return it gets only Execute: no second Enter, and no way back to the initial InnerOne.
TEST_F(MachineTest, LeavingAndReenteringANestedMachineKeepsItsInnerState) {
    auto& host = scene.CreateNode("Home").AddComponent<NestingHost>();
    host.Initialize();
    host.Tick();
    host.GetState<NestedAttack>().ChangeState<InnerTwo>();
    host.Tick();
    host.ChangeState<StateB>();
    host.Tick();
    Calls().clear();
    host.ChangeState<NestedAttack>();
    host.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"B.Exit", "I2.Execute"}));
}

TEST_F(MachineTest, GetMachineNamesWhatTheMachineIs) {
    auto& host = scene.CreateNode("Home").AddComponent<NestingHost>();
    host.Initialize();
    State& inner = host.GetState<NestedAttack>().GetState<InnerOne>();
    State& outer = host.GetState<StateB>();
    EXPECT_EQ(inner.GetMachine<MachineState>(), &host.GetState<NestedAttack>());
    EXPECT_EQ(outer.GetMachine<MachineBehaviour>(), &host);

    // Pairs a call that must throw with the whole text of its error.
    struct Case {
        std::string expected;
        std::function<void()> call;
    };
    // Covers a host asked for as a nested machine, a nested machine asked for as a host, and a
    // type that is neither, which gets the shorter message without a hint.
    const std::vector<Case> cases = {
        {"Home.GetMachine() cannot return the type you requested!\tYour machine is derived from MachineBehaviour not "
         "MachineState!Specified cast is not valid.",
         [&] { outer.GetMachine<MachineState>(); }},
        {"Home.States.Team.Attack.GetMachine() cannot return the type you requested!\tYour machine is derived from "
         "MachineState not MachineBehaviour!Specified cast is not valid.",
         [&] { inner.GetMachine<MachineBehaviour>(); }},
        {"Home.GetMachine() cannot return the type you requested!\nSpecified cast is not valid.",
         [&] { outer.GetMachine<StateA>(); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Records the failure and goes on, where FAIL() would leave the test and skip the
            // remaining cases.
            ADD_FAILURE() << "expected: " << c.expected;
        } catch (const MachineError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

// isActive() changes with the switch and not with the request: A stays active after ChangeState()
// until the next tick has run.
TEST_F(MachineTest, IsActiveFollowsTheCurrentState) {
    auto& host = MakeHost();
    host.Initialize();
    host.Tick();
    EXPECT_TRUE(host.GetState<StateA>().isActive());
    EXPECT_FALSE(host.GetState<StateB>().isActive());
    host.ChangeState<StateB>();
    EXPECT_TRUE(host.GetState<StateA>().isActive()) << "changes are deferred";
    host.Tick();
    EXPECT_TRUE(host.GetState<StateB>().isActive());
}

// Removal only touches the table of registered states. B is still the pending target after it is
// removed, and A is still current when the table is empty.
TEST_F(MachineTest, RemovingStatesLeavesCurrentAndPendingAlone) {
    auto& host = MakeHost();
    host.Initialize();
    host.Tick();
    host.ChangeState<StateB>();
    host.RemoveState<StateB>();
    EXPECT_FALSE(host.ContainsState<StateB>());
    EXPECT_NE(host.NextStatePointer(), nullptr);
    host.RemoveAllStates();
    EXPECT_TRUE(host.States().empty());
    EXPECT_TRUE(host.IsCurrentState<StateA>());
}

}  // namespace
