#pragma once
// What `touchline snapshot` frames close up: the moments of a match worth a picture of the
// bodies, found in the frame in which a footballer is at the telling point of one, and a camera
// a few metres from him.

#include <optional>
#include <string>
#include <string_view>

#include "host/Math.h"
#include "host/render/DrawList.h"

namespace Touchline {

enum class MomentKind {
    sprint,
    pass,
    shot,
    kick,
    tackle,
    dive,
    throwIn,
    celebration,
    dismay,
    // The referee's, seen through the match camera: a free kick near goal, its wall formed, about to be taken,
    // a penalty in play about to be taken, a card being shown over the booked player, the referee
    // near play with an assistant in view, an assistant's flag raised for offside.
    freeKick,
    penalty,
    card,
    officials,
    offsideFlag
};

// "sprint", "pass", "shot", "kick" (any kick), "tackle", "dive", "throw-in", "celebration",
// "dismay", "free-kick", "penalty", "card", "officials", "offside-flag".
std::optional<MomentKind> ParseMomentKind(std::string_view name);
const char* MomentNames();

// Where a close-up looks: the footballer's middle and the way he faces.
struct Focus {
    host::Vec3 centre;
    host::Vec3 facing;
    bool front = false;        // seen from in front of him rather than from his side
    bool matchCamera = false;  // the picture is the match camera's, not a close-up
};

// The footballer at the telling point of such a moment in the match's frame now, if any.
std::optional<Focus> FindMoment(MomentKind kind);
// The ball, for a close-up of no one in particular.
std::optional<Focus> BallFocus();

// Puts the camera a few metres from the focus, on the side the match camera looks from, turned
// a little towards the way he faces.
void CloseUp(const Focus& focus, host::render::CameraDraw& camera);

}  // namespace Touchline
