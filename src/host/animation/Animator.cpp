/*
 * Runs an animation controller as one state machine per layer. Build turns the authored controller
 * into layers with names resolved to indices and behaviour instances of their own. Setting a
 * parameter marks it in every layer's unseen mask. AnimationUpdate then advances the layers in
 * turn: each plays a stretch of time, fires its clip events and behaviour updates, and lets
 * ChooseTransition use the mask to evaluate again just the conditions that may have changed,
 * before TakeTransition switches state. The OnIkPass calls follow once the layers have moved.
 */
#include "host/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "host/Log.h"
#include "host/Node.h"
#include "host/Scene.h"

namespace host {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string WithArticle(AnimatorParameterType type) {
    return (type == AnimatorParameterType::Int ? "an " : "a ") + std::string(ToString(type));
}

// Calls `f(time)` for every point `n + point` (n = 0, 1, ... on a looping clip, only n = 0 on
// one that does not loop) inside the stretch of normalised time played. The stretch is (from, to],
// or [from, to] on the first stretch after the state was entered, so that a point at 0 is met
// once on entry.
template <class F>
void ForEachCrossing(double point, double from, double to, bool includeStart, bool loop, F&& f) {
    // The open start keeps a point from firing twice, as the end of one stretch is the start of
    // the next.
    const auto inside = [&](double t) { return (includeStart ? t >= from : t > from) && t <= to; };
    if (!loop) {
        if (inside(point)) f(point);
        return;
    }
    // One cycle early, in case rounding put the first crossing a cycle late; `inside` filters.
    double cycle = std::max(0.0, std::ceil(from - point) - 1.0);
    // A point at 0.25 played from 1.1 to 2.3 starts at cycle 0, where 0.25 is filtered out, then
    // gives 1.25 and 2.25.
    for (; cycle + point <= to; cycle += 1.0) {
        if (inside(cycle + point)) f(cycle + point);
    }
}

// A parameter's bit in the masks of what changed; the last bit stands for every parameter from
// there on, which at worst evaluates their conditions more often than needed.
std::uint64_t ParameterBit(int parameter) { return std::uint64_t{1} << std::clamp(parameter, 0, 63); }

}  // namespace

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() = default;

void Animator::OnCreate() { attached_ = true; }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Build replaces layers_, while a running update holds references into it and may be inside a
    // behaviour it owns.
    if (updating_) throw std::logic_error("an animator cannot change its controller while it is updating");
    if (controller) controller->Validate();
    controller_ = std::move(controller);
    Build();
}

// A null controller leaves the animator with no parameters and no layers. Each state's source
// points into the controller's own data, not at a copy.
void Animator::Build() {
    std::vector<Value> values;
    std::vector<Layer> layers;
    std::vector<AnimStateBehaviour*> all;
    if (controller_) {
        const AnimatorController& c = *controller_;
        // values_ keeps the order of the controller's parameters, so one index serves both. A
        // trigger starts unset whatever its defaultBool says.
        for (const AnimatorParameter& p : c.parameters) {
            values.push_back(
                {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool, p.type});
        }
        for (std::size_t li = 0; li < c.layers.size(); ++li) {
            const AnimatorLayer& authored = c.layers[li];
            Layer layer;
            layer.ik = authored.ik;
            layer.defaultState = c.FindState(static_cast<int>(li), authored.defaultState);
            layer.current = layer.defaultState;
            for (std::size_t si = 0; si < authored.states.size(); ++si) {
                const AnimatorState& s = authored.states[si];
                // The full path is layer and state name joined by a dot, as in Base.Run. A speed
                // parameter of -1 means that none was named.
                State state{&s,
                            AnimationHash(authored.name + "." + s.name),
                            AnimationHash(s.name),
                            s.speedParameter.empty() ? -1 : c.FindParameter(s.speedParameter),
                            {},
                            {}};
                for (const AnimatorTransition& t : s.transitions)
                    state.transitions.push_back(Resolve(static_cast<int>(li), t));
                for (std::size_t bi = 0; bi < s.behaviours.size(); ++bi) {
                    auto behaviour = AnimStateBehaviourRegistry::Create(s.behaviours[bi]);
                    if (!behaviour) {
                        throw AnimatorControllerError(
                            "layers[" + std::to_string(li) + "].states[" + std::to_string(si) + "].behaviours[" +
                                std::to_string(bi) + "]",
                            "no state behaviour type " + Quoted(s.behaviours[bi]) + " is registered");
                    }
                    all.push_back(behaviour.get());
                    state.behaviours.push_back(std::move(behaviour));
                }
                layer.states.push_back(std::move(state));
            }
            for (const AnimatorTransition& t : authored.anyStateTransitions) {
                layer.anyState.push_back(Resolve(static_cast<int>(li), t));
                layer.anyStateReads |= layer.anyState.back().reads;
            }
            if (!layer.states.empty()) layer.playing = PlayingOf(layer.states[static_cast<std::size_t>(layer.current)]);
            layers.push_back(std::move(layer));
        }
    }
    values_ = std::move(values);
    layers_ = std::move(layers);
    allBehaviours_ = std::move(all);
}

