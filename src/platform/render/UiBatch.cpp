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

constexpr std::size_t kMostQuads = 16384;  // a 16-bit index reaches 65,536 vertices

std::uint8_t Scale(std::uint8_t c, float k) { return static_cast<std::uint8_t>(std::clamp(static_cast<float>(c) * k, 0.0f, 255.0f)); }

// How a control's state shows on its picture.
Colour Looked(Colour c, ControlLook look) {
    switch (look) {
        case ControlLook::hovered: return {Scale(c.r, 1.15f), Scale(c.g, 1.15f), Scale(c.b, 1.15f), c.a};
        case ControlLook::pressed: return {Scale(c.r, 0.75f), Scale(c.g, 0.75f), Scale(c.b, 0.75f), c.a};
        case ControlLook::disabled: {
            const auto grey = static_cast<std::uint8_t>((c.r * 3 + c.g * 6 + c.b) / 10);
            return {grey, grey, grey, static_cast<std::uint8_t>(c.a / 2)};
        }
        case ControlLook::none:
        case ControlLook::normal: break;
    }
    return c;
}

host::ui::Rect ToScreen(const host::ui::Rect& r, const host::ui::CanvasMapping& m) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m.CanvasToScreen(r.x, r.y, x0, y0);
    m.CanvasToScreen(r.x + r.width, r.y + r.height, x1, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

UiBatch::FontTexture UiBatch::UploadAtlas(std::shared_ptr<const Font> font) {
    FontTexture f;
    f.font = std::move(font);
    if (!f.font) return f;
    const Font::Atlas& atlas = f.font->DistanceAtlas();
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(atlas.coverage.width * atlas.coverage.height));
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = atlas.coverage.pixels[i * 4 + 3];
    glGenTextures(1, &f.texture);
    glBindTexture(GL_TEXTURE_2D, f.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.coverage.width, atlas.coverage.height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return f;
}

UiBatch::UiBatch(const PaintFonts& fonts)
    : shader_("interface", shaders::kUiVertex, shaders::kUiFragment),
      regular_(UploadAtlas(fonts.regular)),
      bold_(UploadAtlas(fonts.bold ? fonts.bold : fonts.regular)) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    std::vector<std::uint16_t> indices;
    indices.reserve(kMostQuads * 6);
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
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    vertices_.reserve(4096);
    runs_.reserve(256);
}

UiBatch::~UiBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &white_);
    if (regular_.texture) glDeleteTextures(1, &regular_.texture);
    if (bold_.texture && bold_.texture != regular_.texture) glDeleteTextures(1, &bold_.texture);
}

void UiBatch::Quad(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Colour c,
                   float mode) {
    if (vertices_.size() / 4 >= kMostQuads) return;
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, static_cast<int>(vertices_.size() / 4), 0});
    }
    ++runs_.back().quads;
    const auto v = [&](float x, float y, float u, float w) { vertices_.push_back({x, y, u, w, {c.r, c.g, c.b, c.a}, mode}); };
    v(x0, y0, u0, v0);
    v(x1, y0, u1, v0);
    v(x0, y1, u0, v1);
    v(x1, y1, u1, v1);
}

void UiBatch::Outline(const host::ui::Rect& s, float t, Colour colour) {
    Quad(white_, s.x - t, s.y - t, s.x + s.width + t, s.y, 0, 0, 1, 1, colour, 0);
    Quad(white_, s.x - t, s.y + s.height, s.x + s.width + t, s.y + s.height + t, 0, 0, 1, 1, colour, 0);
    Quad(white_, s.x - t, s.y, s.x, s.y + s.height, 0, 0, 1, 1, colour, 0);
    Quad(white_, s.x + s.width, s.y, s.x + s.width + t, s.y + s.height, 0, 0, 1, 1, colour, 0);
}

