/*
 * Checks an animator controller and offers the lookups, name tables and hash that go with it.
 * Validate runs a short-lived Validator over the parameters, then over each layer with its states
 * and transitions, and the first fault found ends the run with an AnimatorControllerError holding
 * the key path and the reason. References between parts are by name, resolved through
 * FindParameter and FindState, which give an index or -1. The name tables serve both directions,
 * text to enum and enum to text, and the latter also words the error messages.
 */
#include "host/animation/AnimatorController.h"

#include <array>
#include <cmath>
#include <unordered_map>

#include "host/animation/AnimStateBehaviour.h"

namespace host {
namespace {

// Read by ToString and by ParseAnimatorParameterType. A new parameter type needs an entry here and
// a larger array size; without one it prints as "?" and no text parses to it.
constexpr std::array<std::pair<AnimatorParameterType, std::string_view>, 4> kTypeNames{{
    {AnimatorParameterType::Float, "float"},
    {AnimatorParameterType::Int, "int"},
    {AnimatorParameterType::Bool, "bool"},
    {AnimatorParameterType::Trigger, "trigger"},
}};

// The same two-way table for condition modes. Texts match exactly, so "notEquals" parses and
// "NotEquals" does not.
constexpr std::array<std::pair<AnimatorConditionMode, std::string_view>, 7> kModeNames{{
    {AnimatorConditionMode::Greater, "greater"},
    {AnimatorConditionMode::Less, "less"},
    {AnimatorConditionMode::Equals, "equals"},
    {AnimatorConditionMode::NotEquals, "notEquals"},
    {AnimatorConditionMode::IsTrue, "true"},
    {AnimatorConditionMode::IsFalse, "false"},
    {AnimatorConditionMode::IsSet, "set"},
}};

// "a float", "an int", ...
std::string WithArticle(AnimatorParameterType type) {
    return (type == AnimatorParameterType::Int ? "an " : "a ") + std::string(ToString(type));
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Builds one step of a key path: Index("states", 2) gives "states[2]", which callers join with
// dots into paths such as "layers[0].states[2].name".
std::string Index(std::string_view base, std::size_t i) { return std::string(base) + "[" + std::to_string(i) + "]"; }

// Which condition modes a parameter type accepts. Equals and NotEquals take ints only, so a float
// can be tested only with Greater or Less. KindsFor words the same rule for messages, so the two
// switches must change together.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEquals:
            return type == T::Int;
        case M::IsTrue:
        case M::IsFalse:
            return type == T::Bool;
        case M::IsSet:
            return type == T::Trigger;
    }
    // Reached only by a value outside the listed modes, which then fits no type and is refused.
    return false;
}

std::string_view KindsFor(AnimatorConditionMode mode) {
    using M = AnimatorConditionMode;
    switch (mode) {
        case M::Greater:
        case M::Less:
            return "a float or int parameter";
        case M::Equals:
        case M::NotEquals:
            return "an int parameter";
        case M::IsTrue:
        case M::IsFalse:
            return "a bool parameter";
        case M::IsSet:
            return "a trigger";
    }
    return "";
}

// One pass over one controller. Fail throws, so nothing after a failed check runs, and later code
// may rely on what earlier checks established, such as an index not being -1.
class Validator {
public:
    explicit Validator(const AnimatorController& c) : c_(c) {}

    void Run() const {
        Parameters();
        if (c_.layers.empty()) Fail("layers", "a controller needs at least one layer");
        // The keys are views into the controller's own strings, so the controller must not change
        // while the pass runs.
        std::unordered_map<std::string_view, std::size_t> layerNames;
        // Shared by all layers, since full path hashes must differ across the whole controller and
        // not just within one layer. The paths are stored as strings because each is built in a
        // local that ends with its loop step.
        std::unordered_map<std::int32_t, std::string> pathHashes;
        for (std::size_t li = 0; li < c_.layers.size(); ++li) {
            const AnimatorLayer& layer = c_.layers[li];
            const std::string at = Index("layers", li);
            Name(at + ".name", layer.name, "layer", layerNames, li, "layers");
            Layer(static_cast<int>(li), at, pathHashes);
        }
    }

private:
    [[noreturn]] static void Fail(const std::string& path, const std::string& reason) {
        throw AnimatorControllerError(path, reason);
    }

    // Refuses an empty name, or one already in seen. The caller owns seen and so sets the scope of
    // uniqueness: the parameter list, the layer list, or the states of one layer.
    static void Name(const std::string& path, const std::string& name, std::string_view what,
                     std::unordered_map<std::string_view, std::size_t>& seen, std::size_t index,
                     std::string_view listPath) {
        if (name.empty()) Fail(path, "a " + std::string(what) + " needs a name");
        // emplace leaves an existing entry alone, so on a repeat the iterator gives the earlier
        // holder. With "Base" at layers 0 and 2, the error is placed at layers[2].name and points
        // to layers[0].
        const auto [it, fresh] = seen.emplace(name, index);
        if (!fresh)
            Fail(path,
                 "repeats the " + std::string(what) + " name " + Quoted(name) + " of " + Index(listPath, it->second));
    }

