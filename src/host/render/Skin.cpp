/*
 * Holds a model's skeleton in its current pose, as joint places and the skinning matrices made
 * from them. A model given as a source is loaded on first use.
 */
#include "host/render/Skin.h"

#include "host/Node.h"

namespace host::render {

Skin::Skin(std::shared_ptr<const resources::ModelData> model) : model_(std::move(model)) {
    animation::Pose rest;
    animation::RestPose(model_->skeleton, rest);
    Pose(rest);
}

Skin::Skin(ModelSource source) : source_(std::move(source)) {}

void Skin::Load() const {
    std::shared_ptr<const resources::ModelData> model = source_();
    animation::Pose rest;
    animation::RestPose(model->skeleton, rest);
    // Set only once the source and rest pose have succeeded, so a throw leaves the skin unloaded
    // and the next use tries again.
    model_ = std::move(model);
    Pose(rest);
}

void Skin::SetPose(const animation::Pose& pose) {
    // Loading sets the rest pose, so it must come before the new one.
    Loaded();
    Pose(pose);
}

void Skin::Pose(const animation::Pose& pose) const {
    animation::ModelSpace(model_->skeleton, pose, places_);
    animation::SkinningMatrices(model_->skeleton, places_, joints_);
}

Vec3 Skin::WorldPoint(int joint, Vec3 local) const {
    Loaded();
    if (joint < 0 || static_cast<std::size_t>(joint) >= places_.size()) return GetNode().Position();
    return GetNode().TransformPoint(places_[static_cast<std::size_t>(joint)].TransformPoint(local));
}

}  // namespace host::render
