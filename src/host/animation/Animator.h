#pragma once
// The component that runs an animator controller on its node: parameter values, the current
// state and time of every layer, clip events, state behaviours and the IK pass.
//
// Each frame, after the late ticks, the loop calls AnimationUpdate with the scaled frame time.
// For every layer in order it advances the current state's time, fires the clip events whose time
// was passed (calling OnAnimationEvent on every component of the node), lets the state's
// behaviours update, then takes at most one transition: the first any-state transition whose
// conditions hold, else the first of the current state's own. The state it enters starts at time
// 0 and first advances on the next update. After all layers, OnIkPass runs on the node's
// components for every layer marked for IK. A frame time of 0 (a paused game) changes nothing.
// Each layer enters its default state on the first update, which also plays it.
//
// Transitions switch at once; what a layer left is kept only for drawing: the state, its time
// then and the transition's authored duration, so that a pose can blend out of it.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Component.h"
#include "host/animation/AnimStateBehaviour.h"
#include "host/animation/AnimatorController.h"
#include "host/animation/AnimatorStateInfo.h"

namespace host {

// The state a layer left at its last transition, for a pose that fades out of it.
struct AnimatorCrossFade {
    std::string_view fromState;  // empty before the layer's first transition
    float fromTime = 0.0f;       // its normalised time when it was left
    float fromLength = 0.0f;     // its clip length in seconds
    bool fromLoop = false;
    float duration = 0.0f;  // the transition's cross-fade length, seconds
    float elapsed = 0.0f;   // scaled seconds since the transition

    // How much of the state left still shows: 1 at the transition, 0 once the duration has passed.
    float Weight() const;
};

class Animator : public Component {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Validates the controller (AnimatorControllerError otherwise) and makes this animator's own
    // behaviour instances. Parameters return to their defaults and every layer to its default
    // state, without exit calls on the states left. Refused (std::logic_error) during an update.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    static std::int32_t StringToHash(std::string_view text) { return AnimationHash(text); }

    // Parameters by name. A name the controller lacks, or one of another kind, is reported once
    // through the scene's error report and otherwise ignored (getters then give 0 or false).
    void SetFloat(std::string_view name, float value);
    // The index of a parameter, for code that sets it every frame without looking it up by name;
    // -1 when there is none.
    int ParameterIndex(std::string_view name) const;
    // By index: an index that names no float parameter changes nothing.
    void SetFloat(int parameter, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    // Index of the layer with this name, or -1.
    int GetLayerIndex(std::string_view layerName) const;
    // The state a layer is playing; std::out_of_range for a layer that does not exist.
    AnimatorStateInfo GetCurrentStateInfo(int layerIndex) const;
    // What the layer left at its last transition; std::out_of_range as above.
    AnimatorCrossFade GetCrossFade(int layerIndex) const;

    // The first behaviour instance of type T on any state of this animator, or null.
    template <class T>
    T* GetBehaviour() const;

    void OnCreate() override;
    void AnimationUpdate(float frameSeconds) override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;  // bool parameters and triggers
        AnimatorParameterType type = AnimatorParameterType::Float;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        double threshold;
        bool integer = false;  // the parameter is an int (else its float or flag is read)
    };
    struct Transition {
        int target;
        std::vector<Condition> conditions;
        bool hasExitTime;
        double exitTime;
        bool canTransitionToSelf;
        float duration;
        // Its conditions are evaluated again only when a parameter they read has changed: the
        // parameters they read, a bit each, and what they gave when last evaluated, if that still
        // stands.
        std::uint64_t reads = 0;
        bool known = false;
        bool held = false;
    };
    struct State {
        const AnimatorState* source;
        std::int32_t fullPathHash;
        std::int32_t shortNameHash;
        int speedParameter;  // -1 when none
        std::vector<Transition> transitions;
        std::vector<std::unique_ptr<AnimStateBehaviour>> behaviours;
    };
    // What every update reads of the current state, kept beside the layer's own figures (one
    // cache line) instead of behind the state list and the authored state.
    struct Playing {
        float speed = 1.0f;
        int speedParameter = -1;
        float length = 1.0f;
        bool loop = false;
        bool events = false;
        bool behaviours = false;
    };
    struct Layer {
        int current = 0;
        Playing playing;
        double time = 0.0;     // normalised time of the current state
        bool played = false;   // the current state has advanced at least once since it was entered
        bool entered = false;  // the default state's enter calls have been made
        // None of the any-state transitions held when last looked at, and the current state has
        // not changed since: until a parameter they read changes, none of them can be taken.
        bool anyStateIdle = false;
        std::uint64_t anyStateReads = 0;  // the parameters the any-state transitions read
        std::uint64_t unseen = 0;         // parameters changed since the layer last chose, a bit each
        std::vector<State> states;
        std::vector<Transition> anyState;
        bool ik = false;
        int defaultState = 0;
        int left = -1;          // the state left at the last transition, or -1
        double leftTime = 0.0;  // its normalised time then
        float fadeDuration = 0.0f;
        double sinceTransition = 0.0;  // scaled seconds
    };

    void Build();
    Transition Resolve(int layerIndex, const AnimatorTransition& transition) const;
    void UpdateLayer(int layerIndex, float frameSeconds);
    void FireEvents(const State& state, double from, double to, bool includeStart);
    const Transition* ChooseTransition(Layer& layer, double from, bool firstStretch) const;
    bool Holds(Transition& transition, std::uint64_t unseen) const;
    static bool ExitTimeReached(const Transition& t, const State& state, double from, double to, bool firstStretch);
    bool ConditionsHold(const Transition& transition) const;
    void TakeTransition(int layerIndex, const Transition& transition);
    void EnterCurrent(int layerIndex);
    void ExitCurrent(int layerIndex);
    float EffectiveSpeed(const State& state) const;
    float EffectiveSpeed(const Playing& playing) const;
    static Playing PlayingOf(const State& state);
    AnimatorStateInfo InfoOf(int layerIndex) const;

    // Writes a parameter, telling every layer when its value changes.
    void Write(const Value* at, const Value& value);
    // The parameter for an operation, or null after reporting why there is none.
    Value* Find(const char* operation, std::string_view name, AnimatorParameterType type);
    const Value* Find(const char* operation, std::string_view name, AnimatorParameterType type) const;
    void ReportOnce(const char* operation, std::string_view name, const std::string& reason) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Layer> layers_;
    std::vector<AnimStateBehaviour*> allBehaviours_;
    bool updating_ = false;
    bool attached_ = false;  // created on a node of a scene, which then takes its error reports
    mutable std::set<std::pair<std::string, std::string>, std::less<>> reported_;
};

template <class T>
T* Animator::GetBehaviour() const {
    for (AnimStateBehaviour* b : allBehaviours_) {
        if (auto* t = dynamic_cast<T*>(b)) return t;
    }
    return nullptr;
}

}  // namespace host