// Turns names into indices once, so that an update does no lookups by name, and records in reads
// which parameters can change the outcome. Without an exit time, hasExitTime is false and the
// stored 0 is not used; a negative duration becomes 0.
Animator::Transition Animator::Resolve(int layerIndex, const AnimatorTransition& t) const {
    Transition out{controller_->FindState(layerIndex, t.to),
                   {},
                   t.exitTime.has_value(),
                   t.exitTime.value_or(0.0f),
                   t.canTransitionToSelf,
                   std::max(0.0f, t.duration)};
    for (const AnimatorCondition& c : t.conditions) {
        const int parameter = controller_->FindParameter(c.parameter);
        out.reads |= ParameterBit(parameter);
        out.conditions.push_back(
            {parameter, c.mode, c.threshold,
             controller_->parameters[static_cast<std::size_t>(parameter)].type == AnimatorParameterType::Int});
    }
    return out;
}

// --- Parameters ---------------------------------------------------------------------------------

void Animator::ReportOnce(const char* operation, std::string_view name, const std::string& reason) const {
    // Each pair of operation and name is reported once, so a wrong name used every frame does not
    // fill the log. Before OnCreate the error goes straight to the log instead of through the
    // scene.
    if (!reported_.emplace(operation, std::string(name)).second) return;
    if (attached_) {
        GetScene().ReportError(this, operation, reason);
    } else {
        Log::Error(std::string("error in ") + operation + " of an animator: " + reason);
    }
}

// Reports and returns null when there is no controller, no such name or another type; callers then
// drop the write or answer 0 or false. The pointer returned lies in values_, which lets Write work
// out the index from it.
const Animator::Value* Animator::Find(const char* operation, std::string_view name, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        ReportOnce(operation, name, "the animator has no parameter " + Quoted(name));
        return nullptr;
    }
    const AnimatorParameterType actual = controller_->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        ReportOnce(
            operation, name,
            "the animator parameter " + Quoted(name) + " is " + WithArticle(actual) + ", not " + WithArticle(type));
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

Animator::Value* Animator::Find(const char* operation, std::string_view name, AnimatorParameterType type) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(operation, name, type));
}

// Setting the value a parameter already has marks nothing, so repeating it each frame causes no
// conditions to be evaluated again. Every layer has its own mask because ChooseTransition clears
// them one layer at a time.
void Animator::Write(const Value* at, const Value& value) {
    Value& v = values_[static_cast<std::size_t>(at - values_.data())];
    // A NaN counts as a change every time: it compares unequal even to itself.
    if (v.f == value.f && v.i == value.i && v.b == value.b) return;
    v.f = value.f;
    v.i = value.i;
    v.b = value.b;
    const std::uint64_t bit = ParameterBit(static_cast<int>(at - values_.data()));
    for (Layer& layer : layers_) layer.unseen |= bit;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find("SetFloat", name, AnimatorParameterType::Float)) Write(v, {value, v->i, v->b, v->type});
}

int Animator::ParameterIndex(std::string_view name) const {
    return controller_ ? controller_->FindParameter(name) : -1;
}

