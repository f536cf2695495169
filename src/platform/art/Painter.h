#pragma once
// Every picture and texture the game draws is a description (a pattern, its colours, a caption,
// measures); the painter turns one into an image, once, for the renderer to upload and keep.

#include <memory>

#include "host/resources/Resources.h"
#include "platform/art/Image.h"
#include "platform/text/Font.h"

namespace platform {

// The fonts painted captions use.
struct PaintFonts {
    std::shared_ptr<const Font> regular;
    std::shared_ptr<const Font> bold;
    std::shared_ptr<const Font> display;
};

// The size in texels a description is best painted at.
void PaintSize(const host::resources::Description& d, host::resources::Kind kind, int& width, int& height);
// The picture or texture the description stands for. Unknown patterns paint a flat fill of the
// main colour (magenta when there is none), never nothing.
Image Paint(const host::resources::Description& d, host::resources::Kind kind, int width, int height, const PaintFonts& fonts);

}  // namespace platform
