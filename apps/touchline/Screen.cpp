#include "Screen.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "content/DataFile.h"
#include "content/ScreenData.h"

namespace Touchline {

platform::RendererAssets LoadRendererAssets() {
    const Content::ScreenAssets screen = Content::LoadScreenAssets();
    platform::RendererAssets assets;
    assets.models = screen.models;
    const auto font = [](const std::string& path, const char* role) {
        auto loaded = platform::Font::Load(path);
        if (!loaded)
            throw Content::DataError("screen.json", std::string("fonts.") + role, "no font can be read at " + path);
        return loaded;
    };
    assets.fonts.regular = font(screen.regularFont, "regular");
    assets.fonts.bold = font(screen.boldFont, "bold");
    assets.fonts.display = font(screen.displayFont, "display");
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
