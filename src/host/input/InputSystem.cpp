/*
 * Turns raw input changes into states that hold still for a whole frame. The press and release
 * calls count holders and latch edges in pending records, while sticks, axes and the pointer keep
 * their latest raw value. BeginFrame first applies the script events that are due through those
 * same calls, then copies the pending records into the frame's key and button edges, and last
 * rebuilds the axes from the held keys, controllers, stick and script. The axis, button and key
 * queries read only that snapshot, so a change made after BeginFrame shows in the next frame.
 */
#include "host/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace host::input {
namespace {

// Script times are compared with a little slack so that an input timed on a whole number of
// frames is not pushed to the next frame by rounding of the accumulated clock.
constexpr double kDueSlack = 1e-7;

// Returns a pointer into the map, or null when the name is absent; it is good only while that
// entry exists. The maps here compare with std::less<>, so a string_view is looked up without
// building a string.
template <class Map>
auto* Find(const Map& map, std::string_view name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// The strongest of the sources feeding an axis wins; two keys pulling both ways cancel out.
void Offer(std::map<std::string, float, std::less<>>& axes, const std::string& name, float value) {
    // NaN would pass through the clamp and, once stored, lose no later comparison, so non-finite
    // values are dropped first.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, -1.0f, 1.0f);
    auto [it, inserted] = axes.try_emplace(name, value);
    // The comparison is strict, so on equal strength the earlier offer stays: -1 from the keyboard
    // beats a later +1 from the stick, and 0.4 against -0.7 gives -0.7.
    if (!inserted && std::fabs(value) > std::fabs(it->second)) it->second = value;
}

}  // namespace

std::vector<InputEvent> InputScript::Events() const {
    std::vector<InputEvent> sorted = events_;
    // Stability keeps a press and a release given the same time in the order they were added;
    // swapped, the release would be ignored and the press would stay held.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return sorted;
}

void InputSystem::BeginFrame(double now) {
    // Due events go in before the latching below, so they count for this very frame. With the
    // slack, an event at 0.5 is taken when `now` is 0.49999995.
    while (nextEvent_ < script_.size() && script_[nextEvent_].time <= now + kDueSlack) {
        Apply(script_[nextEvent_]);
        ++nextEvent_;
    }
    if (ScriptFinished()) {
        script_.clear();
        nextEvent_ = 0;
    }

    Latch(pendingKeys_, keys_);
    Latch(pendingButtons_, buttons_);
    // A tap quicker than a frame was still held: the frame after it sees it down, held and up.
    pointer_.held = pointerHeld_ || pointerPressed_;
    pointer_.down = pointerPressed_;
    pointer_.up = pointerReleased_;
    // Cleared once copied, so each pointer edge lasts one frame.
    pointerPressed_ = pointerReleased_ = false;
    anyKeyDown_ = anyPressSinceFrame_;
    anyPressSinceFrame_ = false;

    // Entries are kept and zeroed rather than erased, so that a steady frame allocates nothing.
    for (auto& [axis, value] : axisValues_) value = 0.0f;
    // Sums are collected apart from the axes because Offer keeps the strongest value and does not
    // add. Two keys of +1 sum to 2, which Offer clamps to 1; +1 and -1 sum to 0 and leave the axis
    // to the other sources.
    std::map<std::string, float, std::less<>> keyboardSum;
    for (const auto& [key, edge] : keys_) {
        if (!edge.held) continue;
        const ControlFeeds* feeds = Find(map_.keyboard.keys, key);
        if (!feeds) continue;
        // Keys on one axis add up (left and right together read 0), then compete with the rest.
        for (const AxisFeed& feed : feeds->axes) keyboardSum[feed.axis] += feed.value;
    }
    for (const auto& [axis, sum] : keyboardSum) Offer(axisValues_, axis, sum);
    // A slot needs both a controller and a control map; slots beyond either list feed no axis.
    for (std::size_t slot = 0; slot < controllers_.size() && slot < map_.controllers.size(); ++slot) {
        const Controller& pad = controllers_[slot];
        if (!pad.connected) continue;
        for (const auto& [control, value] : pad.axes) {
            if (const auto* targets = Find(map_.controllers[slot].axes, control)) {
                for (const std::string& axis : *targets) Offer(axisValues_, axis, value);
            }
        }
    }
    Offer(axisValues_, map_.stick.horizontal, stickX_);
    Offer(axisValues_, map_.stick.vertical, stickY_);
    // Scripted axes compete like the rest: a scripted 0.5 does not override a held key's 1.
    for (const auto& [axis, value] : scriptAxes_) Offer(axisValues_, axis, value);
}

void InputSystem::Latch(std::map<std::string, Pending, std::less<>>& pending,
                        std::map<std::string, Edge, std::less<>>& edges) {
    // Edges are cleared for every entry first, since a name without a pending record is not
    // visited by the loop below.
    for (auto& [name, edge] : edges) edge.down = edge.up = false;
    for (auto it = pending.begin(); it != pending.end();) {
        Pending& p = it->second;
        Edge& edge = edges[it->first];
        // A tap that began and ended since the last frame has no holders left but both flags set,
        // so it reads down and up without held.
        edge.held = p.holders > 0;
        edge.down = p.pressed;
        edge.up = p.released;
        p.pressed = p.released = false;
        // A record still held must stay, because its count is what a later release works down.
        it = p.holders > 0 ? std::next(it) : pending.erase(it);
    }
    // Drops names whose release was shown last frame; the queries read a missing entry as false.
    std::erase_if(edges, [](const auto& entry) {
        const Edge& e = entry.second;
        return !e.held && !e.down && !e.up;
    });
}

float InputSystem::GetAxis(std::string_view name) const {
    const float* value = Find(axisValues_, name);
    return value ? *value : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) const {
    const Edge* e = Find(buttons_, name);
    return e && e->held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const Edge* e = Find(buttons_, name);
    return e && e->down;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const Edge* e = Find(buttons_, name);
    return e && e->up;
}

bool InputSystem::GetKey(std::string_view key) const {
    const Edge* e = Find(keys_, key);
    return e && e->held;
}

bool InputSystem::GetKeyDown(std::string_view key) const {
    const Edge* e = Find(keys_, key);
    return e && e->down;
}

bool InputSystem::EscapeDown() const { return GetKeyDown(kEscapeKey); }

std::vector<std::string> InputSystem::ControllerNames() const {
    std::size_t count = 0;
    // Finds the last connected slot, so trailing empty slots are left out but gaps stay and the
    // index remains the slot. With slots 0 and 2 connected the list has three names, the middle
    // one empty.
    for (std::size_t slot = 0; slot < controllers_.size(); ++slot) {
        if (controllers_[slot].connected) count = slot + 1;
    }
    std::vector<std::string> names;
    for (std::size_t slot = 0; slot < count; ++slot) {
        names.push_back(controllers_[slot].connected ? controllers_[slot].name : std::string());
    }
    return names;
}

// Only the first holder latches a press and only the last one a release. Two keys on one button
// take the count through 1, 2, 1, 0, giving one down and one up; a release with no holder changes
// nothing.
void InputSystem::HoldButton(std::string_view button, bool pressed) {
    auto it = pendingButtons_.find(button);
    if (it == pendingButtons_.end()) it = pendingButtons_.emplace(std::string(button), Pending{}).first;
    Pending& p = it->second;
    if (pressed) {
        if (p.holders++ == 0) p.pressed = true;
    } else if (p.holders > 0 && --p.holders == 0) {
        p.released = true;
    }
}

void InputSystem::HoldKey(std::string_view key, bool pressed) {
    auto it = pendingKeys_.find(key);
    if (it == pendingKeys_.end()) it = pendingKeys_.emplace(std::string(key), Pending{}).first;
    Pending& p = it->second;
    // A key is one source: a repeated press while held, or a release of a key not held, is no change.
    if (pressed == (p.holders > 0)) return;
    p.holders = pressed ? 1 : 0;
    (pressed ? p.pressed : p.released) = true;
    if (pressed) anyPressSinceFrame_ = true;
    // Only buttons are passed on here; BeginFrame reads the key's axes from its held state. The
    // map is consulted at press and again at release, so both must find the same bindings for the
    // holder counts to balance.
    if (const ControlFeeds* feeds = Find(map_.keyboard.keys, key)) {
        for (const std::string& button : feeds->buttons) HoldButton(button, pressed);
    }
}

void InputSystem::PressKey(std::string_view key) { HoldKey(key, true); }
void InputSystem::ReleaseKey(std::string_view key) { HoldKey(key, false); }

// Grows the list on demand, leaving new slots disconnected. Growing can move the controllers, so a
// reference from an earlier call must not be kept across it.
InputSystem::Controller& InputSystem::Slot(int slot) {
    const auto index = static_cast<std::size_t>(std::max(slot, 0));
    if (controllers_.size() <= index) controllers_.resize(index + 1);
    return controllers_[index];
}

void InputSystem::ConnectController(int slot, std::string name) {
    if (slot < 0) return;
    Controller& pad = Slot(slot);
    pad.connected = true;
    pad.name = std::move(name);
    ++controllerListVersion_;
}

void InputSystem::DisconnectController(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= controllers_.size()) return;
    Controller& pad = controllers_[static_cast<std::size_t>(slot)];
    // Copied because SetControllerButton erases from `held` during the loop. The releases must
    // come before the reset: a disconnected controller's changes are ignored, and its virtual
    // buttons would stay held.
    const std::vector<std::string> held(pad.held.begin(), pad.held.end());
    for (const std::string& control : held) SetControllerButton(slot, control, false);
    pad = Controller{};
    ++controllerListVersion_;
}

