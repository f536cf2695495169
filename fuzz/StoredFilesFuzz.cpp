// libFuzzer target: the readers of the files the game keeps in Saves/ beside the settings file,
// on arbitrary bytes: the preferences store (a JSON object of whole numbers) and the
// achievements list (an identifier and a progress a line). The first byte picks the reader.
// Each must read what it can and drop the rest; nothing may escape or crash.
// Seeds: fuzz/corpus/stored.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/services/Achievements.h"
#include "host/storage/PreferencesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        std::string problem;
        (void)host::storage::PreferencesStore::Parse(text, problem);
    } else {
        (void)host::services::AchievementsService::Parse(text);
    }
    return 0;
}
