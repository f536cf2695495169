// Paints every picture and texture the game can load, and the pitch, into PNG files with a
// contact sheet of them all, so that the art can be looked at without a screen:
//
//   touchline_paint OUT_DIR [PATH_PREFIX...]
//
// Each file is named after its path ('/' becomes '_'); the time each took to paint is printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/DataFile.h"
#include "content/MatchTemplates.h"
#include "content/ResourceData.h"
#include "platform/art/Painter.h"

namespace {

using host::resources::Description;
using host::resources::Kind;

// One image to paint. The kind is part of its identity, because a path may be listed both as a
// picture and as a texture, and each is then resolved, painted and saved apart.
struct Entry {
    std::string path;
    Kind kind;
};

// Every path a rule's shape stands for: each {set} takes each member, the same one where it recurs.
void Expand(const std::string& shape, std::size_t from, std::map<std::string, std::string>& bound,
            const nlohmann::json& sets, std::string done, std::vector<std::string>& out) {
    // Works left to right: done holds the finished text before from, and bound the member chosen
    // for each set so far. With a = [x, y] and b = [1, 2], the shape {a}/{b}/{a} gives x/1/x,
    // x/2/x, y/1/y and y/2/y.
    const std::size_t open = shape.find('{', from);
    if (open == std::string::npos) {
        out.push_back(done + shape.substr(from));
        return;
    }
    // Relies on every '{' having its '}'. In ab{c}d, open is 2 and close is 4, so the name is one
    // character long and "ab" moves into done.
    const std::size_t close = shape.find('}', open);
    const std::string name = shape.substr(open + 1, close - open - 1);
    done += shape.substr(from, open - from);
    // A set already bound further left is not looped over again, which keeps its recurrences equal
    // within one path.
    if (const auto it = bound.find(name); it != bound.end()) {
        Expand(shape, close + 1, bound, sets, done + it->second, out);
        return;
    }
    // An unknown set name throws here. A set is either an array of strings or an object, of which
    // only the keys count as members.
    const nlohmann::json& set = sets.at(name);
    std::vector<std::string> members;
    if (set.is_array()) {
        for (const auto& m : set) members.push_back(m.get<std::string>());
    } else {
        for (const auto& [m, colour] : set.items()) members.push_back(m);
    }
    for (const std::string& m : members) {
        bound[name] = m;
        Expand(shape, close + 1, bound, sets, done + m, out);
    }
    // Unbinds the set for the next pass of an outer loop. Were b left bound to 2 in {a}/{b}, the
    // turn of y would find it bound and give y/2 but not y/1.
    bound.erase(name);
}

std::vector<Entry> Entries() {
    std::ifstream in(Content::DataDirectory() / "resources.json");
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments make a syntax error throw and let the data hold comments. A file that
    // cannot be opened leaves the text empty, which also throws.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, true, true);
    std::vector<Entry> entries;
    std::set<std::pair<std::string, Kind>> seen;
    for (const auto& rule : root.at("rules")) {
        // Any kind other than "texture" is taken as a picture.
        const Kind kind = rule.at("kind") == "texture" ? Kind::texture : Kind::picture;
        std::vector<std::string> paths;
        std::map<std::string, std::string> bound;
        Expand(rule.at("path").get<std::string>(), 0, bound, root.at("sets"), "", paths);
        for (const std::string& p : paths) {
            // Rules may overlap, so a path is kept once for each kind. The set only tests for
            // repeats, while the vector keeps the order of the rules.
            if (seen.insert({p, kind}).second) entries.push_back({p, kind});
        }
    }
    return entries;
}

// The font paths are absolute, so the result depends on what the machine has installed there.
platform::PaintFonts Fonts() {
    const std::string roboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-";
    return {platform::Font::Load(roboto + "Regular.ttf"), platform::Font::Load(roboto + "Bold.ttf"),
            platform::Font::Load("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf")};
}

// The suffix keeps the two kinds of one path from overwriting each other: Pitch/Grass as a texture
// becomes Pitch_Grass.texture.png.
std::string FileName(const Entry& e) {
    std::string name = e.path;
    std::replace(name.begin(), name.end(), '/', '_');
    return name + (e.kind == Kind::texture ? ".texture.png" : ".png");
}

// A grid of thumbnails over a chequer (so that clear parts show), each with its path beneath.
platform::Image ContactSheet(const std::vector<std::pair<std::string, platform::Image>>& shown,
                             const platform::Font* font) {
    constexpr int kCell = 200, kThumb = 184, kLabel = 34, kColumns = 10;
    // Rounds up, so 23 images take (23 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(shown.size()) + kColumns - 1) / kColumns;
    platform::Image sheet(kCell * kColumns, (kCell + kLabel) * rows, {40, 40, 44, 255});
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [label, image] = shown[i];
        // Image 12 falls in column 2 of row 1, so with the margin of 8 its corner is at 2 * 200 +
        // 8 = 408 across and 234 + 8 = 242 down.
        const int cx = static_cast<int>(i % kColumns) * kCell + (kCell - kThumb) / 2;
        const int cy = static_cast<int>(i / kColumns) * (kCell + kLabel) + (kCell - kThumb) / 2;
        // The smaller ratio fits both sides and keeps the proportions: 368 x 92 gives min(0.5, 2)
        // and so 184 x 46. Images smaller than the thumbnail are enlarged.
        const float scale = std::min(static_cast<float>(kThumb) / static_cast<float>(image.width),
                                     static_cast<float>(kThumb) / static_cast<float>(image.height));
        // A very thin image would otherwise round away to nothing: 1000 x 4 scales to a height of
        // 0.7, which is raised to 1.
        const int w = std::max(1, static_cast<int>(static_cast<float>(image.width) * scale));
        const int h = std::max(1, static_cast<int>(static_cast<float>(image.height) * scale));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
                sheet.Set(
                    cx + x, cy + y,
                    dark ? host::resources::Colour{90, 90, 96, 255} : host::resources::Colour{150, 150, 156, 255});
                // Takes the source pixel under the centre of the thumbnail pixel, without
                // averaging. At a scale of 0.5, x = 0 reads column 1. The min keeps rounding from
                // stepping past the last column.
                const int sx = std::min(image.width - 1, static_cast<int>((static_cast<float>(x) + 0.5f) / scale));
                const int sy = std::min(image.height - 1, static_cast<int>((static_cast<float>(y) + 0.5f) / scale));
                const auto c = image.Get(sx, sy);
                sheet.Blend(cx + x, cy + y, c, 1.0f);
            }
        }
        if (font) {
            // Keeps the last 30 characters of a long path, since its end tells neighbours apart
            // better than a shared beginning.
            const std::string text = label.size() > 30 ? label.substr(label.size() - 30) : label;
            font->Draw(sheet, text, static_cast<float>(cx), static_cast<float>(cy + kThumb + 16), 14.0f,
                       {230, 230, 230, 255});
        }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: touchline_paint OUT_DIR [PATH_PREFIX...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::vector<std::string> prefixes(argv + 2, argv + argc);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Pitch" accepts Pitch/Grass. With no prefixes given, every path is wanted.
    const auto wanted = [&](const std::string& path) {
        if (prefixes.empty()) return true;
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&](const std::string& p) { return path.rfind(p, 0) == 0; });
    };

    const auto catalogue = Content::LoadResourceCatalogue();
    const platform::PaintFonts fonts = Fonts();
    std::vector<std::pair<Entry, std::shared_ptr<const Description>>> work;
    for (const Entry& e : Entries()) {
        if (wanted(e.path)) work.emplace_back(e, catalogue->Resolve(e.path, e.kind));
    }
    // The pitch is described from its own data, not through the catalogue, so it is added by hand
    // but still obeys the prefixes.
    if (wanted("Pitch/Grass"))
        work.emplace_back(Entry{"Pitch/Grass", Kind::texture}, Content::PitchTexture(Content::LoadPitch()));

    std::vector<std::pair<std::string, platform::Image>> shown;
    double total = 0.0;
    for (const auto& [entry, description] : work) {
        // The first missing description ends the run with status 1. Files written before it stay,
        // but no contact sheet is made.
        if (!description) {
            std::fprintf(stderr, "%s: no description\n", entry.path.c_str());
            return 1;
        }
        int width = 0, height = 0;
        platform::PaintSize(*description, entry.kind, width, height);
        // The clock covers only the painting, not the sizing before it or the PNG writing after
        // it.
        const auto start = std::chrono::steady_clock::now();
        platform::Image image = platform::Paint(*description, entry.kind, width, height, fonts);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        std::printf("%-40s %-12s %5d x %-5d %8.1f ms\n", entry.path.c_str(), description->pattern.c_str(), width,
                    height, ms);
        if (!platform::WritePng(image, (out / FileName(entry)).string())) {
            std::fprintf(stderr, "cannot write %s\n", (out / FileName(entry)).c_str());
            return 1;
        }
        // The image is moved away, so it must already have been written. All images stay in memory
        // until the contact sheet is drawn.
        shown.emplace_back(entry.path, std::move(image));
    }
    std::printf("%zu images painted in %.1f ms\n", shown.size(), total);
    platform::WritePng(ContactSheet(shown, fonts.regular.get()), (out / "contact.png").string());
    return 0;
}
