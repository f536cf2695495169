#pragma once
// What drawing the game needs beyond its scene, from data/screen.json: the model files (paths in
// the data directory) and the fonts (files in the data directory, or installed font files in the
// system's font folders, /usr/share/fonts and /usr/local/share/fonts).

#include <string>
#include <vector>

namespace Content {

class DataValue;

struct ScreenAssets {
    std::vector<std::string> models;
    std::string regularFont;
    std::string boldFont;
    std::string displayFont;
};

// DataError on a bad file or a model that is not there.
ScreenAssets LoadScreenAssets(const std::string& file = "screen.json");
ScreenAssets ReadScreenAssets(const DataValue& root);

}  // namespace Content
