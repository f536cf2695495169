/*
 * Keeps one process-wide table of layer names behind a mutex and turns names into layer numbers
 * and bit masks. Define and DefineAll reject duplicates before they write, so a rejected call
 * leaves the table as it was. GetMask builds on NameToLayer, while Contains needs only the mask
 * and takes no lock.
 */
#include "host/physics/LayerMask.h"

#include <array>
#include <mutex>
#include <stdexcept>

namespace host {
namespace {

// Defined and read on several threads at once (games side by side, each loading the same names).
std::mutex guard;
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names;
    return names;
}

}  // namespace

void LayerMask::DefineAll(const std::array<std::string, kLayerCount>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        for (std::size_t j = 0; j < i; ++j) {
            if (!name.empty() && names[j] == name)
                throw std::invalid_argument("layer name \"" + name + "\" is already layer " + std::to_string(j));
        }
    }
    const std::lock_guard lock(guard);
    // Skipping an equal assignment leaves the stored strings untouched, so views from LayerToName
    // stay valid.
    if (Names() != names) Names() = names;
}

void LayerMask::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount)
        throw std::invalid_argument("layer " + std::to_string(layer) + " is not 0 to 31");
    if (name.empty()) throw std::invalid_argument("layer " + std::to_string(layer) + " needs a name");
    // Looked up before the lock is taken, because NameToLayer locks the same mutex, which is not
    // recursive. Giving a layer its present name again is allowed.
    const int other = NameToLayer(name);
    if (other >= 0 && other != layer) {
        throw std::invalid_argument("layer name \"" + name + "\" is already layer " + std::to_string(other));
    }
    const std::lock_guard lock(guard);
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::Clear() {
    const std::lock_guard lock(guard);
    for (std::string& name : Names()) name.clear();
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const std::lock_guard lock(guard);
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    const std::lock_guard lock(guard);
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::string_view name) {
    const int layer = NameToLayer(name);
    // The shift is unsigned because layer 31 uses the sign bit: its mask is a negative int, yet
    // still a single bit.
    return layer < 0 ? kNothing : static_cast<int>(1u << static_cast<unsigned>(layer));
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) mask |= static_cast<unsigned>(GetMask(name));
    return static_cast<int>(mask);
}

bool LayerMask::Contains(int mask, int layer) {
    if (layer < 0 || layer >= kLayerCount) return false;
    // Shifting as unsigned brings in zeros from the left, and kEverything, with every bit set,
    // contains each layer from 0 to 31.
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

}  // namespace host
