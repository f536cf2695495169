#pragma once

namespace Others {

// A pair of float bounds. A draw from a Range includes both ends.
struct Range {
    float min = 0.0f;
    float max = 0.0f;

    bool operator==(const Range&) const = default;
};

}  // namespace Others
