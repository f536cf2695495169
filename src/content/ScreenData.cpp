/*
 * Reads the list of model files and the three fonts into paths ready to open. LoadScreenAssets
 * only loads the file and hands its root to ReadScreenAssets, which checks that each model exists
 * and sends each font through FontPath; the first bad entry ends the reading.
 */
#include "content/ScreenData.h"

#include <filesystem>

#include "content/DataFile.h"

namespace Content {
namespace {

// Where installed fonts live; a font may also lie in the data folder.
constexpr const char* kSystemFontFolders[] = {"/usr/share/fonts/", "/usr/local/share/fonts/"};

std::string FontPath(const DataValue& entry) {
    std::string text = entry.String();
    const std::filesystem::path path(text);
    if (!path.is_absolute()) return (DataDirectory() / entry.RelativePath()).string();
    // This has to come before the folder test below, which compares text only:
    // "/usr/share/fonts/../x.ttf" would pass that test and still lie outside the folder.
    for (const auto& part : path) {
        if (part == "..") entry.Fail("\"" + text + "\" leaves the font folders: name a font file inside one");
    }
    for (const char* folder : kSystemFontFolders) {
        // The folder names end in a slash, so "/usr/share/fonts2/a.ttf" does not match.
        if (text.rfind(folder, 0) == 0) return text;
    }
    entry.Fail("\"" + text + "\" is neither in the data folder nor in a system font folder (" +
               std::string(kSystemFontFolders[0]) + ", " + kSystemFontFolders[1] + ")");
}

}  // namespace

ScreenAssets LoadScreenAssets(const std::string& file) { return ReadScreenAssets(DataFile::Load(file).Root()); }

ScreenAssets ReadScreenAssets(const DataValue& root) {
    root.OnlyKeys({"models", "fonts"});
    ScreenAssets assets;
    const DataValue models = root["models"];
    const std::vector<std::string> names = models.FileList();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The entry with the same index as the name is kept so that a missing file is reported at
        // its own place in the list.
        const DataValue entry = models.At(i);
        const std::filesystem::path path = DataDirectory() / names[i];
        if (!std::filesystem::is_regular_file(path)) entry.Fail("no model file at " + path.string());
        assets.models.push_back(path.string());
    }
    const DataValue fonts = root["fonts"];
    fonts.OnlyKeys({"regular", "bold", "display"});
    assets.regularFont = FontPath(fonts["regular"]);
    assets.boldFont = FontPath(fonts["bold"]);
    assets.displayFont = FontPath(fonts["display"]);
    return assets;
}

}  // namespace Content
