/*
 * Compares the bodies of two lists pair by pair and reports a pair only in the call where it comes
 * within reach.
 */
#include "match/PlayerContacts.h"

#include <algorithm>

namespace Entities {

const std::vector<std::pair<int, int>>& PlayerContacts::Meet(const std::vector<Body>& one,
                                                             const std::vector<Body>& other, float reach) {
    meetings_.clear();
    still_.clear();
    const float touch = reach * reach;
    const float apart = (reach + kParting) * (reach + kParting);
    for (std::size_t i = 0; i < one.size(); ++i) {
        for (std::size_t j = 0; j < other.size(); ++j) {
            const float d = host::SqrDistance(one[i].position.Flat(), other[j].position.Flat());
            // With a reach of 1.0, a new pair meets at 1.0 or less, but a touching one lasts up to
            // 1.3, so wavering around 1.0 starts no second meeting.
            if (d > apart) continue;
            const std::pair<const void*, const void*> pair{one[i].key, other[j].key};
            const bool wasTouching = std::find(touching_.begin(), touching_.end(), pair) != touching_.end();
            if (wasTouching) {
                still_.push_back(pair);
            } else if (d <= touch) {
                still_.push_back(pair);
                meetings_.emplace_back(static_cast<int>(i), static_cast<int>(j));
            }
        }
    }
    // Pairs not carried into still_ are forgotten here and can meet anew.
    touching_.swap(still_);
    return meetings_;
}

}  // namespace Entities
