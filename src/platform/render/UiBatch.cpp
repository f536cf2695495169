/*
 * Turns a list of widgets into textured quads, draws them into an offscreen layer and blends that
 * layer over the framebuffer bound by the caller. Draw rebuilds the quads on every call but
 * compares them with those the layer was last drawn from, and redraws the layer when something
 * differs. Pictures, texts and focus rings all end in Quad, which gathers consecutive quads of one
 * texture into a run, drawn with one call. Building quads can add pictures to the atlas, so the
 * atlas is finished between building and drawing.
 */
#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/gl/Gles.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureStore.h"

namespace platform::render {
namespace {

using host::render::ControlLook;
using host::render::WidgetDraw;
using host::resources::Colour;
using host::ui::Rect;

constexpr std::size_t kMostQuads = 16384;  // a 16-bit index reaches 65,536 vertices
constexpr float kPressDepth = 2.0f;        // canvas pixels a pressed control sinks by
constexpr float kFocusGrow = 6.0f;         // canvas pixels the focus ring stands out by
// What the shader does with a quad (see the interface's fragment shader).
constexpr float kPlain = 0.0f;
constexpr float kText = 1.0f;
constexpr float kShadedText = 2.0f;
constexpr float kLighter = 3.0f;
constexpr float kGreyed = 4.0f;

// Clamped before rounding, so a result out of range cannot wrap round: 188.7 becomes 189 and 300
// becomes 255.
std::uint8_t Channel(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 255.0f))); }
// The weights add up to 1, so white stays 255; pure green gives 150.
std::uint8_t Grey(Colour c) { return Channel((c.r * 0.3f + c.g * 0.59f + c.b * 0.11f)); }

// How a control's state shows on its pictures: the tint (a pressed control is darker) and how
// the shader treats what the picture shows (a hovered one lighter, a disabled one grey).
Colour PictureTint(Colour c, ControlLook look) {
    switch (look) {
        case ControlLook::pressed:
            // Opacity is kept, so a pressed control darkens without letting more of the scene
            // through.
            return {Channel(c.r * 0.74f), Channel(c.g * 0.74f), Channel(c.b * 0.74f), c.a};
        case ControlLook::disabled:
            return {c.r, c.g, c.b, Channel(c.a * 0.7f)};
        case ControlLook::hovered:
        case ControlLook::none:
        case ControlLook::normal:
            break;
    }
    return c;
}

float PictureMode(ControlLook look) {
    if (look == ControlLook::hovered) return kLighter;
    if (look == ControlLook::disabled) return kGreyed;
    return kPlain;
}

// And on its texts: only a disabled control's are changed, greyed and dimmed.
Colour TextLook(Colour c, ControlLook look) {
    if (look != ControlLook::disabled) return c;
    const std::uint8_t grey = Grey(c);
    return {grey, grey, grey, Channel(c.a * 0.45f)};
}