void InputSystem::SetControllerButton(int slot, std::string_view control, bool pressed) {
    if (slot < 0) return;
    Controller& pad = Slot(slot);
    if (!pad.connected) return;
    const bool wasHeld = pad.held.contains(control);
    if (pressed == wasHeld) return;
    if (pressed) {
        pad.held.emplace(control);
        // Set before the map is consulted, so a control that feeds no button still counts as a key
        // going down.
        anyPressSinceFrame_ = true;
    } else {
        pad.held.erase(pad.held.find(control));
    }
    const auto index = static_cast<std::size_t>(slot);
    if (index >= map_.controllers.size()) return;
    if (const auto* targets = Find(map_.controllers[index].buttons, control)) {
        for (const std::string& button : *targets) HoldButton(button, pressed);
    }
}

void InputSystem::SetControllerAxis(int slot, std::string_view control, float value) {
    if (slot < 0) return;
    Controller& pad = Slot(slot);
    // Kept raw and as last reported; BeginFrame clamps it when offering it to the axes.
    if (pad.connected) pad.axes[std::string(control)] = value;
}

void InputSystem::SetStick(float horizontal, float vertical) {
    stickX_ = horizontal;
    stickY_ = vertical;
}

void InputSystem::SetPointer(bool held) {
    if (held == pointerHeld_) return;
    pointerHeld_ = held;
    (held ? pointerPressed_ : pointerReleased_) = true;
}

