#pragma once
// The rendering model, as data only: what a later renderer draws for a node. The component's
// enabled flag says whether it is drawn.

#include <memory>
#include <string>

#include "host/Component.h"
#include "host/Math.h"
#include "host/resources/Resources.h"

namespace host::render {

struct Material {
    std::string name;
    // Replaceable; null draws the mesh's own material.
    std::shared_ptr<const resources::Texture> mainTexture;
    // Multiplies whatever is drawn.
    resources::Colour colour{255, 255, 255, 255};
};

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(std::string mesh, Material material, Vec3 scale = {1.0f, 1.0f, 1.0f})
        : mesh_(std::move(mesh)), material_(std::move(material)), scale_(scale) {}

    const std::string& Mesh() const { return mesh_; }
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }
    // The mesh's size on the node, along the node's own axes.
    Vec3 Scale() const { return scale_; }
    void SetScale(Vec3 scale) { scale_ = scale; }
    // Whether the sun casts its shadow on the ground (the figures and the ball do).
    bool CastsShadow() const { return castsShadow_; }
    void SetCastsShadow(bool casts) { castsShadow_ = casts; }
    // A number painted where the mesh has a place for one (a shirt's back); 0 for none.
    int Label() const { return label_; }
    void SetLabel(int label) { label_ = label; }

private:
    std::string mesh_;
    Material material_;
    Vec3 scale_{1.0f, 1.0f, 1.0f};
    bool castsShadow_ = false;
    int label_ = 0;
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