// Both corners are mapped and the size taken from their difference, so the mapping's offset drops
// out of it.
Rect ToScreen(const Rect& r, const host::ui::CanvasMapping& m) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m.CanvasToScreen(r.x, r.y, x0, y0);
    m.CanvasToScreen(r.x + r.width, r.y + r.height, x1, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The largest rectangle of the given width-to-height ratio, centred in s. A ratio of 1 in 200 by
// 100 gives 100 by 100, moved right by 50. A ratio of zero or less leaves the rectangle as it is.
Rect Contained(Rect s, float aspect) {
    if (aspect <= 0.0f || s.height <= 0.0f) return s;
    if (s.width / s.height > aspect) {
        const float width = s.height * aspect;
        s.x += (s.width - width) * 0.5f;
        s.width = width;
    } else {
        const float height = s.width / aspect;
        s.y += (s.height - height) * 0.5f;
        s.height = height;
    }
    return s;
}

// The middle of the picture that fills the rectangle with the picture's own ratio.
UiAtlas::Region Covering(UiAtlas::Region r, const Rect& s, float aspect) {
    if (aspect <= 0.0f || s.width <= 0.0f || s.height <= 0.0f) return r;
    const float wide = s.width / s.height;
    if (wide > aspect) {
        // A square picture in a rectangle of 200 by 100 has wide = 2 and aspect = 1, so a quarter
        // of its height is cut at the top and a quarter at the bottom.
        const float cut = (r.v1 - r.v0) * (1.0f - aspect / wide) * 0.5f;
        r.v0 += cut;
        r.v1 -= cut;
    } else {
        const float cut = (r.u1 - r.u0) * (1.0f - wide / aspect) * 0.5f;
        r.u0 += cut;
        r.u1 -= cut;
    }
    return r;
}

Rect Grown(const Rect& s, float by) { return {s.x - by, s.y - by, s.width + 2.0f * by, s.height + 2.0f * by}; }

// These numbers index both fonts_ here and the atlas's places, so they must keep the order in
// which UiAtlas packs the fonts.
int FontIndex(host::ui::FontWeight weight) {
    switch (weight) {
        case host::ui::FontWeight::bold:
            return 1;
        case host::ui::FontWeight::display:
            return 2;
        case host::ui::FontWeight::regular:
            break;
    }
    return 0;
}

}  // namespace

UiBatch::UiBatch(const PaintFonts& fonts)
    : shader_("interface", shaders::kUiVertex, shaders::kUiFragment),
      atlas_(fonts),
      fonts_{fonts.regular, fonts.bold ? fonts.bold : fonts.regular,
             fonts.display ? fonts.display : (fonts.bold ? fonts.bold : fonts.regular)},
      composer_("interface layer", shaders::kUiLayerVertex, shaders::kUiLayerFragment) {
    glGenVertexArrays(1, &vertexArray_);
    // The vertex array records the attribute layout and the index buffer, so drawing needs just
    // this one binding. Each attribute also remembers the buffer bound when it is set, which is
    // why the vertex buffer is bound first.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    std::vector<std::uint16_t> indices;
    indices.reserve(kMostQuads * 6);
    // The indices are the same for any content, so they are built once. Corners come as top left,
    // top right, bottom left, bottom right; quad 1 gives 4, 5, 6 and 6, 5, 7. The last quad ends
    // at vertex 65,535, the highest a 16-bit index can name.
    for (std::size_t q = 0; q < kMostQuads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        for (std::uint16_t i : {std::uint16_t(b), std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2),
                                std::uint16_t(b + 1), std::uint16_t(b + 3)}) {
            indices.push_back(i);
        }
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    // Unbound so that an index buffer bound elsewhere later does not replace the one recorded
    // here.
    glBindVertexArray(0);
    vertices_.reserve(16384);
    runs_.reserve(256);
}

UiBatch::~UiBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    // The layer's objects are made by DrawLayer when first needed, so there may be none to delete.
    if (layerFramebuffer_) glDeleteFramebuffers(1, &layerFramebuffer_);
    if (layerTexture_) glDeleteTextures(1, &layerTexture_);
}

void UiBatch::FindChrome() {
    const auto catalogue = host::resources::Resources::Installed();
    // Loads again when another catalogue is installed, and also while a catalogue is there but the
    // focus picture is not. With no catalogue, now as before, there is nothing to try.
    if (catalogue.get() == chromeCatalogue_ && (focus_ || !catalogue)) return;
    chromeCatalogue_ = catalogue.get();
    focus_ = host::resources::Resources::LoadPicture(kFocusPicture);
    selected_ = host::resources::Resources::LoadPicture(kSelectedPicture);
}

