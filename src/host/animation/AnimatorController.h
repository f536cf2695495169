#pragma once
// The authored description of an animation state machine: parameters with their defaults, layers
// of states with clip length, loop flag, speed, clip events and attached behaviours, and the
// transitions between states. Plain data, shared by every animator that runs it; an `Animator`
// holds the running values.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The fixed 32-bit hash of state names and paths (FNV-1a over the bytes): the same on every
// platform and in every run, so stored hashes stay valid.
std::int32_t AnimationHash(std::string_view text);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // bool parameters only; a trigger always starts clear
};

enum class AnimatorConditionMode {
    Greater,    // float or int parameter strictly above the threshold
    Less,       // float or int parameter strictly below the threshold
    Equals,     // int parameter equal to the threshold
    NotEquals,  // int parameter different from the threshold
    IsTrue,     // bool parameter true
    IsFalse,    // bool parameter false
    IsSet,      // trigger set (taking the transition clears it)
};

// The names the data files use: "float", "int", "bool", "trigger"; "greater", "less", "equals",
// "notEquals", "true", "false", "set".
std::string_view ToString(AnimatorParameterType type);
std::string_view ToString(AnimatorConditionMode mode);
std::optional<AnimatorParameterType> ParseAnimatorParameterType(std::string_view text);
std::optional<AnimatorConditionMode> ParseAnimatorConditionMode(std::string_view text);

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IsSet;
    double threshold = 0.0;  // Greater, Less, Equals, NotEquals
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalised time of the source state from which the transition may be taken. On a looping
    // state below 1 it is checked once per cycle, as the time passes that point of the cycle.
    std::optional<float> exitTime;
    // Cross-fade length in seconds, kept for a renderer that blends; the current state changes at
    // once, so the game sees the new state on the update that takes the transition.
    float duration = 0.0f;
    // Any-state transitions only: whether the transition may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorClipEvent {
    float time = 0.0f;     // normalised time in the clip, 0 .. 1
    std::string function;  // the operation called on the node's components
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // clip length in seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter that multiplies `speed`, or empty
    std::vector<AnimatorClipEvent> events;
    std::vector<std::string> behaviours;  // registered behaviour type names
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    bool ik = false;  // the IK pass runs for this layer
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's own
};

// A fault in a controller. `KeyPath()` uses the field names above as the data files do
// ("layers[0].states[2].transitions[1].to").
class AnimatorControllerError : public std::runtime_error {
public:
    AnimatorControllerError(std::string keyPath, std::string reason);
    const std::string& KeyPath() const { return keyPath_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string keyPath_;
    std::string reason_;
};

struct AnimatorController {
    std::string name;  // for messages: usually the file it came from
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Throws AnimatorControllerError on the first fault found: names that are empty or repeated,
    // missing default or target states, conditions on unknown parameters or of the wrong kind,
    // non-positive clip lengths, event times outside 0 .. 1, behaviour types nobody registered,
    // and transitions that could never wait (no condition and no exit time).
    void Validate() const;

    // Index, or -1 when there is none by that name.
    int FindParameter(std::string_view parameterName) const;
    int FindLayer(std::string_view layerName) const;
    int FindState(int layerIndex, std::string_view stateName) const;
};

}  // namespace host
