#pragma once
// Animator controllers read from data/animation/*.json.
//
// A file holds "parameters" (name, type "float" | "int" | "bool" | "trigger", optional default)
// and "layers"; a layer has a name, an optional "ik" flag, its "defaultState", its "states" and
// optional "anyStateTransitions". A state has a name, the clip "length" in seconds, optional
// "loop", "speed", "speedParameter", "events" ({time, function}), "behaviours" (registered type
// names) and "transitions" ({to, conditions, exitTime, duration}); a condition is
// {parameter, mode, value} with mode "greater" | "less" | "equals" | "notEquals" (with a value),
// or "true" | "false" (bool) | "set" (trigger).

#include <memory>
#include <string>

#include "content/DataFile.h"
#include "host/animation/AnimatorController.h"

namespace Content {

// DataError naming the file, the key path and the reason for anything the file gets wrong,
// including behaviour types that are not registered yet: register them before loading.
host::AnimatorController ReadAnimatorController(const DataFile& file);
std::shared_ptr<const host::AnimatorController> LoadAnimatorController(const std::string& fileName);

}  // namespace Content
