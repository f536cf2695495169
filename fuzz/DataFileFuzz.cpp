// libFuzzer target: the authored-data readers on arbitrary text. The first byte picks the reader;
// the rest is the file. Every reader must either accept the text or refuse it with a DataError
// naming the place and the reason; nothing else may escape and nothing may crash.
// Seeds: the files under data/ with their reader's byte in front (fuzz/corpus/data, made by
// fuzz/seeds.py). Readers 7 to 12 are input, layers, resources, screen, services and player.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/AnimatorControllerData.h"
#include "content/DataFile.h"
#include "content/FormationData.h"
#include "content/InputData.h"
#include "content/LayerData.h"
#include "content/LeagueData.h"
#include "content/MatchTemplates.h"
#include "content/ResourceData.h"
#include "content/ScreenData.h"
#include "content/ServiceData.h"
#include "content/SoundData.h"
#include "content/TuningData.h"
#include "host/resources/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const Content::DataFile file = Content::DataFile::FromText("fuzz.json", text);
        switch (data[0] % 13) {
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
            case 7:
                (void)Content::ReadInputMap(file.Root());
                break;
            case 8:
                Content::DefineLayers(file.Root());
                break;
            case 9:
                (void)Content::ReadResourceCatalogue(file.Root());
                break;
            case 10:
                (void)Content::ReadScreenAssets(file.Root());
                break;
            case 11:
                (void)Content::ReadServiceSettings(file.Root());
                break;
            case 12:
                // Its animator and model are the data folder's files, named by the text.
                try {
                    (void)Content::ReadPlayer(file.Root());
                } catch (const host::resources::ModelError&) {
                }
                break;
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
