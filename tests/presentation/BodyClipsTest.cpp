// The footballer's clips as the body animation reads them from the shipped model: which foot is
// down when in each cycle, and the kicks made for the other foot.

#include <gtest/gtest.h>

#include "content/MatchTemplates.h"
#include "host/animation/Pose.h"
#include "presentation/BodyClips.h"

namespace {

using Others::BodyClips;
using Others::Foot;

const BodyClips& Clips() {
    static const Content::PlayerLayout layout = Content::LoadPlayer();
    return *layout.body->Clips();
}

TEST(BodyClips, TheFootDownInEachCycleIsTheOneThatLandedLast) {
    const BodyClips& c = Clips();
    const struct {
        const Others::CycleClip* cycle;
        float at;      // seconds into the cycle
        int expected;  // 0 left, 1 right, -1 both feet in the air
    } cases[] = {
        {&c.Jog(), 0.0f, 0},
        {&c.Jog(), 0.1f, 0},
        {&c.Jog(), 0.2f, -1},
        {&c.Jog(), 0.4f, 1},
        {&c.Jog(), 0.6f, -1},
        {&c.Sprint(), 0.05f, 0},
        {&c.Sprint(), 0.2f, -1},
        {&c.Sprint(), 0.35f, 1},
        // A walk has both feet down as each lands: the one just landed counts.
        {&c.Walk(), 0.03f, 0},
        {&c.Walk(), 0.3f, 0},
        {&c.Walk(), 0.53f, 1},
        {&c.Walk(), 0.9f, 1},
    };
    for (const auto& k : cases) {
        const Others::FootDown* down = k.cycle->Planted(k.at);
        const int got = down ? static_cast<int>(down->foot) : -1;
        EXPECT_EQ(got, k.expected) << k.cycle->clip->name << " at " << k.at;
    }
}

TEST(BodyClips, AWalksRightFootCarriedOverTheCycleLandedInTheCycleBefore) {
    const Others::CycleClip& walk = Clips().Walk();
    for (const Others::FootDown& d : walk.stance) {
        if (d.foot == Foot::right && d.from == 0.0f)
            EXPECT_LT(walk.Landing(d), 0.0f);
        else
            EXPECT_EQ(walk.Landing(d), d.from);
    }
}

TEST(BodyClips, EachKickHasItsMirrorForTheLeftFoot) {
    const BodyClips& c = Clips();
    const host::resources::Skeleton& skeleton = c.Skeleton();
    for (auto kind : {BodyClips::KickKind::kick, BodyClips::KickKind::pass, BodyClips::KickKind::loftedPass,
                      BodyClips::KickKind::shot}) {
        const Others::KickClip& right = c.Kick(kind, Foot::right);
        const Others::KickClip& left = c.Kick(kind, Foot::left);
        SCOPED_TRACE(right.clip->name);
        EXPECT_EQ(right.footJoint, c.FootJoint(Foot::right));
        EXPECT_EQ(left.footJoint, c.FootJoint(Foot::left));
        EXPECT_EQ(left.contact, right.contact);
        EXPECT_EQ(left.contactPoint.x, -right.contactPoint.x);

        // At the contact the left boot's striking point stands where the right one's does,
        // reflected across the body's middle.
        host::animation::Pose pose;
        std::vector<host::Mat4> places;
        host::animation::SampleClip(skeleton, *right.clip, right.contact, false, pose);
        host::animation::ModelSpace(skeleton, pose, places);
        const host::Vec3 r = places[static_cast<std::size_t>(right.footJoint)].TransformPoint(right.contactPoint);
        host::animation::SampleClip(skeleton, *left.clip, left.contact, false, pose);
        host::animation::ModelSpace(skeleton, pose, places);
        const host::Vec3 l = places[static_cast<std::size_t>(left.footJoint)].TransformPoint(left.contactPoint);
        EXPECT_NEAR(l.x, -r.x, 1e-4f);
        EXPECT_NEAR(l.y, r.y, 1e-4f);
        EXPECT_NEAR(l.z, r.z, 1e-4f);
        // The clips are made for a ball 0.7 m ahead: the boot is on it.
        EXPECT_NEAR(r.x, 0.0f, 0.1f);
        EXPECT_NEAR(r.z, 0.65f, 0.1f);
    }
}

// The template's body is read when something first asks for it, not with player.json: a model
// that is missing or lacks a mesh the file names is told then, naming the entry, each time.
TEST(BodyClips, ThePlayersBodyIsReadWhenFirstAskedForAndABadOneIsToldWhere) {
    const auto player = [](const std::string& model, const std::string& meshes) {
        return Content::ReadPlayer(
            Content::DataFile::FromText("player.json", R"({"capsule": {"radius": 0.35, "height": 1.8},
                                                          "steering": {"slowingRadius": 0, "steeringForce": 1},
                                                          "animator": "animation/player.json", "model": ")" +
                                                           model + R"(", "meshes": [)" + meshes + "]}")
                .Root());
    };
    const struct {
        const char* name;
        std::string model, meshes;
        const char* keyPath;
    } bad[] = {
        {"a model that is not there", "models/none.glb", R"("Skin")", "model"},
        {"a mesh the model lacks", "models/player.glb", R"("Skin", "Cape")", "meshes[1]"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        const Content::PlayerLayout layout = player(c.model, c.meshes);
        ASSERT_NE(layout.body, nullptr);
        for (int ask = 0; ask < 2; ++ask) {
            try {
                (ask == 0 ? static_cast<void>(layout.body->Model()) : static_cast<void>(layout.body->Clips()));
                ADD_FAILURE() << "read";
            } catch (const Content::DataError& e) {
                EXPECT_EQ(e.KeyPath(), c.keyPath) << e.what();
            }
        }
    }
    const Content::PlayerLayout good = player("models/player.glb", R"("Skin", "Boots")");
    const auto clips = good.body->Clips();
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(&clips->Skeleton(), &good.body->Model()->skeleton);
    EXPECT_EQ(good.body->Clips(), clips) << "read once";
}

}  // namespace
