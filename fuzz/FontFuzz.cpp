// libFuzzer target: fonts on arbitrary bytes. A font must be refused with a reason or, once
// accepted, measure and draw any text without reading outside its file, recursing without end or
// taking a hang's time.
// Seeds: fuzz/corpus/font (small fonts the seeds generator cuts from the game's fonts: see
// fuzz/MakeFontSeeds.md). Dictionary: fuzz/font.dict (table tags).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/art/Image.h"
#include "platform/text/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto font = platform::Font::FromBytes(std::vector<unsigned char>(data, data + size), &why);
    if (!font) return 0;
    std::string text = "AVAWAY To 0123 \xc3\xa9\xe2\x80\x93";
    for (int c = 32; c < 127; c += 7) text += static_cast<char>(c);
    (void)font->Width(text, 24.0f);
    (void)font->LineHeight(24.0f);
    platform::Image image(64, 32, {0, 0, 0, 0});
    font->Draw(image, text, 2.0f, 24.0f, 20.0f, {255, 255, 255, 255});
    return 0;
}
