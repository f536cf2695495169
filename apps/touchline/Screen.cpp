#include "Screen.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "content/DataFile.h"
#include "content/ScreenData.h"
#include "host/text/Printable.h"

namespace Touchline {

platform::RendererAssets LoadRendererAssets() {
    const Content::ScreenAssets screen = Content::LoadScreenAssets();
    platform::RendererAssets assets;
    assets.models = screen.models;
    // A font that cannot be read is told in a line and its texts take another of the three.
    struct Wanted {
        const std::string& path;
        const char* role;
        std::shared_ptr<const platform::Font>& font;
    };
    Wanted wanted[] = {{screen.regularFont, "regular", assets.fonts.regular},
                       {screen.boldFont, "bold", assets.fonts.bold},
                       {screen.displayFont, "display", assets.fonts.display}};
    std::vector<std::string> refused;
    for (Wanted& w : wanted) {
        std::string why;
        w.font = platform::Font::Load(w.path, &why);
        if (!w.font) refused.push_back(host::text::Printable(w.path) + ": " + why);
    }
    const Wanted* fallback = nullptr;
    for (const Wanted& w : wanted) {
        if (w.font && !fallback) fallback = &w;
    }
    if (!fallback) {
        throw Content::DataError("screen.json", "fonts", "no font can be read (" + refused.front() + ")");
    }
    for (std::size_t i = 0, r = 0; i < std::size(wanted); ++i) {
        if (wanted[i].font) continue;
        std::cerr << "touchline: screen.json: fonts." << wanted[i].role << ": " << refused[r++]
                  << "; its texts use the " << fallback->role << " font instead\n";
        wanted[i].font = fallback->font;
    }
    return assets;
}

std::string UnwritableReason(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return "no file is named";
    const fs::path file(path);
    std::error_code ec;
    if (fs::is_directory(file, ec)) return path + " is a folder";
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "there is no folder " + folder.string();
    if (::access(folder.c_str(), W_OK) != 0) return "the folder " + folder.string() + " cannot be written";
    return {};
}

bool WritePngFile(const platform::Image& image, const std::string& path) {
    namespace fs = std::filesystem;
    const std::string temporary = path + ".writing";
    if (!platform::WritePng(image, temporary)) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Touchline
