#pragma once
// The user interface drawn over the scene. Every widget of the draw list becomes quads in one
// vertex buffer, drawn in order with one draw for each change of texture; the pictures and the
// fonts share one atlas (UiAtlas), so a screen is a draw or two.
//
// How widgets are drawn:
// - A picture whose description has a "slice" (canvas pixels) is drawn in nine parts: its corners
//   keep their size, its edges stretch one way and its centre both, so rounded corners stay round
//   on a wide button. "width" and "height" give the picture's size in the same pixels.
// - `fill` draws that share of a picture from its left (an energy bar).
// - A control's look: hovered lighter; pressed darker and pressed in (moved down a little, its
//   caption with it); disabled grey, its text dimmed; a toggle that is on carries the "UI/Selected"
//   picture over its own; the control with the keyboard's focus has the "UI/Focus" ring round it.
// - Text is drawn from the fonts' distance fields at the size the canvas is scaled to, on whole
//   pixels, aligned in its rectangle as its style says, in its style's weight (regular, bold, or
//   the display face), and made smaller when a line would not fit the rectangle's width.

#include <cstdint>
#include <memory>
#include <vector>

#include "host/render/DrawList.h"
#include "host/ui/Canvas.h"
#include "platform/art/Painter.h"
#include "platform/render/Shader.h"
#include "platform/render/UiAtlas.h"

namespace platform::render {

class TextureStore;

class UiBatch {
public:
    // Pictures the batch draws of its own accord, by their paths in the resource catalogue.
    static constexpr const char* kFocusPicture = "UI/Focus";
    static constexpr const char* kSelectedPicture = "UI/Selected";

    explicit UiBatch(const PaintFonts& fonts);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Draws the list's widgets over the picture; returns the draw calls made.
    int Draw(const host::render::DrawList& list, const host::ui::CanvasMapping& mapping, int width, int height,
             TextureStore& textures);
    const UiAtlas& Atlas() const { return atlas_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t colour[4];
        float mode;  // 0 a picture, 1 text, 2 text with a shade under it, 3 a picture lightened, 4 greyed
    };
    struct Run {
        unsigned texture;
        int firstQuad;
        int quads;
    };
    // A picture's part of the screen and how it is cut.
    struct Slicing {
        host::ui::Rect screen;
        float cornerX = 0.0f, cornerY = 0.0f;  // screen pixels kept unstretched at each side
        float insetU = 0.0f, insetV = 0.0f;    // the same, as shares of the picture
        float right = 0.0f;                    // nothing is drawn right of this (the fill)
    };

    void Quad(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              host::resources::Colour colour, float mode);
    void Sliced(const UiAtlas::Region& region, const Slicing& slicing, host::resources::Colour colour, float mode);
    Slicing SlicingOf(const host::resources::Description& d, const host::ui::Rect& screen, float scale) const;
    void Picture(const host::render::WidgetDraw& w, const host::ui::CanvasMapping& mapping, TextureStore& textures);
    void Chrome(const host::resources::Picture* picture, const host::ui::Rect& screen, float grow, float scale,
                TextureStore& textures);
    void Text(const host::render::WidgetDraw& w, const host::ui::CanvasMapping& mapping, TextureStore& textures);
    void FindChrome();

    Shader shader_;
    UiAtlas atlas_;
    std::shared_ptr<const Font> fonts_[3];  // regular, bold, display
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t capacity_ = 0;  // vertices the buffer holds
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    // The focus ring and the selected mark, looked up again when another catalogue is installed.
    const void* chromeCatalogue_ = nullptr;
    std::shared_ptr<const host::resources::Picture> focus_;
    std::shared_ptr<const host::resources::Picture> selected_;
    float leastText_ = 0.0f;  // screen pixels, from the draw list
};

}  // namespace platform::render