// For callers that keep an index from ParameterIndex. Unlike the overload by name, it ignores a
// wrong index or type without a report, so the -1 of an unknown name may be passed on.
void Animator::SetFloat(int parameter, float value) {
    if (parameter < 0 || static_cast<std::size_t>(parameter) >= values_.size()) return;
    const Value& v = values_[static_cast<std::size_t>(parameter)];
    if (v.type != AnimatorParameterType::Float) return;
    Write(&v, {value, v.i, v.b, v.type});
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find("GetFloat", name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find("SetBool", name, AnimatorParameterType::Bool)) Write(v, {v->f, v->i, value, v->type});
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find("GetBool", name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find("SetInteger", name, AnimatorParameterType::Int)) Write(v, {v->f, value, v->b, v->type});
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find("GetInteger", name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find("SetTrigger", name, AnimatorParameterType::Trigger)) Write(v, {v->f, v->i, true, v->type});
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find("ResetTrigger", name, AnimatorParameterType::Trigger)) Write(v, {v->f, v->i, false, v->type});
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = Find("IsTriggerSet", name, AnimatorParameterType::Trigger);
    return v && v->b;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// --- State queries ------------------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= LayerCount()) {
        throw std::out_of_range("the animator has no layer " + std::to_string(layerIndex));
    }
    return InfoOf(layerIndex);
}

AnimatorCrossFade Animator::GetCrossFade(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= LayerCount()) {
        throw std::out_of_range("the animator has no layer " + std::to_string(layerIndex));
    }
    const Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    AnimatorCrossFade fade;
    // With left below 0 there is no state to blend from, and the defaults are returned. Otherwise
    // leftTime is where the old state stood on leaving; it does not advance during the fade.
    if (layer.left < 0) return fade;
    const AnimatorState& left = *layer.states[static_cast<std::size_t>(layer.left)].source;
    fade.fromState = left.name;
    fade.fromTime = static_cast<float>(layer.leftTime);
    fade.fromLength = left.length;
    fade.fromLoop = left.loop;
    fade.duration = layer.fadeDuration;
    fade.elapsed = static_cast<float>(layer.sinceTransition);
    return fade;
}

float AnimatorCrossFade::Weight() const {
    // The result is the share still held by the state left: 0.1 s into a fade of 0.4 s it is 0.75,
    // and from 0.4 s on it is 0. The negated test also sends a NaN duration to 0.
    if (fromState.empty() || !(duration > 0.0f)) return 0.0f;
    return std::clamp(1.0f - elapsed / duration, 0.0f, 1.0f);
}

// Needs a valid index and a layer with a current state; GetCurrentStateInfo checks the index
// first. On a looping state normalizedTime is not wrapped, so 2.25 is a quarter into the third
// cycle.
AnimatorStateInfo Animator::InfoOf(int layerIndex) const {
    const Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    const State& state = layer.states[static_cast<std::size_t>(layer.current)];
    AnimatorStateInfo info;
    info.name = state.source->name;
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.shortNameHash;
    info.normalizedTime = static_cast<float>(layer.time);
    info.length = state.source->length;
    info.speed = EffectiveSpeed(state);
    info.loop = state.source->loop;
    return info;
}

float Animator::EffectiveSpeed(const State& state) const { return EffectiveSpeed(PlayingOf(state)); }

