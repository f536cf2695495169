#include "content/LayerData.h"

#include <algorithm>
#include <array>

#include "content/DataFile.h"
#include "host/physics/LayerMask.h"

namespace Content {
namespace {

// The layers the match's templates put their nodes on: without one of them no match could be
// built, so the file is refused at start, once, rather than by every match that tries.
constexpr const char* kSceneLayers[] = {"Default", "Ground", "Players", "Ball"};

}  // namespace

void LoadLayers(const std::string& file) { DefineLayers(DataFile::Load(file).Root()); }

void DefineLayers(const DataValue& root) {
    root.OnlyKeys({"layers"});
    const DataValue layers = root["layers"];
    if (!layers.IsObject()) layers.Fail("must map each layer's name to its number");
    std::array<std::string, host::LayerMask::kLayerCount> names;
    for (const std::string& name : layers.Keys()) {
        if (name.empty()) layers.Fail("a layer needs a name");
        const int number = layers[name].IntIn(0, host::LayerMask::kLayerCount - 1);
        auto& slot = names[static_cast<std::size_t>(number)];
        if (!slot.empty()) layers[name].Fail("layer " + std::to_string(number) + " is named \"" + slot + "\" already");
        slot = name;
    }
    for (const char* needed : kSceneLayers) {
        if (std::find(names.begin(), names.end(), needed) == names.end())
            layers.Fail(std::string("the scene needs a layer named \"") + needed + "\"");
    }
    host::LayerMask::Clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) host::LayerMask::Define(static_cast<int>(i), names[i]);
    }
}

}  // namespace Content
