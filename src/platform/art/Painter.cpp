/*
 * Finds a description's pattern by name among the families' tables and hands sizing and painting
 * to that pattern's own functions, with a flat fill when no name matches.
 */
#include "platform/art/Painter.h"

#include <algorithm>
#include <array>

#include "platform/art/Canvas.h"
#include "platform/art/Patterns.h"

namespace platform {
namespace {

const paint::Pattern* Find(std::string_view name) {
    // Holds only spans, so the returned pointer aims into a family's table, not this local; on
    // duplicate names the earlier family wins.
    const std::array families = {paint::ClothPatterns(), paint::BadgePatterns(), paint::PitchPatterns(),
                                 paint::StadiumPatterns(), paint::InterfacePatterns()};
    for (const auto& family : families) {
        for (const paint::Pattern& p : family) {
            if (p.name == name) return &p;
        }
    }
    return nullptr;
}

}  // namespace

void PaintSize(const host::resources::Description& d, host::resources::Kind kind, int& width, int& height) {
    const paint::Pattern* pattern = Find(d.pattern);
    // An unknown pattern paints one flat colour, so 4 by 4 texels are enough.
    const paint::Size size = pattern ? pattern->size(d, kind) : paint::Size{4, 4};
    width = size.width;
    height = size.height;
}

Image Paint(const host::resources::Description& d, host::resources::Kind kind, int width, int height,
            const PaintFonts& fonts) {
    // Patterns divide by these, as the pitch does for metres per texel, so zero or negative
    // becomes 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (const paint::Pattern* pattern = Find(d.pattern)) return pattern->paint(d, kind, width, height, fonts);
    return Image(width, height, paint::ColourAt(d, 0, paint::kMagenta));
}

}  // namespace platform
