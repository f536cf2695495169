/*
 * Buffers one frame's match events and the snapshots they refer to, and turns three enums into
 * text. Publish and Keep both go through Begin, which empties both lists when the frame number
 * changes. A writer therefore calls Keep first, stores the returned index in its event, and
 * publishes that under the same frame number.
 */
#include "match/MatchEvents.h"

namespace Entities {

namespace {

// Room for the busiest frame, so that publishing does not allocate.
constexpr std::size_t kEventsReserved = 64;
constexpr std::size_t kSnapshotsReserved = 8;

}  // namespace

MatchEvents::MatchEvents() {
    events_.reserve(kEventsReserved);
    snapshots_.reserve(kSnapshotsReserved);
}

void MatchEvents::Begin(std::uint64_t frame) {
    // Without this return, a frame's second event would wipe its first, and publishing a kick
    // would drop the snapshot just kept for it.
    if (frame == frame_) return;
    frame_ = frame;
    // Clearing a vector keeps its capacity, so the room reserved at construction serves later
    // frames too.
    events_.clear();
    snapshots_.clear();
}

void MatchEvents::Publish(std::uint64_t frame, bool inPhysicsStep, int minute, int second, const EventRecord& what) {
    Begin(frame);
    events_.push_back({frame, inPhysicsStep, minute, second, what});
}

int MatchEvents::Keep(std::uint64_t frame, const Snapshot& snapshot) {
    Begin(frame);
    snapshots_.push_back(snapshot);
    // The third snapshot of a frame gets index 2.
    return static_cast<int>(snapshots_.size()) - 1;
}

const std::vector<MatchEvent>& MatchEvents::Of(std::uint64_t frame) const {
    static const std::vector<MatchEvent> kNone;
    // The result refers to the live list, so a later Publish can change it or invalidate its
    // iterators.
    return frame == frame_ ? events_ : kNone;
}

const Snapshot* MatchEvents::SnapshotOf(const MatchEvent& event, int index) const {
    // An event held over from an earlier frame gets null, since its index would now point into
    // other snapshots; so does the default index of -1.
    if (event.frame != frame_ || index < 0 || static_cast<std::size_t>(index) >= snapshots_.size()) return nullptr;
    return &snapshots_[static_cast<std::size_t>(index)];
}

const char* ToString(KickKind kind) {
    switch (kind) {
        case KickKind::pass:
            return "pass";
        case KickKind::loftedPass:
            return "loftedPass";
        case KickKind::shot:
            return "shot";
        case KickKind::clearance:
            return "clearance";
        case KickKind::throwIn:
            return "throwIn";
        case KickKind::keeperKick:
            return "keeperKick";
    }
    return "";
}

const char* ToString(RestartKind kind) {
    switch (kind) {
        case RestartKind::kickOff:
            return "kickOff";
        case RestartKind::throwIn:
            return "throwIn";
        case RestartKind::cornerKick:
            return "cornerKick";
        case RestartKind::goalKick:
            return "goalKick";
        case RestartKind::freeKick:
            return "freeKick";
        case RestartKind::penaltyKick:
            return "penaltyKick";
    }
    return "";
}

const char* ToString(Period period) {
    switch (period) {
        case Period::firstHalf:
            return "first half";
        case Period::secondHalf:
            return "second half";
        case Period::extraTimeFirstHalf:
            return "first half of extra time";
        case Period::extraTimeSecondHalf:
            return "second half of extra time";
        case Period::shootOut:
            return "penalty shoot-out";
    }
    return "";
}

}  // namespace Entities
