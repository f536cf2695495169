#pragma once
// The interface's pictures and the fonts' distance fields packed into one texture, so that a
// whole screen of panels, buttons and text is drawn with a draw or two. Each picture is painted
// and packed the first time it is asked for and kept; one too large for the atlas (a full-screen
// background), or one that arrives when the atlas is full, gets a texture of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/resources/Resources.h"
#include "platform/art/Image.h"
#include "platform/art/Painter.h"

namespace platform::render {

class TextureStore;

class UiAtlas {
public:
    // Where a picture lies: its texture and its corners there.
    struct Region {
        unsigned texture = 0;
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        int width = 0, height = 0;  // its painted size in texels
    };
    // A font's distance atlas within the texture: texel (x, y) of the font's own atlas is at
    // (x + left, y + top) here.
    struct FontPlace {
        unsigned texture = 0;
        float left = 0.0f, top = 0.0f;
        bool present = false;
    };

    static constexpr int kSize = 2048;
    // Larger pictures are kept apart: they would crowd out the rest.
    static constexpr int kLargest = 1024;

    // Needs the GL context current. The fonts' atlases are packed at once.
    explicit UiAtlas(const PaintFonts& fonts);
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // The picture's place, painted the first time.
    const Region& Of(const host::resources::Description& d, TextureStore& textures);
    const FontPlace& Font(int which) const { return fonts_[which]; }  // 0 regular, 1 bold, 2 display
    // A patch of white, for flat colour.
    const Region& White() const { return white_; }
    unsigned Texture() const { return texture_; }
    float Texel() const { return 1.0f / static_cast<float>(kSize); }
    // Rebuilds the smaller copies after pictures were added this frame; true if there were any.
    bool Finish();
    // Pictures painted into the atlas so far.
    int Packed() const { return packed_; }

private:
    struct Seen {
        std::string path;
        std::string pattern;
        Region region;
    };

    bool Reserve(int width, int height, int& x, int& y);
    bool Put(const Image& image, Region& region);
    void PlaceFont(const std::shared_ptr<const platform::Font>& font, int which);

    PaintFonts paintFonts_;  // for pictures with a caption
    unsigned texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = false;
    int packed_ = 0;
    FontPlace fonts_[3];
    Region white_;
    std::unordered_map<const void*, Seen> byAddress_;
    std::unordered_map<std::string, Region> byContent_;
};

}  // namespace platform::render
