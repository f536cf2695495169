// libFuzzer target: the panel builder on arbitrary interface files. It must build the file's
// nodes or refuse it with a DataError naming the place and the reason, within its bound on nodes
// and text; nothing else may escape and nothing may crash.
// Seeds: fuzz/corpus/panel (the shipped interface files and small hand-written ones).
// Dictionary: fuzz/panel.dict.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/DataFile.h"
#include "content/PanelData.h"
#include "host/Scene.h"
#include "host/ui/ActionRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::ui::ActionRegistry actions;
    actions.Register("Act", [] {});
    actions.RegisterText("Text", [](const std::string&) {});
    actions.RegisterNumber("Number", [](int) {});
    actions.RegisterControl("Control", [](host::Node&) {});
    host::Scene scene;
    host::Node& canvas = scene.CreateNode("Canvas");
    try {
        const Content::DataFile file = Content::DataFile::FromText("fuzz.json", text);
        Content::PanelBuilder builder(actions, {{"Marker", [](host::Node&) {}}});
        (void)builder.Build(file.Root(), canvas);
    } catch (const Content::DataError&) {
    }
    return 0;
}
