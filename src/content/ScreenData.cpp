/*
 * Reads the list of model files and the three font paths, and refuses the data at the first model
 * that is not an existing regular file.
 */
#include "content/ScreenData.h"

#include <filesystem>

#include "content/DataFile.h"

namespace Content {

ScreenAssets LoadScreenAssets(const std::string& file) {
    const DataFile data = DataFile::Load(file);
    const DataValue root = data.Root();
    root.OnlyKeys({"models", "fonts"});
    ScreenAssets assets;
    const DataValue models = root["models"];
    for (std::size_t i = 0; i < models.Size(); ++i) {
        const DataValue entry = models.At(i);
        const std::filesystem::path path = DataDirectory() / entry.String();
        // Checked at load so that the error names the entry and the full path; a directory fails
        // as well as a missing file.
        if (!std::filesystem::is_regular_file(path)) entry.Fail("no model file at " + path.string());
        assets.models.push_back(path.string());
    }
    const DataValue fonts = root["fonts"];
    fonts.OnlyKeys({"regular", "bold", "display"});
    assets.regularFont = fonts["regular"].String();
    assets.boldFont = fonts["bold"].String();
    assets.displayFont = fonts["display"].String();
    return assets;
}

}  // namespace Content
