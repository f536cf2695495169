#include "platform/art/Painter.h"

namespace platform {

// Flat fills until the patterns are painted.
void PaintSize(const host::resources::Description&, host::resources::Kind, int& width, int& height) {
    width = 4;
    height = 4;
}

Image Paint(const host::resources::Description& d, host::resources::Kind, int width, int height, const PaintFonts&) {
    return Image(width, height, d.colours.empty() ? host::resources::Colour{255, 0, 255, 255} : d.colours.front());
}

}  // namespace platform