    void Parameters() const {
        std::unordered_map<std::string_view, std::size_t> names;
        for (std::size_t i = 0; i < c_.parameters.size(); ++i) {
            const AnimatorParameter& p = c_.parameters[i];
            const std::string at = Index("parameters", i);
            Name(at + ".name", p.name, "parameter", names, i, "parameters");
            if (p.type == AnimatorParameterType::Float && !std::isfinite(p.defaultFloat)) {
                Fail(at + ".default", "must be a finite number");
            }
            if (p.type == AnimatorParameterType::Trigger && p.defaultBool)
                Fail(at + ".default", "a trigger always starts clear");
        }
    }

    // Goes through the state names first, so that when transitions are checked a target name can
    // match only one state of the layer.
    void Layer(int li, const std::string& at, std::unordered_map<std::int32_t, std::string>& pathHashes) const {
        const AnimatorLayer& layer = c_.layers[static_cast<std::size_t>(li)];
        if (layer.states.empty()) Fail(at + ".states", "a layer needs at least one state");
        std::unordered_map<std::string_view, std::size_t> stateNames;
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            const AnimatorState& state = layer.states[si];
            const std::string sat = at + "." + Index("states", si);
            Name(sat + ".name", state.name, "state", stateNames, si, at + ".states");
            const std::string path = layer.name + "." + state.name;
            // Catches true hash collisions and also equal paths from different splits: layer "A.B"
            // with state "C" and layer "A" with state "B.C" both give "A.B.C".
            const auto [it, fresh] = pathHashes.emplace(AnimationHash(path), path);
            if (!fresh) Fail(sat + ".name", "the hash of " + Quoted(path) + " equals that of " + Quoted(it->second));
        }
        if (layer.defaultState.empty()) Fail(at + ".defaultState", "a layer needs a default state");
        if (c_.FindState(li, layer.defaultState) < 0) Fail(at + ".defaultState", NoState(layer, layer.defaultState));
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            State(li, layer.states[si], at + "." + Index("states", si));
        }
        for (std::size_t ti = 0; ti < layer.anyStateTransitions.size(); ++ti) {
            const AnimatorTransition& t = layer.anyStateTransitions[ti];
            const std::string tat = at + "." + Index("anyStateTransitions", ti);
            // Tests whether an exit time is present, not its value, so an exit time of 0 is
            // refused here too.
            if (t.exitTime)
                Fail(tat + ".exitTime", "an any-state transition has no source state whose time it could wait for");
            if (t.conditions.empty())
                Fail(tat, "an any-state transition needs a condition; without one it would be taken on every update");
            Transition(li, t, tat);
        }
    }

    void State(int li, const AnimatorState& state, const std::string& at) const {
        // Written as a negated range, so NaN fails along with infinity, zero and negative lengths.
        if (!(std::isfinite(state.length) && state.length > 0.0f)) Fail(at + ".length", "must be more than 0 seconds");
        // Unlike the length, a speed may be 0; only negative and non-finite values are refused.
        if (!(std::isfinite(state.speed) && state.speed >= 0.0f))
            Fail(at + ".speed", "must be a finite number of at least 0");
        if (!state.speedParameter.empty()) {
            const int p = c_.FindParameter(state.speedParameter);
            if (p < 0) Fail(at + ".speedParameter", NoParameter(state.speedParameter));
            const AnimatorParameterType type = c_.parameters[static_cast<std::size_t>(p)].type;
            if (type != AnimatorParameterType::Float) {
                Fail(at + ".speedParameter",
                     "must name a float parameter; " + Quoted(state.speedParameter) + " is " + WithArticle(type));
            }
        }
        for (std::size_t ei = 0; ei < state.events.size(); ++ei) {
            const AnimatorClipEvent& e = state.events[ei];
            const std::string eat = at + "." + Index("events", ei);
            // Both ends are allowed. NaN fails because each comparison with it is false.
            if (!(e.time >= 0.0f && e.time <= 1.0f))
                Fail(eat + ".time", "must be a normalised clip time between 0 and 1");
            if (e.function.empty()) Fail(eat + ".function", "an event needs the name of the operation it calls");
        }
        for (std::size_t bi = 0; bi < state.behaviours.size(); ++bi) {
            // Looks in the registry at the time of the call, so behaviour types must be registered
            // before a controller that uses them is validated.
            if (!AnimStateBehaviourRegistry::IsRegistered(state.behaviours[bi])) {
                Fail(at + "." + Index("behaviours", bi),
                     "no state behaviour type " + Quoted(state.behaviours[bi]) + " is registered");
            }
        }
        for (std::size_t ti = 0; ti < state.transitions.size(); ++ti) {
            const AnimatorTransition& t = state.transitions[ti];
            const std::string tat = at + "." + Index("transitions", ti);
            // A state's own transition may still name that same state as its target; only the flag
            // is refused.
            if (t.canTransitionToSelf) Fail(tat + ".canTransitionToSelf", "only any-state transitions take this flag");
            // An exit time of 0 counts as present, so a transition with that and no conditions
            // passes.
            if (t.conditions.empty() && !t.exitTime) {
                Fail(tat, "needs a condition or an exit time; without either it would be taken on every update");
            }
            // There is no upper limit: 2.5, halfway through the third pass of a clip, is accepted.
            if (t.exitTime && !(std::isfinite(*t.exitTime) && *t.exitTime >= 0.0f)) {
                Fail(tat + ".exitTime", "must be a normalised time of at least 0");
            }
            Transition(li, t, tat);
        }
    }

    // The checks shared by a state's own transitions and any-state ones. The target is looked up
    // in layer li alone, so a transition cannot lead into another layer.
    void Transition(int li, const AnimatorTransition& t, const std::string& at) const {
        const AnimatorLayer& layer = c_.layers[static_cast<std::size_t>(li)];
        if (t.to.empty()) Fail(at + ".to", "a transition needs a target state");
        if (c_.FindState(li, t.to) < 0) Fail(at + ".to", NoState(layer, t.to));
        if (!(std::isfinite(t.duration) && t.duration >= 0.0f))
            Fail(at + ".duration", "must be a finite number of seconds, at least 0");
        for (std::size_t ci = 0; ci < t.conditions.size(); ++ci) {
            const AnimatorCondition& cond = t.conditions[ci];
            const std::string cat = at + "." + Index("conditions", ci);
            const int p = c_.FindParameter(cond.parameter);
            if (p < 0) Fail(cat + ".parameter", NoParameter(cond.parameter));
            const AnimatorParameterType type = c_.parameters[static_cast<std::size_t>(p)].type;
            if (!ModeFits(cond.mode, type)) {
                Fail(cat + ".mode", Quoted(ToString(cond.mode)) + " needs " + std::string(KindsFor(cond.mode)) + "; " +
                                        Quoted(cond.parameter) + " is " + WithArticle(type));
            }
            // Applies to every mode, including those for bools and triggers. It must precede the
            // whole-number test, which infinity would pass because its floor equals itself.
            if (!std::isfinite(cond.threshold)) Fail(cat + ".value", "must be a finite number");
            // For an int parameter, 2.5 is refused (its floor is 2) while 2 and -3 pass.
            if (type == AnimatorParameterType::Int && cond.threshold != std::floor(cond.threshold)) {
                Fail(cat + ".value", "must be a whole number for the int parameter " + Quoted(cond.parameter));
            }
        }
    }

    static std::string NoState(const AnimatorLayer& layer, std::string_view name) {
        return "no state " + Quoted(name) + " in layer " + Quoted(layer.name);
    }
    static std::string NoParameter(std::string_view name) { return "no parameter " + Quoted(name) + " is declared"; }

    // Not owned; the controller must outlive the Validator.
    const AnimatorController& c_;
};

}  // namespace

