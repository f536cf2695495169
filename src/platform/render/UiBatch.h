#pragma once
// The user interface drawn over the scene: every widget of the draw list a quad (pictures) or a
// run of glyph quads (texts from the fonts' distance-field atlases), gathered into one vertex
// buffer and drawn in order, one draw for each change of texture.

#include <cstdint>
#include <memory>
#include <vector>

#include "host/render/DrawList.h"
#include "host/ui/Canvas.h"
#include "platform/art/Painter.h"
#include "platform/render/Shader.h"

namespace platform::render {

class TextureStore;

class UiBatch {
public:
    explicit UiBatch(const PaintFonts& fonts);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Draws the list's widgets over the picture; returns the draw calls made.
    int Draw(const host::render::DrawList& list, const host::ui::CanvasMapping& mapping, int width, int height,
             TextureStore& textures);

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t colour[4];
        float mode;  // 0 a picture, 1 text, 2 text with a shade under it
    };
    struct Run {
        unsigned texture;
        int firstQuad;
        int quads;
    };
    struct FontTexture {
        std::shared_ptr<const Font> font;
        unsigned texture = 0;
    };

    void Quad(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              host::resources::Colour colour, float mode);
    void Picture(const host::render::WidgetDraw& w, const host::ui::CanvasMapping& mapping, TextureStore& textures);
    void Text(const host::render::WidgetDraw& w, const host::ui::CanvasMapping& mapping);
    void Outline(const host::ui::Rect& screen, float thickness, host::resources::Colour colour);
    static FontTexture UploadAtlas(std::shared_ptr<const Font> font);

    Shader shader_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t capacity_ = 0;  // vertices the buffer holds
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    FontTexture regular_;
    FontTexture bold_;
    unsigned white_ = 0;
};

}  // namespace platform::render
