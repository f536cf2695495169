#pragma once
// What the program draws with: the platform's renderer set up with the game's models and fonts,
// and pictures written as PNG files.

#include <string>

#include "platform/render/Renderer.h"

namespace Touchline {

// The models and fonts of data/screen.json, loaded (Content::DataError on a bad file; a font
// that is not installed is named in the error).
platform::RendererAssets LoadRendererAssets();

// Writes the image beside `path`, flushed to disk, and moves it into place, so that a failed write
// leaves nothing behind; false when it cannot be written, and then `why` says why (the disk is
// full, the folder cannot be written, ...). Only a regular file is replaced: a device, a pipe, a
// folder or a symbolic link at `path` is refused.
bool WritePngFile(const platform::Image& image, const std::string& path, std::string* why = nullptr);

// Why `path` cannot take a file (its folder is missing or not writable, or something other than a
// regular file is there), or empty.
std::string UnwritableReason(const std::string& path);

}  // namespace Touchline
