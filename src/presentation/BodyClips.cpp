/*
 * Looks up the clips and joints the footballer's animation needs once, on construction, and throws
 * there if a required one is absent. Joint and Find turn names into indices and pointers; Cycle
 * and KickOf add the numbers kept in a clip's extras, and MirroredKick derives the left-footed
 * kicks from the right-footed ones. After that nothing changes, and CycleClip answers from its
 * stretches which foot is down. The clip pointers lead into the shared model or into this object's
 * own mirrored copies, so they must not outlive it.
 */
#include "presentation/BodyClips.h"

#include <cmath>
#include <string>

namespace Others {

namespace {

using host::Vec3;
using host::resources::Clip;
using host::resources::ModelError;

// A point or direction the model's extras give in its right-handed space, in the game's world.
Vec3 FromModelSpace(const nlohmann::json& xyz) {
    // Negating x alone switches handedness: (0.1, 0.2, 0.3) becomes (-0.1, 0.2, 0.3).
    return {-xyz.at(0).get<float>(), xyz.at(1).get<float>(), xyz.at(2).get<float>()};
}

// For values the animation cannot do without: an absent or non-numeric one throws instead of
// falling back to a default.
float Number(const Clip& clip, const char* key) {
    const auto it = clip.extras.find(key);
    if (it == clip.extras.end() || !it->is_number()) {
        throw ModelError("the clip \"" + clip.name + "\" says nothing of its \"" + key + "\"");
    }
    return it->get<float>();
}

// The other side's joint name: "Foot.L" for "Foot.R" and back; the middle line's own name.
std::string OtherSide(const std::string& name) {
    // Only a name ending in a dot and L or R has a twin; "Hips" comes back as it is.
    if (name.size() > 2 && name[name.size() - 2] == '.') {
        const char side = name.back();
        if (side == 'L' || side == 'R') return name.substr(0, name.size() - 1) + (side == 'L' ? 'R' : 'L');
    }
    return name;
}

}  // namespace

// Both ends of a stretch count as down. Landings are compared, not `from`, because a stretch
// carried over the loop starts at 0 though its foot landed earlier.
const FootDown* CycleClip::Planted(float seconds) const {
    const FootDown* latest = nullptr;
    float latestLanding = 0.0f;
    for (const FootDown& d : stance) {
        if (seconds < d.from || seconds > d.to) continue;
        const float landing = Landing(d);
        if (!latest || landing > latestLanding) {
            latest = &d;
            latestLanding = landing;
        }
    }
    return latest;
}

float CycleClip::Landing(const FootDown& down) const {
    // A stretch at the start of the cycle that the same foot's stretch at its end runs into
    // landed in the cycle before.
    if (down.from > 0.0f) return down.from;
    // In a 1.0 s cycle with the left foot down 0 to 0.2 and 0.9 to 1.0, the first stretch landed
    // at 0.9 - 1.0 = -0.1. `down` must be an element of `stance`, since it is told from the others
    // by its address.
    for (const FootDown& d : stance) {
        if (&d != &down && d.foot == down.foot && d.to >= Duration() - 1e-3f) return d.from - Duration();
    }
    return down.from;
}

BodyClips::BodyClips(std::shared_ptr<const host::resources::ModelData> model) : model_(std::move(model)) {
    // The joints come first: KickOf needs both feet and the dive's travel needs the hips.
    root_ = Joint("Root");
    hips_ = Joint("Hips");
    spine_ = Joint("Spine");
    chest_ = Joint("Chest");
    neck_ = Joint("Neck");
    footL_ = Joint("Foot.L");
    footR_ = Joint("Foot.R");
    handL_ = Joint("Hand.L");
    handR_ = Joint("Hand.R");
    for (const char* arm : {"UpperArm.L", "LowerArm.L", "Hand.L", "UpperArm.R", "LowerArm.R", "Hand.R"})
        arms_.push_back(Joint(arm));

    walk_ = Cycle("Walk");
    jog_ = Cycle("Jog");
    sprint_ = Cycle("Sprint");
    stepLeft_ = Cycle("KeeperStepLeft");
    stepRight_ = Cycle("KeeperStepRight");

    const char* kickNames[] = {"Kick", "Pass", "LoftedPass", "Shot"};
    // The right foot's kick must be in place before the left one is mirrored from it. Each
    // mirrored clip has its own slot in a fixed array, so the pointer to it stays good.
    for (std::size_t k = 0; k < kicks_.size(); ++k) {
        kicks_[k][static_cast<std::size_t>(Foot::right)] = KickOf(kickNames[k]);
        kicks_[k][static_cast<std::size_t>(Foot::left)] = MirroredKick(kicks_[k][1], mirrored_[k]);
    }

    idle_ = &Find("Idle");
    keeperAlert_ = &Find("KeeperAlert");
    celebrate_ = &Find("Celebrate");
    dismay_ = &Find("Dismay");
    keeperHold_ = &Find("KeeperHold");
    throwIn_ = &Find("ThrowIn");
    diveLeft_ = &Find("KeeperDiveLeft");
    diveRight_ = &Find("KeeperDiveRight");
    standTackle_ = &Find("StandTackle");
    slidingTackle_ = &Find("SlidingTackle");
    throwRelease_ = Number(*throwIn_, "release");
    // The reach time and the travel are read from the left dive alone and serve both sides, so the
    // two dive clips have to match in them.
    diveReachTime_ = Number(*diveLeft_, "reachTime");
    slideTravel_ = Number(*slidingTackle_, "travel");
    // Three floats make a key, so the third from the end is x of the last key: a dive ending at x
    // = -2.1 travels 2.1.
    for (const host::resources::ClipChannel& c : diveLeft_->channels) {
        if (c.joint == hips_ && c.path == host::resources::ClipChannel::Path::translation && c.values.size() >= 3) {
            diveTravel_ = std::fabs(c.values[c.values.size() - 3]);
        }
    }
    // Also catches a clip with no hips translation, which leaves the travel at 0, and a NaN.
    if (!(diveTravel_ > 0.1f)) throw ModelError("the keeper's dive does not carry him across");
}

// A state without a clip is no error here, unlike in Find. The mirrored kicks are not searched.
const Clip* BodyClips::ForState(std::string_view stateName) const {
    for (const Clip& c : model_->clips) {
        if (c.name == stateName) return &c;
    }
    return nullptr;
}

const Clip& BodyClips::Find(const char* name) const {
    const Clip* clip = model_->FindClip(name);
    // A clip without a positive length is reported as if it were absent.
    if (!clip || !(clip->duration > 0.0f))
        throw ModelError(std::string("the footballer's model has no clip \"") + name + "\"");
    return *clip;
}

int BodyClips::Joint(const char* name) const {
    const int joint = model_->skeleton.Find(name);
    if (joint < 0) throw ModelError(std::string("the footballer's skeleton has no joint \"") + name + "\"");
    return joint;
}

CycleClip BodyClips::Cycle(const char* name) const {
    CycleClip cycle;
    cycle.clip = &Find(name);
    cycle.strideLength = Number(*cycle.clip, "strideLength");
    if (!(cycle.strideLength > 0.0f)) throw ModelError(std::string("the clip \"") + name + "\" has no stride");
    // Optional: without it the cycle keeps the default direction, straight ahead along z.
    if (const auto d = cycle.clip->extras.find("direction"); d != cycle.clip->extras.end())
        cycle.direction = FromModelSpace(*d);
    const auto stance = cycle.clip->extras.find("stance");
    if (stance == cycle.clip->extras.end() || !stance->is_array()) {
        throw ModelError(std::string("the clip \"") + name + "\" does not say when its feet are down");
    }
    for (const auto& s : *stance) {
        // The model's left foot stays the figure's left in the game's world.
        cycle.stance.push_back(
            {s.at("foot") == "L" ? Foot::left : Foot::right, s.at("from").get<float>(), s.at("to").get<float>()});
    }
    return cycle;
}

KickClip BodyClips::KickOf(const char* name) const {
    KickClip kick;
    kick.clip = &Find(name);
    kick.contact = Number(*kick.clip, "contact");
    const auto foot = kick.clip->extras.find("foot");
    // A kick that names no foot, or anything but "L", is taken as right-footed.
    kick.footJoint = foot != kick.clip->extras.end() && *foot == "L" ? footL_ : footR_;
    const auto point = kick.clip->extras.find("contactPoint");
    if (point == kick.clip->extras.end())
        throw ModelError(std::string("the clip \"") + name + "\" has no contact point");
    kick.contactPoint = FromModelSpace(*point);
    return kick;
}

// The same kick with the other foot: every joint takes the turn of its other-side twin reflected
// in the body's middle plane (x to -x). The skeleton is symmetric and rests unturned, so the
// reflection of a pose is a pose.
KickClip BodyClips::MirroredKick(const KickClip& kick, Clip& into) const {
    const host::resources::Skeleton& skeleton = model_->skeleton;
    // The copy keeps key times and extras; only joints, rotations and translations are rewritten
    // below.
    into = *kick.clip;
    into.name += ".Mirrored";
    for (host::resources::ClipChannel& c : into.channels) {
        if (c.joint < 0) continue;
        c.joint = skeleton.Find(OtherSide(skeleton.joints[static_cast<std::size_t>(c.joint)].name));
        if (c.path == host::resources::ClipChannel::Path::rotation) {
            // Keys are x, y, z, w. Reflecting x keeps a turn about x and reverses those about y
            // and z: (0.1, 0.2, 0.3, w) becomes (0.1, -0.2, -0.3, w).
            for (std::size_t i = 0; i + 3 < c.values.size(); i += 4) {
                c.values[i + 1] = -c.values[i + 1];
                c.values[i + 2] = -c.values[i + 2];
            }
        } else if (c.path == host::resources::ClipChannel::Path::translation) {
            for (std::size_t i = 0; i + 2 < c.values.size(); i += 3) c.values[i] = -c.values[i];
        }
    }
    // The contact time carries over, since mirroring leaves the timing alone.
    KickClip mirrored = kick;
    mirrored.clip = &into;
    mirrored.footJoint = kick.footJoint == footR_ ? footL_ : footR_;
    mirrored.contactPoint.x = -kick.contactPoint.x;
    return mirrored;
}

}  // namespace Others
