/*
 * Turns a pose into joint places in the node's space and those into skinning matrices, from the
 * rest pose on, so both lists are filled once constructed.
 */
#include "host/render/Skin.h"

#include "host/Node.h"

namespace host::render {

Skin::Skin(std::shared_ptr<const resources::ModelData> model) : model_(std::move(model)) {
    animation::Pose rest;
    animation::RestPose(model_->skeleton, rest);
    SetPose(rest);
}

void Skin::SetPose(const animation::Pose& pose) {
    animation::ModelSpace(model_->skeleton, pose, places_);
    animation::SkinningMatrices(model_->skeleton, places_, joints_);
}

Vec3 Skin::WorldPoint(int joint, Vec3 local) const {
    // Skeleton::Find's -1 also ends here, giving the node's own position.
    if (joint < 0 || static_cast<std::size_t>(joint) >= places_.size()) return GetNode().Position();
    return GetNode().TransformPoint(places_[static_cast<std::size_t>(joint)].TransformPoint(local));
}

}  // namespace host::render
