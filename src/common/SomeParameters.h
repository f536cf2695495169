/*
 * Holds a tuning value for each difficulty and picks one by switch.
 */
#pragma once

#include "common/Enums.h"

namespace Managers {

// One value per difficulty.
struct SomeParameters {
    // Declared easy, hard, normal, unlike the enumeration: a positional initialiser must follow
    // this order.
    float easy = 0.0f;
    float hard = 0.0f;
    float normal = 0.0f;

    float For(Others::Enums::Difficulty difficulty) const {
        switch (difficulty) {
            case Others::Enums::Difficulty::easy:
                return easy;
            case Others::Enums::Difficulty::hard:
                return hard;
            case Others::Enums::Difficulty::normal:
                break;
        }
        // Also the answer for a value outside the enumeration.
        return normal;
    }
};

}  // namespace Managers
