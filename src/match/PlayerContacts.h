#pragma once
// Where two opponents' bodies meet. Players are steered, not pushed by the physics world, so their
// bodies pass through each other; this room looks at them once a frame and tells each meeting
// once, as it begins: a pair that touches stays one meeting until the two have stepped apart.

#include <utility>
#include <vector>

#include "host/Math.h"

namespace Entities {

class PlayerContacts {
public:
    // A body on the pitch: who (any key that tells the players apart) and where.
    struct Body {
        const void* key = nullptr;
        host::Vec3 position;
    };
    // Two bodies touch within `reach` of each other (their centres, along the ground) and have
    // parted once they are this much farther apart.
    static constexpr float kParting = 0.3f;

    // The meetings that begin now between a body of `one` and a body of `other`, as indices into
    // the two lists; good until the next call.
    const std::vector<std::pair<int, int>>& Meet(const std::vector<Body>& one, const std::vector<Body>& other,
                                                 float reach);
    // Nobody touches anybody: after a stoppage every meeting is new.
    void Clear() { touching_.clear(); }

private:
    std::vector<std::pair<const void*, const void*>> touching_;
    std::vector<std::pair<const void*, const void*>> still_;
    std::vector<std::pair<int, int>> meetings_;
};

}  // namespace Entities