void UiBatch::Picture(const WidgetDraw& w, const host::ui::CanvasMapping& mapping, TextureStore& textures) {
    if (!w.picture) return;
    const GpuTexture& texture = textures.Of(*w.picture, host::resources::Kind::picture);
    host::ui::Rect s = ToScreen(w.rect, mapping);
    if (w.fit == host::ui::PictureFit::contain && w.aspect > 0.0f && s.height > 0.0f) {
        const float wide = s.width / s.height;
        if (wide > w.aspect) {
            const float width = s.height * w.aspect;
            s.x += (s.width - width) * 0.5f;
            s.width = width;
        } else {
            const float height = s.width / w.aspect;
            s.y += (s.height - height) * 0.5f;
            s.height = height;
        }
    }
    const float fill = std::clamp(w.fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Quad(texture.id, s.x, s.y, s.x + s.width * fill, s.y + s.height, 0.0f, 0.0f, fill, 1.0f, Looked(w.tint, w.look), 0.0f);
    if (w.focused) Outline(s, std::max(2.0f, 3.0f * mapping.scale), {255, 214, 0, 255});
}

void UiBatch::Text(const WidgetDraw& w, const host::ui::CanvasMapping& mapping) {
    const FontTexture& f = w.style.weight == host::ui::FontWeight::bold ? bold_ : regular_;
    if (!f.font) return;
    const Font::Atlas& atlas = f.font->DistanceAtlas();
    const float texel = 1.0f / static_cast<float>(atlas.coverage.width);
    const host::ui::Rect s = ToScreen(w.rect, mapping);
    // Lines, and the size that fits the widest of them in the rectangle.
    float size = w.style.size * mapping.scale;
    std::size_t lines = 1;
    float widest = 0.0f;
    for (std::size_t start = 0;;) {
        const std::size_t end = w.text.find('\n', start);
        const std::string_view line = w.text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        widest = std::max(widest, f.font->Width(line, size));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    if (widest > s.width && widest > 0.0f) size *= s.width / widest;
    const float k = size / Font::Atlas::kSize;
    const float lineHeight = f.font->LineHeight(size);
    const float block = lineHeight * static_cast<float>(lines);
    float top = s.y;
    if (w.style.valign == host::ui::VerticalAlign::middle) top = s.y + (s.height - block) * 0.5f;
    if (w.style.valign == host::ui::VerticalAlign::bottom) top = s.y + s.height - block;
    const Colour c = Looked(w.style.colour, w.look);
    const float mode = (c.r * 3 + c.g * 6 + c.b) / 10 > 128 ? 2.0f : 1.0f;
    float baseline = top + f.font->Ascent(size);
    for (std::size_t start = 0;;) {
        const std::size_t end = w.text.find('\n', start);
        const std::string_view line = w.text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const float width = f.font->Width(line, size);
        float pen = s.x;
        if (w.style.align == host::ui::HorizontalAlign::centre) pen = s.x + (s.width - width) * 0.5f;
        if (w.style.align == host::ui::HorizontalAlign::right) pen = s.x + s.width - width;
        std::uint32_t previous = 0;
        for (std::size_t at = 0; at < line.size();) {
            const std::uint32_t cp = NextCodePoint(line, at);
            if (previous) pen += f.font->Kerning(previous, cp, size);
            const Font::Glyph& g = atlas.Find(cp);
            if (g.width > 0) {
                const float x0 = pen + g.left * k;
                const float y0 = baseline + g.top * k;
                Quad(f.texture, x0, y0, x0 + static_cast<float>(g.width) * k, y0 + static_cast<float>(g.height) * k,
                     static_cast<float>(g.x) * texel, static_cast<float>(g.y) * texel, static_cast<float>(g.x + g.width) * texel,
                     static_cast<float>(g.y + g.height) * texel, c, mode);
            }
            pen += g.advance * k;
            previous = cp;
        }
        if (end == std::string_view::npos) break;
        baseline += lineHeight;
        start = end + 1;
    }
}

int UiBatch::Draw(const host::render::DrawList& list, const host::ui::CanvasMapping& mapping, int width, int height,
                  TextureStore& textures) {
    vertices_.clear();
    runs_.clear();
    for (const WidgetDraw& w : list.widgets) {
        if (w.kind == WidgetDraw::Kind::picture) {
            Picture(w, mapping, textures);
        } else {
            Text(w, mapping);
        }
    }
    if (vertices_.empty()) return 0;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (vertices_.size() > capacity_) {
        capacity_ = std::max(vertices_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    shader_.Use();
    glUniform2f(shader_.Uniform("u_screen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(shader_.Uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint16_t)));
    }
    glBindVertexArray(0);
    return static_cast<int>(runs_.size());
}

}  // namespace platform::render