// A speed parameter multiplies the authored speed: 1.5 times 2 plays at 3. Zero, negative,
// infinite and NaN results give 0, which holds the state still.
float Animator::EffectiveSpeed(const Playing& playing) const {
    float speed = playing.speed;
    if (playing.speedParameter >= 0) speed *= values_[static_cast<std::size_t>(playing.speedParameter)].f;
    // Time only runs forwards: clip events and exit times are found by the stretch played.
    return std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

// A small copy kept in layer.playing, so that UpdateLayer can tell without reaching into the state
// whether there are events or behaviours to serve.
Animator::Playing Animator::PlayingOf(const State& state) {
    const AnimatorState& s = *state.source;
    return {s.speed, state.speedParameter, s.length, s.loop, !s.events.empty(), !state.behaviours.empty()};
}

// --- The update ---------------------------------------------------------------------------------

void Animator::AnimationUpdate(float frameSeconds) {
    // A frame of zero length changes nothing, so a time scale of 0 also stops behaviour updates
    // and IK passes. A call made from a hook during an update is ignored too.
    if (!controller_ || updating_ || !(std::isfinite(frameSeconds) && frameSeconds > 0.0f)) return;
    // Clears the flag on every way out, so that an exception cannot leave the animator refusing
    // updates for good.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(updating_);

    for (int li = 0; li < LayerCount(); ++li) UpdateLayer(li, frameSeconds);
    // A second loop, so that each OnIkPass sees the new state of all layers.
    for (int li = 0; li < LayerCount(); ++li) {
        if (!layers_[static_cast<std::size_t>(li)].ik) continue;
        GetScene().DispatchToNode(GetNode(), "OnIkPass", [li](Component& c) { c.OnIkPass(li); });
    }
}

// Enters the default state if needed, advances time, serves events and behaviours, then takes at
// most one transition. Because the transition is chosen last, parameters set by an event or a
// behaviour count in the same update.
void Animator::UpdateLayer(int layerIndex, float frameSeconds) {
    Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    if (!layer.entered) {
        // The default state is entered when the animator first runs, and plays on that update.
        layer.entered = true;
        EnterCurrent(layerIndex);
    }
    layer.sinceTransition += frameSeconds;
    const Playing& playing = layer.playing;
    const bool firstStretch = !layer.played;
    const double from = layer.time;
    // Time is measured in lengths of the clip: 0.1 s at speed 2 on a length of 0.5 adds 0.4.
    const double to = from + static_cast<double>(frameSeconds) * EffectiveSpeed(playing) / playing.length;
    layer.time = to;
    layer.played = true;

    if (playing.events) {
        FireEvents(layer.states[static_cast<std::size_t>(layer.current)], from, to, firstStretch);
    }
    if (playing.behaviours) {
        const State& state = layer.states[static_cast<std::size_t>(layer.current)];
        const AnimatorStateInfo info = InfoOf(layerIndex);
        for (const auto& b : state.behaviours) {
            GetScene().Guard(*this, "OnAnimStateUpdate", [&] { b->OnAnimStateUpdate(*this, info, layerIndex); });
        }
    }
    if (const Transition* t = ChooseTransition(layer, from, firstStretch)) TakeTransition(layerIndex, *t);
}

void Animator::FireEvents(const State& state, double from, double to, bool includeStart) {
    const auto& events = state.source->events;
    if (events.empty()) return;
    // Collected before any is sent, because events are walked in authored order and not by time.
    // From 0.7 to 1.3 on a looping clip, events at 0.2 and 0.8 fall at 1.2 and 0.8, so the second
    // goes first.
    std::vector<std::pair<double, const std::string*>> due;
    for (const AnimatorClipEvent& e : events) {
        ForEachCrossing(e.time, from, to, includeStart, state.source->loop,
                        [&](double at) { due.emplace_back(at, &e.function); });
    }
    // In the order the clip passes them; events at the same time in authored order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [at, function] : due) {
        const std::string& name = *function;
        GetScene().DispatchToNode(GetNode(), "OnAnimationEvent", [&name](Component& c) { c.OnAnimationEvent(name); });
    }
}

// Any-state transitions come before the state's own, each in authored order, and the first that
// holds wins. The rest are still visited, because unseen is cleared here and a stored answer that
// has gone stale must be dropped now.
const Animator::Transition* Animator::ChooseTransition(Layer& layer, double from, bool firstStretch) const {
    const std::uint64_t unseen = std::exchange(layer.unseen, 0);
    State& state = layer.states[static_cast<std::size_t>(layer.current)];
    const Transition* chosen = nullptr;
    // A transition not looked at now forgets what it gave if a parameter it reads has changed.
    const auto passOver = [unseen](Transition& t) {
        if (t.reads & unseen) t.known = false;
    };
    // anyStateIdle says that the last look found none to take. Until a parameter they read
    // changes, or TakeTransition clears the flag, the answer is the same and the loop is skipped.
    if (!layer.anyStateIdle || (layer.anyStateReads & unseen)) {
        for (Transition& t : layer.anyState) {
            if (chosen || (t.target == layer.current && !t.canTransitionToSelf)) {
                passOver(t);
            } else if (Holds(t, unseen)) {
                chosen = &t;
            }
        }
        layer.anyStateIdle = !chosen;
    }
    for (Transition& t : state.transitions) {
        // The exit time is tested before the conditions. On a looping state with an exit time
        // below 1, conditions that come true after the point has passed wait for the next cycle.
        if (chosen || (t.hasExitTime && !ExitTimeReached(t, state, from, layer.time, firstStretch))) {
            passOver(t);
        } else if (Holds(t, unseen)) {
            chosen = &t;
        }
    }
    return chosen;
}

