#pragma once
// Every picture and texture the game draws is a description (a pattern, its colours, a caption,
// measures); the painter turns one into an image, once, for the renderer to upload and keep.
// Textures come out as meshes sample them: the image's top row is v = 0.

#include <memory>

#include "host/resources/Resources.h"
#include "platform/art/Image.h"
#include "platform/text/Font.h"

namespace platform {

// The fonts painted captions use. A missing one paints no caption.
struct PaintFonts {
    std::shared_ptr<const Font> regular;  // Roboto Condensed Regular
    std::shared_ptr<const Font> bold;     // Roboto Condensed Bold
    std::shared_ptr<const Font> display;  // Bebas Neue (scoreboard style)
};

// The size in texels a description is best painted at (by pattern; power-of-two sizes for
// textures that tile or are mip-mapped).
void PaintSize(const host::resources::Description& d, host::resources::Kind kind, int& width, int& height);
// The picture or texture the description stands for. Unknown patterns paint a flat fill of the
// main colour (magenta when there is none), never nothing.
Image Paint(const host::resources::Description& d, host::resources::Kind kind, int width, int height,
            const PaintFonts& fonts);

}  // namespace platform
