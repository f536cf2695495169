#pragma once
// The collision layers by name, and masks built from them. A node's layer is a number from 0 to
// 31; a query's layer mask has bit n set for layer n. The names are the game's: it defines them
// from its data before it builds anything that uses them.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    // Names a layer (replacing its old name). std::invalid_argument for a layer out of range, an
    // empty name or a name another layer has.
    static void Define(int layer, std::string name);
    // Forgets every name.
    static void Clear();
    // All names at once, each layer's (empty for none): std::invalid_argument for a name two
    // layers have. The same names again change nothing.
    static void DefineAll(const std::array<std::string, kLayerCount>& names);

    // The layer with this name, or -1 when there is none.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for a layer without one.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::string_view name);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Whether `mask` includes `layer`.
    static bool Contains(int mask, int layer);
};

}  // namespace host