// 32-bit FNV-1a over the bytes of the text, case-sensitive. The unsigned arithmetic wraps by
// design, and the result is the same bit pattern read as signed, so it can be negative: "a" gives
// 0xE40C292C, which is -468965076.
std::int32_t AnimationHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char ch : text) {
        // The cast keeps bytes of 0x80 and above from being sign-extended where char is signed,
        // which would change the hash of non-ASCII names between platforms.
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

std::string_view ToString(AnimatorParameterType type) {
    for (const auto& [t, name] : kTypeNames) {
        if (t == type) return name;
    }
    return "?";
}

std::string_view ToString(AnimatorConditionMode mode) {
    for (const auto& [m, name] : kModeNames) {
        if (m == mode) return name;
    }
    return "?";
}

// Exact, case-sensitive match; any other text, "Float" included, gives nullopt and leaves the
// error to the caller.
std::optional<AnimatorParameterType> ParseAnimatorParameterType(std::string_view text) {
    for (const auto& [t, name] : kTypeNames) {
        if (name == text) return t;
    }
    return std::nullopt;
}

std::optional<AnimatorConditionMode> ParseAnimatorConditionMode(std::string_view text) {
    for (const auto& [m, name] : kModeNames) {
        if (name == text) return m;
    }
    return std::nullopt;
}

// The base class is initialised before the members, so the message is joined while both strings
// are still whole, and only then are they moved.
AnimatorControllerError::AnimatorControllerError(std::string keyPath, std::string reason)
    : std::runtime_error(keyPath + ": " + reason), keyPath_(std::move(keyPath)), reason_(std::move(reason)) {}

void AnimatorController::Validate() const { Validator(*this).Run(); }

// A linear search giving the position in the parameter list. If names repeat, as they can before
// validation, the first one wins.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layerIndex, std::string_view stateName) const {
    // An index outside the layer list gives -1, the same answer as an unknown state name, so
    // callers cannot tell the two apart.
    if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= layers.size()) return -1;
    const auto& states = layers[static_cast<std::size_t>(layerIndex)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace host
