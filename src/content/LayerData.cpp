#include "content/LayerData.h"

#include <array>

#include "content/DataFile.h"
#include "host/physics/LayerMask.h"

namespace Content {

void LoadLayers(const std::string& file) {
    const DataFile data = DataFile::Load(file);
    const DataValue root = data.Root();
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
    host::LayerMask::DefineAll(names);
}

}  // namespace Content
