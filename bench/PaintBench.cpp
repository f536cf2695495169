// Painting what a match draws before its first frame: the pitch alone, then every texture of the
// match (the pitch, both teams' kits, boots, skins, the ground's materials) and the match's
// interface pictures.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/MatchTemplates.h"
#include "content/ResourceData.h"
#include "platform/art/Painter.h"

namespace {

using host::resources::Description;
using host::resources::Kind;

// The paths are absolute, so the benchmarks depend on these font files being installed in exactly
// these places.
platform::PaintFonts Fonts() {
    const std::string roboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-";
    return {platform::Font::Load(roboto + "Regular.ttf"), platform::Font::Load(roboto + "Bold.ttf"),
            platform::Font::Load("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf")};
}

// Both benchmarks run through here. The fonts are loaded and the descriptions resolved before the
// loop, so the measured time is that of sizing and painting; each iteration paints the whole list
// again.
void PaintAll(benchmark::State& state, const std::vector<std::pair<std::shared_ptr<const Description>, Kind>>& work) {
    const platform::PaintFonts fonts = Fonts();
    long texels = 0;
    for (auto _ : state) {
        for (const auto& [d, kind] : work) {
            int width = 0, height = 0;
            platform::PaintSize(*d, kind, width, height);
            const platform::Image image = platform::Paint(*d, kind, width, height, fonts);
            // Nothing else reads the pixels, so this keeps the optimiser from dropping the
            // painting.
            benchmark::DoNotOptimize(image.pixels.data());
            // Widening the width first makes the product a long rather than an int.
            texels += static_cast<long>(width) * height;
        }
    }
    state.counters["images"] = static_cast<double>(work.size());
    // The sum runs over all iterations and is divided by their number: one 1024 by 1024 image
    // painted in 3 iterations adds up to 3,145,728 and is reported as 1,048,576.
    state.counters["texels"] = benchmark::Counter(static_cast<double>(texels), benchmark::Counter::kAvgIterations);
}

void BM_PaintPitch(benchmark::State& state) {
    PaintAll(state, {{Content::PitchTexture(Content::LoadPitch()), Kind::texture}});
}
BENCHMARK(BM_PaintPitch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaintMatch(benchmark::State& state) {
    const auto catalogue = Content::LoadResourceCatalogue();
    std::vector<std::pair<std::shared_ptr<const Description>, Kind>> work{
        {Content::PitchTexture(Content::LoadPitch()), Kind::texture}};
    // The same kind goes to the lookup and into the list, so an entry is painted as the kind it
    // was resolved for.
    const auto add = [&](const std::string& path, Kind kind) {
        work.emplace_back(catalogue->Resolve(path, kind), kind);
    };
    // Two teams by four parts give 8 textures, with paths such as Kits/RedTeam/Home/Field/Kit.
    for (const char* team : {"Kits/RedTeam/Home", "Kits/BlueTeam/Away"}) {
        for (const char* part : {"/Field/Kit", "/Field/Socks", "/Keeper/Kit", "/Keeper/Socks"})
            add(std::string(team) + part, Kind::texture);
    }
    for (const char* path : {"Boots/red", "Boots/blue", "Skins/dark", "Skins/light", "Skins/white", "Materials/Crowd",
                             "Materials/AdBoards", "Materials/Net", "Materials/Ball", "Materials/Flag"}) {
        add(path, Kind::texture);
    }
    for (const char* path : {"UI/Bar", "UI/Button", "UI/Panel", "UI/Card", "UI/EnergyBar", "UI/Checkmark", "UI/Blocker",
                             "UI/Joystick", "Logos/RedTeam", "Logos/BlueTeam", "Positions/GK", "Positions/ST"}) {
        add(path, Kind::picture);
    }
    // The list now holds 31 entries: the pitch, 8 kit parts, 10 other textures and 12 pictures.
    PaintAll(state, work);
}
BENCHMARK(BM_PaintMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
