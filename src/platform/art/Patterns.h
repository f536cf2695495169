#pragma once
// The patterns the painter knows, by family. Each paints a description at any size it is asked;
// its usual size is where it reads best. Textures are painted the way meshes sample them: the
// image's top row is v = 0.

#include <span>
#include <string_view>

#include "host/resources/Resources.h"
#include "platform/art/Image.h"
#include "platform/art/Painter.h"

namespace platform::paint {

struct Size {
    int width = 0;
    int height = 0;
};

struct Pattern {
    std::string_view name;
    Size (*size)(const host::resources::Description& d, host::resources::Kind kind);
    Image (*paint)(const host::resources::Description& d, host::resources::Kind kind, int width, int height,
                   const PaintFonts& fonts);
};

// Shirts, shorts and socks of the players, boots and skin: "solid", "stripes", "hoops".
std::span<const Pattern> ClothPatterns();
// Pictures of the team screens: "crest", "shirt", "shirtStripes", "badge", "formation".
std::span<const Pattern> BadgePatterns();
// The grass and its markings: "pitch".
std::span<const Pattern> PitchPatterns();
// The ground's materials: "crowd", "boards", "net", "ball", "flag".
std::span<const Pattern> StadiumPatterns();
// Panels and controls of the interface: "background", "panel", "button", "tick", "ring", "bar",
// "focus" (the keyboard focus ring), "veil" (over what cannot be used).
std::span<const Pattern> InterfacePatterns();

}  // namespace platform::paint
