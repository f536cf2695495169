#pragma once
// A skeleton's pose: each joint's transform relative to its parent, sampled from clips, blended,
// and turned into the matrices that skin a mesh (each joint's world transform times its inverse
// bind matrix). All of it works in place on storage the caller keeps, so that posing a team every
// frame allocates nothing.

#include <vector>

#include "host/Math.h"
#include "host/resources/Model.h"

namespace host::animation {

struct JointPose {
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

using Pose = std::vector<JointPose>;

// The skeleton at rest.
void RestPose(const resources::Skeleton& skeleton, Pose& out);
// The clip at `time` seconds over the rest pose (joints the clip does not move keep their rest).
// A looping clip wraps its time; a clip played once holds its last key.
void SampleClip(const resources::Skeleton& skeleton, const resources::Clip& clip, float time, bool loop, Pose& out);
// `a` moved towards `b` by `weight` (0 keeps a, 1 gives b), joint by joint, into a.
void Blend(Pose& a, const Pose& b, float weight);
// Each joint's place in the model's space (relative to the skeleton's root's parent).
void ModelSpace(const resources::Skeleton& skeleton, const Pose& pose, std::vector<Mat4>& out);
// The skinning matrices: model-space transform times the joint's inverse bind matrix.
void SkinningMatrices(const resources::Skeleton& skeleton, const std::vector<Mat4>& modelSpace, std::vector<Mat4>& out);

}  // namespace host::animation
