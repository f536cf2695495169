#pragma once
// What the program draws with: the platform's renderer set up with the game's models and fonts,
// and pictures written as PNG files.

#include <string>

#include "platform/render/Renderer.h"

namespace Touchline {

// The models and fonts of data/screen.json, loaded (Content::DataError on a bad file; a font
// that is not installed is named in the error).
platform::RendererAssets LoadRendererAssets();

// Writes the image beside `path` and moves it into place, so that a failed write leaves nothing
// behind; false when it cannot be written.
bool WritePngFile(const platform::Image& image, const std::string& path);

// Why `path` cannot take a file (its folder is missing or not writable), or empty.
std::string UnwritableReason(const std::string& path);

}  // namespace Touchline
