// libFuzzer target: the authored-data readers on arbitrary text. The first byte picks the reader;
// the rest is the file. Every reader must either accept the text or refuse it with a DataError
// naming the place and the reason; nothing else may escape and nothing may crash.
// Seeds: the files under data/ with their reader's byte in front (fuzz/corpus/data).

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/AnimatorControllerData.h"
#include "content/DataFile.h"
#include "content/FormationData.h"
#include "content/LeagueData.h"
#include "content/MatchTemplates.h"
#include "content/SoundData.h"
#include "content/TuningData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const Content::DataFile file = Content::DataFile::FromText("fuzz.json", text);
        switch (data[0] % 7) {
            case 0:
                (void)Content::ReadTuning(file.Root());
                break;
            case 1:
                (void)Content::ReadFormation(file.Root(), {});
                break;
            case 2:
                (void)Content::ReadPitch(file.Root());
                break;
            case 3:
                (void)Content::ReadLeague(file.Root());
                break;
            case 4:
                (void)Content::ReadAnimatorController(file);
                break;
            case 5: {
                // The sound recipes are read, not played: a clip may be a minute long.
                const Content::DataValue clips = file.Root()["clips"];
                for (const std::string& name : clips.Keys()) (void)Content::ReadClipRecipe(clips[name]);
                break;
            }
            default: {
                // The general accessors, as a reader written later would use them.
                const Content::DataValue root = file.Root();
                if (root.IsObject()) {
                    for (const std::string& key : root.Keys()) (void)root[key].Json();
                }
                break;
            }
        }
    } catch (const Content::DataError&) {
    }
    return 0;
}
