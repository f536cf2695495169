// libFuzzer target: the glTF model reader on arbitrary bytes, binary (.glb) or text (.gltf). It
// must read the model or refuse it with a ModelError naming the reason; nothing else may escape,
// and nothing may crash, run out of memory or read a file (a model from memory has no folder).
// Seeds: fuzz/corpus/model (small models the fuzzer's seeds generator writes, and the shipped
// ones' first bytes). Dictionary: fuzz/model.dict.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/resources/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    try {
        (void)host::resources::ReadModel("fuzz.gltf", bytes, "");
    } catch (const host::resources::ModelError&) {
    }
    return 0;
}
