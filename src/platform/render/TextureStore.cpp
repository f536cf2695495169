/*
 * Paints or accepts images, uploads them as mipmapped GL textures and keeps them until the store
 * is destroyed. A described texture is looked up by the description's address, then by a string
 * built from its content, and a miss in both paints and uploads it. Images handed over as pixels
 * share the content map under a prefix of their own. The GL context must be current from
 * construction to destruction, since both make GL calls.
 */
#include "platform/render/TextureStore.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/gl/Gles.h"

namespace platform::render {
namespace {

constexpr GLenum kMaxAnisotropy = 0x84FF;      // GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
constexpr GLenum kTextureAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY_EXT

bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::string_view(e) == name) return true;
    }
    return false;
}

}  // namespace

TextureStore::TextureStore(PaintFonts fonts, float anisotropy) : fonts_(std::move(fonts)) {
    // Uploaded before anisotropy_ is set, so the parameter is skipped here; a single texel has
    // nothing to gain from it.
    white_ = Upload(Image(1, 1, {255, 255, 255, 255}), host::resources::Kind::texture);
    if (HasExtension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat most = 0.0f;
        glGetFloatv(kMaxAnisotropy, &most);
        // A wish for 16 on a driver whose limit is 8 gives 8. Without the extension the value
        // stays 0 and Upload leaves the parameter alone.
        anisotropy_ = std::min(most, anisotropy);
    }
}

TextureStore::~TextureStore() {
    glDeleteTextures(1, &white_.id);
    // byAddress_ holds copies of these same ids, so walking byContent_ alone deletes each texture
    // once.
    for (auto& [key, t] : byContent_) glDeleteTextures(1, &t.id);
}

std::string TextureStore::KeyOf(const host::resources::Description& d, host::resources::Kind kind) {
    // The kind leads the key because one description uploads differently as a surface and as a
    // picture.
    std::string key =
        fmt::format("{}|{}|{}|{}", kind == host::resources::Kind::texture ? 't' : 'p', d.path, d.pattern, d.text);
    // Two hex digits a channel: opaque red adds "|ff0000ff".
    for (const auto& c : d.colours) key += fmt::format("|{:02x}{:02x}{:02x}{:02x}", c.r, c.g, c.b, c.a);
    for (const auto& [name, value] : d.numbers) key += fmt::format("|{}={}", name, value);
    return key;
}

GpuTexture TextureStore::Upload(const Image& image, host::resources::Kind kind) {
    GpuTexture t;
    t.width = image.width;
    t.height = image.height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool surface = kind == host::resources::Kind::texture;
    // The rows go up as they are: GL's first row is then the image's top one, which is where
    // glTF puts v = 0, so meshes sample with the coordinates their files give.
    glTexImage2D(GL_TEXTURE_2D, 0, surface ? GL_SRGB8_ALPHA8 : GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, surface ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, surface ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (surface && anisotropy_ > 1.0f) glTexParameterf(GL_TEXTURE_2D, kTextureAnisotropy, anisotropy_);
    return t;
}

const GpuTexture& TextureStore::Of(const host::resources::Description& d, host::resources::Kind kind) {
    const auto seen = byAddress_.find(&d);
    // Another description can come to lie at a remembered address, so path and pattern must still
    // agree; if not, the content key decides and the entry is overwritten below.
    if (seen != byAddress_.end() && seen->second.path == d.path && seen->second.pattern == d.pattern)
        return seen->second.texture;
    const std::string key = KeyOf(d, kind);
    auto found = byContent_.find(key);
    if (found == byContent_.end()) {
        int width = 0, height = 0;
        PaintSize(d, kind, width, height);
        // A size of 0 becomes 1 and 5000 becomes 4096, so there is at least a texel to paint and
        // upload.
        width = std::clamp(width, 1, 4096);
        height = std::clamp(height, 1, 4096);
        GpuTexture t = Upload(Paint(d, kind, width, height, fonts_), kind);
        t.coloured = true;
        const float spanU = d.Number("spanU", 1.0f), spanV = d.Number("spanV", 1.0f);
        // A span of 4 gives 0.25: coordinates running from 0 to 4 then cross the image once. Zero
        // or less counts as 1, which avoids the division.
        t.uvScale[0] = spanU > 0.0f ? 1.0f / spanU : 1.0f;
        t.uvScale[1] = spanV > 0.0f ? 1.0f / spanV : 1.0f;
        found = byContent_.emplace(key, t).first;
        ++painted_;
    }
    byAddress_[&d] = Seen{d.path, d.pattern, found->second};
    return found->second;
}

const GpuTexture& TextureStore::OfImage(const std::string& key, int width, int height,
                                        const std::vector<std::uint8_t>& rgba) {
    // The prefix keeps these names apart from KeyOf's, which start with "t|" or "p|". A name
    // already known returns the first image given for it, whatever pixels come now.
    auto found = byContent_.find("image|" + key);
    if (found != byContent_.end()) return found->second;
    Image image;
    image.width = width;
    image.height = height;
    // Must hold width * height * 4 bytes, as the upload reads that many.
    image.pixels = rgba;
    GpuTexture t = Upload(image, host::resources::Kind::texture);
    t.coloured = true;
    return byContent_.emplace("image|" + key, t).first->second;
}

}  // namespace platform::render
