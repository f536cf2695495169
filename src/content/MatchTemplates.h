#pragma once
// The templates of a match: the stadium (pitch, goals, zones and their restart spots, ball, both
// teams with their own nodes, camera) and the player, built from data/pitch.json and
// data/player.json.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "content/FormationData.h"
#include "host/Math.h"
#include "host/resources/Resources.h"

namespace Others {
class BodyClips;
}

namespace host {
struct AnimatorController;
namespace resources {
struct ModelData;
}
class Scene;
class Template;
}  // namespace host

namespace Content {

// Where the lines are painted, in metres.
struct PitchMarkings {
    float lineWidth = 0.12f;
    float centreCircleRadius = 9.15f;
    float spotRadius = 0.2f;
    float penaltyAreaDepth = 16.5f;
    float penaltyAreaWidth = 40.32f;
    float goalAreaDepth = 5.5f;
    float goalAreaWidth = 18.32f;
    float penaltySpotDistance = 11.0f;
    float penaltyArcRadius = 9.15f;
    float cornerArcRadius = 1.0f;
    int stripes = 20;
};

struct PitchLayout {
    PitchSize size;
    PitchMarkings markings;
    std::string grassColour = "#3c8d3a";
    std::string mownColour = "#347c32";
    std::string lineColour = "#f2f2ea";
    float groundRestitution = 0.55f;
    float groundFriction = 0.6f;
    float groundMargin = 12.0f;
    float wallHeight = 40.0f;
    float wallThickness = 1.0f;
    float wallRestitution = 0.3f;
    float goalWidth = 7.32f;
    float goalHeight = 2.44f;
    float goalDepth = 2.0f;
    float postRadius = 0.06f;
    float netThickness = 0.05f;
    float postRestitution = 0.7f;
    float netRestitution = 0.1f;
    float ballRadius = 0.11f;
    float ballMass = 0.43f;
    float ballRestitution = 0.6f;
    float ballFriction = -5.0f;
    float ballDrawnScale = 1.0f;  // how much larger than itself the ball is drawn
    float zoneDepth = 10.0f;
    float zoneHeight = 40.0f;
    // In a team's own frame, for the corner on its left (-x); the right corner mirrors it.
    host::Vec3 cornerKickSpot;
    host::Vec3 cornerKickTakerSpot;
    host::Vec3 goalKickSpot;
    host::Vec3 keeperSpot;
    host::Vec3 kickOffPosition;
    float kickOffYaw = 0.0f;
    std::vector<float> supportSpotsX;
    std::vector<float> supportSpotsZ;
    int halfLength = 0;
    float additionalTimeMin = 1.0f;
    float additionalTimeMax = 4.0f;
    bool useExternalMatchSettings = true;
    float cameraHeight = 15.0f;
    float cameraDistance = 20.0f;
    float cameraFieldOfView = 60.0f;  // vertical, degrees
    float cameraFollowSpeed = 2.0f;
    float cameraMinX = -14.0f, cameraMaxX = 54.0f, cameraMinZ = -45.0f, cameraMaxZ = 45.0f;
};

// The footballer's model and his clips as his animation plays them, read from the data folder
// the first time something draws or poses a body (a headless match never does). A model that
// cannot be read or lacks a clip or joint the animation needs is a DataError naming player.json's
// "model" (a mesh that "meshes" names and the model lacks, one naming that entry), thrown to that
// first caller and to each after it.
class PlayerBody {
public:
    PlayerBody(DataValue model, std::string path, DataValue meshes);

    std::shared_ptr<const host::resources::ModelData> Model() const;
    std::shared_ptr<const Others::BodyClips> Clips() const;

private:
    void Load() const;

    DataValue model_;
    std::string path_;
    DataValue meshes_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const host::resources::ModelData> body_;
    mutable std::shared_ptr<const Others::BodyClips> clips_;
};

// What the match officials wear of the footballer's body: its meshes and the textures of the
// officials' kit, and a skin for each of the three.
struct OfficialsLook {
    std::vector<std::string> meshes;
    std::string kit;
    std::string socks;
    std::string boots;
    std::vector<std::string> skins;
};

struct PlayerLayout {
    float capsuleRadius = 0.35f;
    float capsuleHeight = 1.8f;
    float slowingRadius = 0.0f;
    float steeringForce = 1.0f;
    std::shared_ptr<const host::AnimatorController> animator;
    std::shared_ptr<const PlayerBody> body;
    std::vector<std::string> meshes;
    OfficialsLook officials;
};

PitchLayout ReadPitch(const DataValue& root);
PitchLayout LoadPitch();
// The grass's texture: the "pitch" pattern with the ground's measures and colours.
std::shared_ptr<const host::resources::Texture> PitchTexture(const PitchLayout& p);
PlayerLayout LoadPlayer();
// The player template from a parsed player.json; its animator and model are read from the data folder.
PlayerLayout ReadPlayer(const DataValue& root);

host::Template& RegisterStadiumTemplate(host::Scene& scene, const PitchLayout& pitch);
// The stadium with the match officials on the pitch, in the player's body.
host::Template& RegisterStadiumTemplate(host::Scene& scene, const PitchLayout& pitch, const PlayerLayout& officials);
host::Template& RegisterPlayerTemplate(host::Scene& scene, const PlayerLayout& player);

}  // namespace Content
