#include "host/physics/LayerMask.h"

#include <array>

namespace host {
namespace {

struct NamedLayer {
    std::string_view name;
    int layer;
};

constexpr std::array<NamedLayer, 6> kLayers{{
    {"Default", 0},
    {"Ground", 1},
    {"Players", 2},
    {"Ball", 3},
    {"Zones", 4},
    {"UI", 5},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& l : kLayers) {
        if (l.name == name) return l.layer;
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const auto& l : kLayers) {
        if (l.layer == layer) return l.name;
    }
    return {};
}

int LayerMask::GetMask(std::string_view name) {
    const int layer = NameToLayer(name);
    return layer < 0 ? kNothing : static_cast<int>(1u << static_cast<unsigned>(layer));
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) mask |= static_cast<unsigned>(GetMask(name));
    return static_cast<int>(mask);
}

bool LayerMask::Contains(int mask, int layer) {
    if (layer < 0 || layer >= kLayerCount) return false;
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

}  // namespace host