// Answers from the stored result while no parameter in reads has changed.
bool Animator::Holds(Transition& t, std::uint64_t unseen) const {
    if (!t.known || (t.reads & unseen)) {
        t.held = ConditionsHold(t);
        t.known = true;
    }
    return t.held;
}

bool Animator::ExitTimeReached(const Transition& t, const State& state, double from, double to, bool firstStretch) {
    // A looping state offers an exit once per cycle, as its time passes that point of the cycle.
    if (state.source->loop && t.exitTime < 1.0) {
        bool crossed = false;
        ForEachCrossing(t.exitTime, from, to, firstStretch, true, [&](double) { crossed = true; });
        return crossed;
    }
    // Without a loop, or with an exit time of 1 or more, the exit stays open once passed.
    return to >= t.exitTime;
}

// All conditions must hold, so a transition with none holds at once. Ints are compared as double,
// which represents them exactly, where float would start to round above 16777216.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const double number = c.integer ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = number != c.threshold;
                break;
            case AnimatorConditionMode::IsTrue:
            case AnimatorConditionMode::IsSet:
                holds = v.b;
                break;
            case AnimatorConditionMode::IsFalse:
                holds = !v.b;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransition(int layerIndex, const Transition& t) {
    // Triggers are used up before the exit calls, so that a behaviour may set one again.
    for (const Condition& c : t.conditions) {
        if (c.mode != AnimatorConditionMode::IsSet) continue;
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        // Parameters are shared by the layers, so a trigger used here is already unset for the
        // layers updated after this one.
        Write(&v, {v.f, v.i, false, v.type});
    }
    const int target = t.target;  // `t` belongs to the state being left
    const float fade = t.duration;
    // Exit comes before the layer changes, so behaviours are told the old state and its last time;
    // EnterCurrent at the end tells them the new one at time 0.
    ExitCurrent(layerIndex);
    Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    layer.left = layer.current;
    layer.leftTime = layer.time;
    layer.fadeDuration = fade;
    layer.sinceTransition = 0.0;
    layer.current = target;
    layer.playing = PlayingOf(layer.states[static_cast<std::size_t>(target)]);
    // An any-state transition held back because it led to the current state may be allowed from
    // the new one.
    layer.anyStateIdle = false;
    layer.time = 0.0;
    // The next update then counts as the first stretch, so an event at 0 fires.
    layer.played = false;
    // What its transitions gave when it was last current may no longer stand.
    for (Transition& each : layer.states[static_cast<std::size_t>(target)].transitions) each.known = false;
    EnterCurrent(layerIndex);
}

void Animator::EnterCurrent(int layerIndex) {
    const Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    const State& state = layer.states[static_cast<std::size_t>(layer.current)];
    const AnimatorStateInfo info = InfoOf(layerIndex);
    for (const auto& b : state.behaviours) {
        GetScene().Guard(*this, "OnAnimStateEnter", [&] { b->OnAnimStateEnter(*this, info, layerIndex); });
    }
}

void Animator::ExitCurrent(int layerIndex) {
    const Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    const State& state = layer.states[static_cast<std::size_t>(layer.current)];
    const AnimatorStateInfo info = InfoOf(layerIndex);
    for (const auto& b : state.behaviours) {
        GetScene().Guard(*this, "OnAnimStateExit", [&] { b->OnAnimStateExit(*this, info, layerIndex); });
    }
}

}  // namespace host