void UiBatch::Quad(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                   Colour c, float mode) {
    // Quads past the limit are dropped, since the index buffer has no entries for them.
    if (vertices_.size() / 4 >= kMostQuads) return;
    // Only the latest run is extended. Joining an earlier run of the same texture would save a
    // draw but change which quad lies on top.
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, static_cast<int>(vertices_.size() / 4), 0});
    }
    ++runs_.back().quads;
    const auto v = [&](float x, float y, float u, float w) {
        vertices_.push_back({x, y, u, w, {c.r, c.g, c.b, c.a}, mode});
    };
    // This order of corners is the one the index buffer was built for.
    v(x0, y0, u0, v0);
    v(x1, y0, u1, v0);
    v(x0, y1, u0, v1);
    v(x1, y1, u1, v1);
}

// Works out the fixed corners of a picture stretched in nine parts: their size on screen, and the
// fraction of the picture they show. A slice of 16 in a picture 64 wide at scale 2 gives corners
// of 32 pixels and an inset of 0.25. On a rectangle 40 wide the corner is held to 20, and the
// inset falls to 0.25 * 20 / 32, about 0.156.
UiBatch::Slicing UiBatch::SlicingOf(const host::resources::Description& d, const Rect& screen, float scale) const {
    Slicing s;
    s.screen = screen;
    // The right limit of drawing starts at the full width; Picture lowers it for a partly filled
    // bar.
    s.right = screen.x + screen.width;
    const float slice = d.Number("slice");
    if (slice <= 0.0f) return s;
    const float width = d.Number("width"), height = d.Number("height");
    if (width <= 0.0f || height <= 0.0f) return s;
    const float corner = slice * scale;
    // A rectangle smaller than its two corners shows each corner in part, in proportion.
    s.cornerX = std::min(corner, screen.width * 0.5f);
    s.cornerY = std::min(corner, screen.height * 0.5f);
    // Held to half the picture, so that the insets from both sides cannot cross.
    s.insetU = std::min(slice / width, 0.5f) * (corner > 0.0f ? s.cornerX / corner : 0.0f);
    s.insetV = std::min(slice / height, 0.5f) * (corner > 0.0f ? s.cornerY / corner : 0.0f);
    return s;
}

// Draws the picture as three rows of three parts: corners keep their size, edges stretch one way
// and the middle both ways. Where the corners are zero the outer rows and columns have no extent
// and are skipped, which leaves one quad.
void UiBatch::Sliced(const UiAtlas::Region& r, const Slicing& s, Colour colour, float mode) {
    const float du = r.u1 - r.u0, dv = r.v1 - r.v0;
    const float xs[4] = {s.screen.x, s.screen.x + s.cornerX, s.screen.x + s.screen.width - s.cornerX,
                         s.screen.x + s.screen.width};
    const float ys[4] = {s.screen.y, s.screen.y + s.cornerY, s.screen.y + s.screen.height - s.cornerY,
                         s.screen.y + s.screen.height};
    const float us[4] = {r.u0, r.u0 + du * s.insetU, r.u1 - du * s.insetU, r.u1};
    const float vs[4] = {r.v0, r.v0 + dv * s.insetV, r.v1 - dv * s.insetV, r.v1};
    for (int row = 0; row < 3; ++row) {
        if (ys[row + 1] <= ys[row]) continue;
        for (int column = 0; column < 3; ++column) {
            float x0 = xs[column], x1 = xs[column + 1];
            float u0 = us[column], u1 = us[column + 1];
            if (x1 <= x0 || x0 >= s.right) continue;
            if (x1 > s.right) {
                // The part crossing the limit is cut, not squeezed: if a quarter of it lies left
                // of the limit, it shows the first quarter of its texels.
                u1 = u0 + (u1 - u0) * (s.right - x0) / (x1 - x0);
                x1 = s.right;
            }
            Quad(r.texture, x0, ys[row], x1, ys[row + 1], u0, vs[row], u1, vs[row + 1], colour, mode);
        }
    }
}

