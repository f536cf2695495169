#pragma once
// The rendering model, as data only: what a later renderer draws for a node. The component's
// enabled flag says whether it is drawn.

#include <memory>
#include <string>

#include "host/Component.h"
#include "host/resources/Resources.h"

namespace host::render {

struct Material {
    std::string name;
    // Replaceable; null draws the material's own colour.
    std::shared_ptr<const resources::Texture> mainTexture;
};

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(std::string mesh, Material material) : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::string& Mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }

private:
    std::string mesh_;
    Material material_;
};

// The camera a later renderer looks through; the match camera's node is tagged "MainCamera".
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

}  // namespace host::render
