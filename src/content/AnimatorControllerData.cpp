/*
 * Builds an animator controller from a data file, descending from the root through layers and
 * states to transitions and their conditions, with one reader function per level. Members fetched
 * with Find may be absent, and the host type's initial value then stands. Once the whole tree is
 * filled the controller validates itself, and an error found there is reported as a DataError,
 * tied to the file and the key path.
 */
#include "content/AnimatorControllerData.h"

#include <functional>

namespace Content {
namespace {

using host::AnimatorConditionMode;
using host::AnimatorParameterType;

// Calls `read` on each element of an optional array member.
void EachOf(const DataValue& object, std::string_view key, const std::function<void(const DataValue&)>& read) {
    const auto list = object.Find(key);
    // An absent list is treated as an empty one: `read` is never called and the caller's vector
    // stays empty.
    if (!list) return;
    const std::size_t n = list->Size();
    for (std::size_t i = 0; i < n; ++i) read(list->At(i));
}

bool OptionalBool(const DataValue& object, std::string_view key, bool otherwise) {
    const auto v = object.Find(key);
    return v ? v->Bool() : otherwise;
}

host::AnimatorParameter ReadParameter(const DataValue& v) {
    // Each reader of an object starts by naming the keys it knows, so a new member must be added
    // to this list as well as read below.
    v.OnlyKeys({"name", "type", "default"});
    host::AnimatorParameter p;
    p.name = v["name"].String();
    const DataValue type = v["type"];
    const auto parsed = host::ParseAnimatorParameterType(type.String());
    // The next line dereferences `parsed`, so this relies on Fail not returning. The message lists
    // the accepted words by hand and must be kept in step with the parser.
    if (!parsed) type.Fail("must be one of: float, int, bool, trigger");
    p.type = *parsed;
    // The parameter's type decides how the default is read and which field receives it, which is
    // why the type has to be parsed first.
    if (const auto d = v.Find("default")) {
        switch (p.type) {
            case AnimatorParameterType::Float:
                p.defaultFloat = d->Float();
                break;
            case AnimatorParameterType::Int:
                p.defaultInt = d->Int();
                break;
            case AnimatorParameterType::Bool:
                p.defaultBool = d->Bool();
                break;
            case AnimatorParameterType::Trigger:
                d->Fail("a trigger has no default: it always starts clear");
        }
    }
    return p;
}

// The four comparisons need a threshold; the remaining modes, true, false and set, don't. A new
// comparing mode must be added here, or ReadCondition will refuse its value.
bool TakesValue(AnimatorConditionMode mode) {
    return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
           mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEquals;
}

host::AnimatorCondition ReadCondition(const DataValue& v) {
    v.OnlyKeys({"parameter", "mode", "value"});
    host::AnimatorCondition c;
    c.parameter = v["parameter"].String();
    const DataValue mode = v["mode"];
    const auto parsed = host::ParseAnimatorConditionMode(mode.String());
    if (!parsed) mode.Fail("must be one of: greater, less, equals, notEquals, true, false, set");
    c.mode = *parsed;
    if (TakesValue(c.mode)) {
        const DataValue value = v["value"];
        value.Float();                             // refuses anything but a finite number
        // A float holds whole numbers exactly only up to 16777216, so 16777217 read through
        // Float() would be rounded to it.
        c.threshold = value.Json().get<double>();  // at full precision: int thresholds compare exactly
    } else if (const auto value = v.Find("value")) {
        // A stray value is reported instead of being ignored, so that a file can't suggest a
        // threshold which has no effect.
        value->Fail("the mode \"" + mode.String() + "\" takes no value");
    }
    return c;
}

host::AnimatorTransition ReadTransition(const DataValue& v) {
    v.OnlyKeys({"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    host::AnimatorTransition t;
    t.to = v["to"].String();
    // Conditions are optional, and keep the order of the file.
    EachOf(v, "conditions", [&](const DataValue& c) { t.conditions.push_back(ReadCondition(c)); });
    if (const auto e = v.Find("exitTime")) t.exitTime = e->Float();
    if (const auto d = v.Find("duration")) t.duration = d->Float();
    // Unless the file says otherwise, a transition may not lead to the state it starts from.
    t.canTransitionToSelf = OptionalBool(v, "canTransitionToSelf", false);
    return t;
}

host::AnimatorState ReadState(const DataValue& v) {
    v.OnlyKeys({"name", "length", "loop", "speed", "speedParameter", "events", "behaviours", "transitions"});
    host::AnimatorState s;
    s.name = v["name"].String();
    s.length = v["length"].Float();
    s.loop = OptionalBool(v, "loop", false);
    // speed is a number, while speedParameter is read as text; both may be given, and neither
    // excludes the other here.
    if (const auto speed = v.Find("speed")) s.speed = speed->Float();
    if (const auto p = v.Find("speedParameter")) s.speedParameter = p->String();
    EachOf(v, "events", [&](const DataValue& e) {
        e.OnlyKeys({"time", "function"});
        // Events are stored in the order of the file; they are not sorted by time here.
        s.events.push_back({e["time"].Float(), e["function"].String()});
    });
    EachOf(v, "behaviours", [&](const DataValue& b) { s.behaviours.push_back(b.String()); });
    EachOf(v, "transitions", [&](const DataValue& t) { s.transitions.push_back(ReadTransition(t)); });
    return s;
}

host::AnimatorLayer ReadLayer(const DataValue& v) {
    v.OnlyKeys({"name", "ik", "defaultState", "states", "anyStateTransitions"});
    host::AnimatorLayer layer;
    layer.name = v["name"].String();
    layer.ik = OptionalBool(v, "ik", false);
    layer.defaultState = v["defaultState"].String();
    // Read directly and not through EachOf, which would silently accept a layer without this
    // member. The top-level layers are read in the same way.
    const DataValue states = v["states"];
    for (std::size_t i = 0; i < states.Size(); ++i) layer.states.push_back(ReadState(states.At(i)));
    // Uses the same reader as a state's own transitions, so both accept the same keys.
    EachOf(v, "anyStateTransitions",
           [&](const DataValue& t) { layer.anyStateTransitions.push_back(ReadTransition(t)); });
    return layer;
}

}  // namespace

host::AnimatorController ReadAnimatorController(const DataFile& file) {
    const DataValue root = file.Root();
    root.OnlyKeys({"parameters", "layers"});
    host::AnimatorController c;
    // The name comes from the file, and "name" is not among the root's keys.
    c.name = file.Name();
    EachOf(root, "parameters", [&](const DataValue& p) { c.parameters.push_back(ReadParameter(p)); });
    const DataValue layers = root["layers"];
    for (std::size_t i = 0; i < layers.Size(); ++i) c.layers.push_back(ReadLayer(layers.At(i)));
    // Runs after the last layer is read, as only then is the controller complete enough to be
    // checked as a whole.
    try {
        c.Validate();
    } catch (const host::AnimatorControllerError& e) {
        // Callers thus meet the same exception type for this as for other data errors, with the
        // key path and reason kept.
        throw DataError(file.Name(), e.KeyPath(), e.Reason());
    }
    return c;
}

// Each call builds a new controller. The pointer is to const, so its holders can share it without
// changing it for one another.
std::shared_ptr<const host::AnimatorController> LoadAnimatorController(const std::string& fileName) {
    return std::make_shared<const host::AnimatorController>(ReadAnimatorController(DataFile::Load(fileName)));
}

}  // namespace Content