void UiBatch::Chrome(const host::resources::Picture* picture, const Rect& screen, float grow, float scale,
                     TextureStore& textures) {
    // The growth is given in canvas pixels: 6 at scale 1.5 stands out by 9 screen pixels on each
    // side.
    const Rect around = Grown(screen, grow * scale);
    if (!picture) {
        // No picture for it: a plain frame still shows where the focus is.
        const float t = std::max(2.0f, 3.0f * scale);
        // The atlas's own white patch, so the frame can share a run with the atlas pictures and
        // text around it.
        const UiAtlas::Region& white = atlas_.White();
        const Colour ring{255, 255, 255, 255};
        const auto bar = [&](float x0, float y0, float x1, float y1) {
            Quad(white.texture, x0, y0, x1, y1, white.u0, white.v0, white.u1, white.v1, ring, kPlain);
        };
        bar(around.x, around.y, around.x + around.width, around.y + t);
        bar(around.x, around.y + around.height - t, around.x + around.width, around.y + around.height);
        // The side bars run between the top and bottom ones, so the corners are covered once.
        bar(around.x, around.y + t, around.x + t, around.y + around.height - t);
        bar(around.x + around.width - t, around.y + t, around.x + around.width, around.y + around.height - t);
        return;
    }
    Sliced(atlas_.Of(*picture, textures), SlicingOf(*picture, around, scale), {255, 255, 255, 255}, kPlain);
}

void UiBatch::Picture(const WidgetDraw& w, const host::ui::CanvasMapping& mapping, TextureStore& textures) {
    if (!w.picture) return;
    Rect s = ToScreen(w.rect, mapping);
    // Moved before fitting, so the picture and the rings round it sink together.
    if (w.look == ControlLook::pressed) s.y += kPressDepth * mapping.scale;
    if (w.fit == host::ui::PictureFit::contain) s = Contained(s, w.aspect);
    const float fill = std::clamp(w.fill, 0.0f, 1.0f);
    // An empty bar draws no picture, but its selection and focus marks below still show.
    if (fill > 0.0f) {
        // A copy, because Covering moves the corners and the atlas's own entry must stay whole.
        UiAtlas::Region region = atlas_.Of(*w.picture, textures);
        if (w.fit == host::ui::PictureFit::cover) region = Covering(region, s, w.aspect);
        Slicing slicing = SlicingOf(*w.picture, s, mapping.scale);
        // The slicing was worked out for the full rectangle, so a bar 200 wide at 0.25 is cut off
        // at 50 with its left corners undistorted.
        slicing.right = s.x + s.width * fill;
        Sliced(region, slicing, PictureTint(w.tint, w.look), PictureMode(w.look));
    }
    // The picture is tested here because Chrome draws a plain frame when given none, and that
    // frame stands for the focus.
    if (w.checked && selected_ && w.look != ControlLook::disabled)
        Chrome(selected_.get(), s, 0.0f, mapping.scale, textures);
    // Drawn last, so the ring lies over the picture and its selection mark.
    if (w.focused) Chrome(focus_.get(), s, kFocusGrow, mapping.scale, textures);
}

