// touchline_icon OUT.png [SIZE]: the program's icon (the picture "UI/AppIcon" of the resource
// descriptions) painted SIZE pixels square (default 256), for the desktop entry and the web page.

#include <charconv>
#include <cstdio>
#include <string_view>

#include "content/DataFile.h"
#include "content/ResourceData.h"
#include "host/resources/Resources.h"
#include "platform/art/Image.h"
#include "platform/art/Painter.h"

// Turns the command line into one PNG: the arguments are checked first, then the icon is looked up
// in the resource catalogue, painted and written. A bad command line exits with 2; a missing icon,
// a failed write or a DataError exits with 1, each with a message on stderr.
int main(int argc, char** argv) try {
    int size = 256;
    if (argc > 2) {
        const std::string_view text = argv[2];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // Zero marks a bad size for the usage check below: "64px" stops the parse before the end
        // of the text, and a failed parse would otherwise leave 256 standing.
        if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 4096) size = 0;
    }
    if (argc < 2 || argc > 3 || size == 0) {
        std::fprintf(stderr, "usage: touchline_icon OUT.png [SIZE from 16 to 4096]\n");
        return 2;
    }
    const auto icon = Content::LoadResourceCatalogue()->Resolve("UI/AppIcon", host::resources::Kind::picture);
    if (!icon) {
        std::fprintf(stderr, "touchline_icon: the resources describe no UI/AppIcon\n");
        return 1;
    }
    const platform::Image image = platform::Paint(*icon, host::resources::Kind::picture, size, size, {});
    if (!platform::WritePng(image, argv[1])) {
        std::fprintf(stderr, "touchline_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
} catch (const Content::DataError& e) {
    std::fprintf(stderr, "touchline_icon: %s\n", e.what());
    return 1;
}
