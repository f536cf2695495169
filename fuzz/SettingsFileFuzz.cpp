// libFuzzer target: the settings file reader and the object-stream codec on arbitrary bytes.
// Seeds: any file written by `touchline settings set`.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "game/SettingsFile.h"
#include "host/storage/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    (void)Managers::SettingsFile::Decode(bytes);
    try {
        const auto graph = host::storage::nrbf::Decode(bytes);
        // Whatever decodes must encode again, or be refused as a graph that cannot be written.
        (void)host::storage::nrbf::Encode(graph);
    } catch (const host::storage::nrbf::FormatError&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