void InputSystem::PressButton(std::string_view button) {
    // The set makes the direct calls one holder per button: a second press without a release
    // between adds no count, so one release is enough.
    if (!scriptButtons_.emplace(button).second) return;
    anyPressSinceFrame_ = true;
    HoldButton(button, true);
}

void InputSystem::ReleaseButton(std::string_view button) {
    const auto it = scriptButtons_.find(button);
    if (it == scriptButtons_.end()) return;
    scriptButtons_.erase(it);
    HoldButton(button, false);
}

void InputSystem::SetAxis(std::string_view axis, float value) {
    // Zero removes the entry, which reads the same as offering 0; other values stay in force until
    // changed.
    if (value == 0.0f) {
        if (const auto it = scriptAxes_.find(axis); it != scriptAxes_.end()) scriptAxes_.erase(it);
    } else {
        scriptAxes_[std::string(axis)] = value;
    }
}

void InputSystem::Play(const InputScript& script) {
    // Keeps the events of earlier scripts that have not been applied yet, so scripts can overlap.
    // Events already behind the clock are applied at the next BeginFrame.
    std::vector<InputEvent> merged(script_.begin() + static_cast<std::ptrdiff_t>(nextEvent_), script_.end());
    for (InputEvent& e : script.Events()) merged.push_back(std::move(e));
    // Older queued events stand before the new ones, and stability keeps them first at equal
    // times.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    script_ = std::move(merged);
    nextEvent_ = 0;
}

// Goes through the public calls, so scripted input obeys the same duplicate rules. A scripted key
// and the same physical key are one source: releasing either lets it go.
void InputSystem::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::pressKey:
            PressKey(event.name);
            break;
        case InputEvent::Kind::releaseKey:
            ReleaseKey(event.name);
            break;
        case InputEvent::Kind::pressButton:
            PressButton(event.name);
            break;
        case InputEvent::Kind::releaseButton:
            ReleaseButton(event.name);
            break;
        case InputEvent::Kind::setAxis:
            SetAxis(event.name, event.value);
            break;
        case InputEvent::Kind::pointerDown:
            SetPointer(true);
            break;
        case InputEvent::Kind::pointerUp:
            SetPointer(false);
            break;
    }
}

}  // namespace host::input
