#pragma once
// Textures and pictures painted from their descriptions, each once, uploaded and kept: textures
// for meshes as sRGB with mipmaps (sampled in linear light), pictures of the user interface as
// they are painted.

#include <memory>
#include <string>
#include <unordered_map>

#include "host/resources/Resources.h"
#include "platform/art/Image.h"
#include "platform/art/Painter.h"

namespace platform::render {

struct GpuTexture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    // A texture that spans several units of its mesh's coordinates (a crowd's seats and rows):
    // what the coordinates are multiplied by. 1 for the rest.
    float uvScale[2] = {1.0f, 1.0f};
    // Painted or carried by a model: its colours stand, where a material's flat colour stands in
    // for an untextured one.
    bool coloured = false;
};

class TextureStore {
public:
    // `anisotropy`: the most a surface texture is filtered along a slant, where GL offers it.
    TextureStore(PaintFonts fonts, float anisotropy);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The texture a description stands for, painted the first time it is asked for.
    const GpuTexture& Of(const host::resources::Description& d, host::resources::Kind kind);
    // An image a model file carries, by a name of the caller's choosing.
    const GpuTexture& OfImage(const std::string& key, int width, int height, const std::vector<std::uint8_t>& rgba);
    // One white texel, for what has no texture.
    const GpuTexture& White() const { return white_; }
    // How many images have been painted (each is painted once).
    int Painted() const { return painted_; }

private:
    GpuTexture Upload(const Image& image, host::resources::Kind kind);
    static std::string KeyOf(const host::resources::Description& d, host::resources::Kind kind);

    PaintFonts fonts_;
    GpuTexture white_;
    std::unordered_map<std::string, GpuTexture> byContent_;
    // The same description object is asked for every frame: found by its address, checked by its path.
    struct Seen {
        std::string path;
        std::string pattern;
        GpuTexture texture;
    };
    std::unordered_map<const void*, Seen> byAddress_;
    float anisotropy_ = 0.0f;
    int painted_ = 0;
};

}  // namespace platform::render
