#pragma once
// The skeleton that bends the meshes of a node and its children, and its pose now: the matrices
// the renderer skins those meshes with, and where each joint stands (to find a foot or a hand).
// Whatever animates the node sets the pose; until then the skeleton stands at rest.

#include <functional>
#include <memory>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "host/animation/Pose.h"
#include "host/resources/Model.h"

namespace host::render {

class Skin : public Component {
public:
    using ModelSource = std::function<std::shared_ptr<const resources::ModelData>()>;

    explicit Skin(std::shared_ptr<const resources::ModelData> model);
    // The model read from `source` the first time the skin is asked for anything: a scene that
    // is never drawn nor posed never reads it. What the source throws reaches that first caller.
    explicit Skin(ModelSource source);

    const resources::ModelData& Model() const { return Loaded(); }
    const resources::Skeleton& Skeleton() const { return Loaded().skeleton; }
    // Joint by joint: the skinning matrices, and the joints' places in the node's own space.
    const std::vector<Mat4>& Joints() const {
        Loaded();
        return joints_;
    }
    const std::vector<Mat4>& JointPlaces() const {
        Loaded();
        return places_;
    }
    // Sets the pose (one entry a joint, in skeleton order).
    void SetPose(const animation::Pose& pose);
    // Where a point given in a joint's own space stands in the world now.
    Vec3 WorldPoint(int joint, Vec3 local) const;

private:
    const resources::ModelData& Loaded() const {
        if (!model_) Load();
        return *model_;
    }
    void Load() const;
    void Pose(const animation::Pose& pose) const;

    ModelSource source_;
    mutable std::shared_ptr<const resources::ModelData> model_;
    mutable std::vector<Mat4> places_;
    mutable std::vector<Mat4> joints_;
};

}  // namespace host::render
