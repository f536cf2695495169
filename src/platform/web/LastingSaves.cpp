#include "platform/web/LastingSaves.h"

#include <emscripten.h>

#include <filesystem>
#include <string>

#include "host/storage/Files.h"

// One copy at a time: a write that comes while one is under way asks for another after it, so
// that the last state always reaches the store.
EM_JS(void, touchline_saves_copy_out, (), {
    if (!Module.copySavesOut) {
        Module.copySavesOut = function() {
            if (Module.savesCopying) {
                Module.savesAgain = true;
                return;
            }
            Module.savesCopying = true;
            FS.syncfs(
                false, function(error) {
                    Module.savesCopying = false;
                    if (error) console.warn("touchline: Saves/ could not be stored in the browser: " + error);
                    if (Module.savesAgain) {
                        Module.savesAgain = false;
                        Module.copySavesOut();
                    }
                });
        };
    }
    Module.copySavesOut();
});

EM_JS(int, touchline_saves_pending, (), { return (Module.savesCopying ? 1 : 0) + (Module.savesAgain ? 1 : 0); });

namespace platform::web {
namespace {

bool UnderSaves(const std::filesystem::path& target) {
    const std::string absolute = std::filesystem::absolute(target).lexically_normal().string();
    return absolute.rfind("/Saves/", 0) == 0;
}

}  // namespace

void WriteSavesThrough() {
    host::storage::SetReplacedListener([](const std::filesystem::path& target) {
        if (UnderSaves(target)) touchline_saves_copy_out();
    });
}

int SavesPending() { return touchline_saves_pending(); }

}  // namespace platform::web