// Goes through the lines twice: first to count and measure them, which settles one size for the
// whole text, then to place the glyphs. Each glyph is a quad cut from the font's part of the
// atlas.
void UiBatch::Text(const WidgetDraw& w, const host::ui::CanvasMapping& mapping, TextureStore& textures) {
    const int which = FontIndex(w.style.weight);
    const std::shared_ptr<const Font>& font = fonts_[which];
    const UiAtlas::FontPlace& place = atlas_.Font(which);
    // Without a font, or a place for it in the atlas, nothing is drawn for this widget, the focus
    // ring included.
    if (!font || !place.present) return;
    const Font::Atlas& atlas = font->DistanceAtlas();
    const float texel = atlas_.Texel();
    Rect s = ToScreen(w.rect, mapping);
    if (w.look == ControlLook::pressed) s.y += kPressDepth * mapping.scale;
    // Lines, and the size that fits the widest of them in the rectangle.
    // No smaller than reads on this screen, as far as the text's rectangle lets it grow.
    float size = std::max(w.style.size * mapping.scale, leastText_);
    std::size_t lines = 1;
    float widest = 0.0f;
    // Runs at least once, so an empty text counts as one line, and a newline at the end adds an
    // empty one.
    for (std::size_t start = 0;;) {
        const std::size_t end = w.text.find('\n', start);
        const std::string_view line =
            w.text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        widest = std::max(widest, font->Width(line, size));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    if (widest > s.width && widest > 0.0f) size *= s.width / widest;
    // The glyphs' measures are in texels of an atlas made at kSize; k takes them to the size
    // drawn.
    const float k = size / Font::Atlas::kSize;
    const float lineHeight = font->LineHeight(size);
    const float block = lineHeight * static_cast<float>(lines);
    float top = s.y;
    // A block taller than its rectangle sticks out evenly: 30 in 20 starts 5 above the top.
    if (w.style.valign == host::ui::VerticalAlign::middle) top = s.y + (s.height - block) * 0.5f;
    if (w.style.valign == host::ui::VerticalAlign::bottom) top = s.y + s.height - block;
    const Colour c = TextLook(w.style.colour, w.look);
    // Light text of body sizes gets a soft dark edge, to stay readable over the match; at
    // heading sizes the edge would read as a smudge.
    const float mode = Grey(c) > 128 && size < 40.0f ? kShadedText : kText;
    // On whole pixels: the glyphs' edges fall the same way on every frame and every line.
    float baseline = std::round(top + font->Ascent(size));
    for (std::size_t start = 0;;) {
        const std::size_t end = w.text.find('\n', start);
        const std::string_view line =
            w.text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const float width = font->Width(line, size);
        float pen = s.x;
        if (w.style.align == host::ui::HorizontalAlign::centre) pen = s.x + (s.width - width) * 0.5f;
        if (w.style.align == host::ui::HorizontalAlign::right) pen = s.x + s.width - width;
        // Only the start of the line is rounded. Advances and kerning then add up in fractions, so
        // rounding errors do not gather along the line.
        pen = std::round(pen);
        // Zero stands for no glyph yet, so kerning does not reach across a line break.
        std::uint32_t previous = 0;
        for (std::size_t at = 0; at < line.size();) {
            // Moves `at` past the bytes it read; the loop has no other step.
            const std::uint32_t cp = NextCodePoint(line, at);
            if (previous) pen += font->Kerning(previous, cp, size);
            const Font::Glyph& g = atlas.Find(cp);
            // A glyph without an image, such as a space, just moves the pen.
            if (g.width > 0) {
                const float x0 = pen + g.left * k;
                const float y0 = baseline + g.top * k;
                // From the font's own atlas to the shared one: with left = 8 and g.x = 100 the
                // glyph starts at texel 108, so u is 108/2048.
                const float gx = place.left + static_cast<float>(g.x), gy = place.top + static_cast<float>(g.y);
                Quad(place.texture, x0, y0, x0 + static_cast<float>(g.width) * k, y0 + static_cast<float>(g.height) * k,
                     gx * texel, gy * texel, (gx + static_cast<float>(g.width)) * texel,
                     (gy + static_cast<float>(g.height)) * texel, c, mode);
            }
            pen += g.advance * k;
            previous = cp;
        }
        if (end == std::string_view::npos) break;
        // The step is rounded as well, so every further baseline stays on a whole pixel.
        baseline += std::round(lineHeight);
        start = end + 1;
    }
    // The ring goes round the widget's rectangle, not round the glyphs.
    if (w.focused) Chrome(focus_.get(), s, kFocusGrow, mapping.scale, textures);
}

int UiBatch::Draw(const host::render::DrawList& list, const host::ui::CanvasMapping& mapping, int width, int height,
                  TextureStore& textures) {
    FindChrome();
    // Text reads this while the quads are built, so it is set before the loop.
    leastText_ = list.leastTextPixels;
    vertices_.clear();
    runs_.clear();
    // The list's order is the painting order: later widgets cover earlier ones.
    for (const WidgetDraw& w : list.widgets) {
        if (w.kind == WidgetDraw::Kind::picture) {
            Picture(w, mapping, textures);
        } else {
            Text(w, mapping, textures);
        }
    }
    // After the loop, which may have packed new pictures, and before drawing, which samples their
    // smaller copies.
    const bool atlasChanged = atlas_.Finish();
    if (vertices_.empty()) return 0;
    // One draw for laying the layer over the scene, plus one for each run when the layer is
    // redrawn: three runs make 4, and an unchanged frame makes 1.
    int draws = 1;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    if (LayerStale(width, height, atlasChanged, textures.Painted())) {
        DrawLayer(width, height);
        // Kept as the measure for the next call: LayerStale compares the new quads with these.
        layerVertices_ = vertices_;
        layerRuns_ = runs_;
        layerPainted_ = textures.Painted();
        layerValid_ = true;
        ++layerDrawings_;
        draws += static_cast<int>(runs_.size());
    }
    Compose(width, height);
    return draws;
}

// The cheap tests come first and the vertices last, so the long comparison is reached just when
// all else is equal. A rebuilt atlas or a newly painted texture counts as a change even where the
// quads are the same.
bool UiBatch::LayerStale(int width, int height, bool atlasChanged, int painted) const {
    return !layerValid_ || width != layerWidth_ || height != layerHeight_ || atlasChanged || painted != layerPainted_ ||
           runs_ != layerRuns_ || vertices_ != layerVertices_;
}

void UiBatch::DrawLayer(int width, int height) {
    // The caller's framebuffer and colour mask are read here and put back at the end, because
    // Compose has to draw into that framebuffer.
    GLint into = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &into);
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    if (!layerTexture_ || width != layerWidth_ || height != layerHeight_) {
        if (!layerTexture_) glGenTextures(1, &layerTexture_);
        glBindTexture(GL_TEXTURE_2D, layerTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The layer is drawn and laid over at the same width and height, one texel to a pixel, so
        // no filtering is wanted.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (!layerFramebuffer_) glGenFramebuffers(1, &layerFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw gl::GlError("the interface's layer is incomplete");
        }
        // Recorded after the check: if a new size fails, the stored size still differs and the
        // next call sets the layer up again.
        layerWidth_ = width;
        layerHeight_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
    glViewport(0, 0, width, height);
    // Clearing obeys the colour mask, so it is opened first; a masked channel would keep what the
    // last drawing left.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (vertices_.size() > capacity_) {
        // At least doubles, so a slowly growing interface does not allocate each time: from 1000,
        // a need of 1200 gives 2000 and a need of 3000 gives 3000.
        capacity_ = std::max(vertices_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    shader_.Use();
    glUniform2f(shader_.Uniform("u_screen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(shader_.Uniform("u_texture"), 0);
    // Over transparency, colour and coverage alike: the layer keeps its colour multiplied by its
    // coverage, as laying it over the scene wants.
    glEnable(GL_BLEND);
    // White at half opacity over the empty layer leaves colour 0.5 and coverage 0.5. Using the
    // colour's factors for coverage too would leave 0.25 and let too much of the scene through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Six indices of two bytes a quad: a run that starts at quad 10 begins at byte 120 of the
    // index buffer.
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(
            GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint16_t)));
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(into));
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
}

void UiBatch::Compose(int width, int height) {
    // Set again because DrawLayer is skipped on an unchanged frame.
    glViewport(0, 0, width, height);
    composer_.Use();
    glUniform1i(composer_.Uniform("u_layer"), 0);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glEnable(GL_BLEND);
    // The layer's colour is already multiplied by its coverage, so it is added as it is: 0.5 at
    // half coverage over a scene of 0.2 gives 0.5 + 0.1 = 0.6. Multiplying again would darken soft
    // edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One triangle over the whole picture, its corners made by the vertex shader.
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace platform::render
