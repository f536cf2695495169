/*
 * Reads the pitch and player data into PitchLayout and PlayerLayout, and registers templates that
 * build the match's node trees from them. Data goes one way: the Load functions open the file, the
 * Read functions check ranges and fill a layout, and the Register functions hand the scene a
 * builder holding its own copy. The builders use the numbers without checking them again, so a new
 * field needs its range set while reading. Layers are looked up by name during the build and must
 * be defined by then. The player's model is read on first demand through PlayerBody.
 */
#include "content/MatchTemplates.h"

#include "content/AnimatorControllerData.h"
#include "host/Scene.h"
#include "host/animation/Animator.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/LayerMask.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"

#include "host/render/Renderer.h"
#include "host/render/Skin.h"
#include "host/resources/Model.h"
#include "host/ui/Widgets.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/GoalKickCornerKickTrigger.h"
#include "match/Stadium.h"
#include "match/ThrowInTrigger.h"
#include "player/AnimationController.h"
#include "player/Player.h"
#include "player/SteeringBehaviours.h"
#include "player/SteeringBehavioursController.h"
#include "presentation/BallAppearance.h"
#include "presentation/BodyAnimation.h"
#include "presentation/BodyClips.h"
#include "presentation/CameraController.h"
#include "presentation/OfficialBody.h"
#include "team/Team.h"

namespace Content {

using host::Node;
using host::Quat;
using host::Vec3;

// The order of the sections matters: the pitch's size is read first because the ranges of the
// markings, the restart spots and the support spots are taken from it.
PitchLayout ReadPitch(const DataValue& root) {
    root.OnlyKeys({"pitch", "markings", "colours", "ground", "walls", "goal", "ball", "zones", "restartSpots", "team",
                   "match", "camera"});
    PitchLayout p;
    const DataValue pitch = root["pitch"];
    pitch.OnlyKeys({"length", "width"});
    // The file gives full sizes and the layout keeps halves, since the pitch is centred on the
    // origin: a length of 100 becomes 50, and the goal lines lie at z = 50 and z = -50.
    p.size.halfLength = pitch["length"].FloatIn(20.0f, 200.0f) * 0.5f;
    p.size.halfWidth = pitch["width"].FloatIn(20.0f, 200.0f) * 0.5f;
    const DataValue markings = root["markings"];
    markings.OnlyKeys({"lineWidth", "centreCircleRadius", "spotRadius", "penaltyArea", "goalArea",
                       "penaltySpotDistance", "penaltyArcRadius", "cornerArcRadius", "stripes"});
    PitchMarkings& m = p.markings;
    m.lineWidth = markings["lineWidth"].FloatIn(0.01f, 1.0f);
    m.centreCircleRadius = markings["centreCircleRadius"].FloatIn(0.5f, p.size.halfWidth);
    m.spotRadius = markings["spotRadius"].FloatIn(0.01f, 1.0f);
    // Reads one box in front of the goal. Its depth may reach the halfway line but not cross it,
    // and its width may be the whole pitch but no more.
    const auto area = [&](const char* key, float& depth, float& width) {
        const DataValue a = markings[key];
        a.OnlyKeys({"depth", "width"});
        depth = a["depth"].FloatIn(0.5f, p.size.halfLength);
        width = a["width"].FloatIn(1.0f, p.size.halfWidth * 2.0f);
    };
    area("penaltyArea", m.penaltyAreaDepth, m.penaltyAreaWidth);
    area("goalArea", m.goalAreaDepth, m.goalAreaWidth);
    // Both measures must be strictly smaller: a goal area as wide as the penalty area is refused
    // even when it is less deep.
    if (m.goalAreaDepth >= m.penaltyAreaDepth || m.goalAreaWidth >= m.penaltyAreaWidth) {
        markings["goalArea"].Fail("the goal area must lie inside the penalty area");
    }
    m.penaltySpotDistance = markings["penaltySpotDistance"].FloatIn(1.0f, p.size.halfLength);
    m.penaltyArcRadius = markings["penaltyArcRadius"].FloatIn(0.5f, p.size.halfWidth);
    m.cornerArcRadius = markings["cornerArcRadius"].FloatIn(0.1f, 10.0f);
    m.stripes = markings["stripes"].IntIn(1, 200);
    const DataValue colours = root["colours"];
    colours.OnlyKeys({"grass", "grassMown", "lines"});
    const auto colour = [&](const char* key, std::string& into) {
        into = colours[key].String();
        // The text is kept rather than the parsed colour. PitchTexture parses it again and
        // dereferences the result without a test, so a colour that does not parse has to be
        // stopped here.
        if (!host::resources::ParseColour(into)) colours[key].Fail("must be a colour as #rrggbb");
    };
    colour("grass", p.grassColour);
    colour("grassMown", p.mownColour);
    colour("lines", p.lineColour);
    const DataValue ground = root["ground"];
    ground.OnlyKeys({"restitution", "friction", "margin"});
    p.groundRestitution = ground["restitution"].FloatIn(0.0f, 1.0f);
    p.groundFriction = ground["friction"].FloatIn(0.0f, 1.0f);
    p.groundMargin = ground["margin"].FloatIn(2.0f, 50.0f);
    const DataValue walls = root["walls"];
    walls.OnlyKeys({"height", "thickness", "restitution"});
    p.wallHeight = walls["height"].FloatIn(1.0f, 200.0f);
    p.wallThickness = walls["thickness"].FloatIn(0.1f, 10.0f);
    p.wallRestitution = walls["restitution"].FloatIn(0.0f, 1.0f);
    const DataValue goal = root["goal"];
    goal.OnlyKeys({"width", "height", "depth", "postRadius", "netThickness", "postRestitution", "netRestitution"});
    p.goalWidth = goal["width"].FloatIn(1.0f, 20.0f);
    p.goalHeight = goal["height"].FloatIn(0.5f, 10.0f);
    p.goalDepth = goal["depth"].FloatIn(0.5f, 10.0f);
    p.postRadius = goal["postRadius"].FloatIn(0.01f, 0.5f);
    p.netThickness = goal["netThickness"].FloatIn(0.01f, 0.5f);
    p.postRestitution = goal["postRestitution"].FloatIn(0.0f, 1.0f);
    p.netRestitution = goal["netRestitution"].FloatIn(0.0f, 1.0f);
    const DataValue ball = root["ball"];
    ball.OnlyKeys({"radius", "mass", "restitution", "friction", "drawnScale"});
    p.ballRadius = ball["radius"].FloatIn(0.01f, 1.0f);
    p.ballMass = ball["mass"].FloatIn(0.01f, 10.0f);
    p.ballRestitution = ball["restitution"].FloatIn(0.0f, 1.0f);
    // This friction is zero or negative, unlike the ground's, which runs from 0 to 1. The two go
    // to different places: this one to the Ball component, the ground's to its box collider.
    p.ballFriction = ball["friction"].FloatIn(-5.0f, 0.0f);
    // An optional key: without it the layout keeps the value it was created with.
    if (auto drawn = ball.Find("drawnScale")) p.ballDrawnScale = drawn->FloatIn(1.0f, 3.0f);
    const DataValue zones = root["zones"];
    zones.OnlyKeys({"depth", "height"});
    p.zoneDepth = zones["depth"].FloatIn(1.0f, 100.0f);
    p.zoneHeight = zones["height"].FloatIn(1.0f, 200.0f);
    const DataValue spots = root["restartSpots"];
    spots.OnlyKeys({"cornerKick", "cornerKickTaker", "goalKick", "keeper"});
    p.cornerKickSpot = spots["cornerKick"].Vector();
    p.cornerKickTakerSpot = spots["cornerKickTaker"].Vector();
    p.goalKickSpot = spots["goalKick"].Vector();
    p.keeperSpot = spots["keeper"].Vector();
    // The spots are in a team's own frame, where its goal is at +z. On a pitch 100 long and 60
    // wide, {-10, 0, 45} passes, while x = 10 or z = -45 is refused. They are given for the left
    // side because BuildTeam uses them as they are there and flips x for the right. The corner
    // taker's spot is left out of the check, so it may lie outside the lines.
    for (const auto& [name, spot] : {std::pair{"cornerKick", p.cornerKickSpot}, std::pair{"goalKick", p.goalKickSpot},
                                     std::pair{"keeper", p.keeperSpot}}) {
        if (std::fabs(spot.x) >= p.size.halfWidth || std::fabs(spot.z) >= p.size.halfLength || spot.z <= 0.0f ||
            spot.x >= 0.0f) {
            spots[name].Fail("must lie on the pitch, in the team's own half on its left (-x)");
        }
    }
    const DataValue team = root["team"];
    team.OnlyKeys({"kickOffPosition", "supportSpots"});
    const DataValue kickOff = team["kickOffPosition"];
    kickOff.OnlyKeys({"position", "yaw"});
    p.kickOffPosition = kickOff["position"].Vector();
    p.kickOffYaw = kickOff["yaw"].FloatIn(-360.0f, 360.0f);
    const DataValue support = team["supportSpots"];
    support.OnlyKeys({"x", "z"});
    // The x and z lists are independent of each other and may differ in length. BuildTeam pairs
    // each z with each x, so three x values and two z values make six spots.
    for (std::size_t i = 0; i < support["x"].Size(); ++i) {
        p.supportSpotsX.push_back(support["x"].At(i).FloatIn(-p.size.halfWidth, p.size.halfWidth));
    }
    for (std::size_t i = 0; i < support["z"].Size(); ++i) {
        p.supportSpotsZ.push_back(support["z"].At(i).FloatIn(-p.size.halfLength, p.size.halfLength));
    }
    const DataValue match = root["match"];
    match.OnlyKeys({"halfLength", "additionalTimeRange", "useExternalMatchSettings"});
    // Not to be confused with p.size.halfLength, which is half the pitch: this whole number goes
    // to Stadium::SetHalfLength.
    p.halfLength = match["halfLength"].IntIn(0, 45);
    const Others::Range added = match["additionalTimeRange"].Range();
    p.additionalTimeMin = added.min;
    p.additionalTimeMax = added.max;
    p.useExternalMatchSettings = match["useExternalMatchSettings"].Bool();
    const DataValue camera = root["camera"];
    camera.OnlyKeys({"height", "distance", "fieldOfView", "followSpeed", "box"});
    p.cameraHeight = camera["height"].FloatIn(1.0f, 200.0f);
    p.cameraFieldOfView = camera["fieldOfView"].FloatIn(5.0f, 120.0f);
    // The camera's x position, not a length, which is why it may be negative: -40 puts the camera
    // 40 to the -x side of the centre.
    p.cameraDistance = camera["distance"].FloatIn(-200.0f, 200.0f);
    p.cameraFollowSpeed = camera["followSpeed"].FloatIn(0.0f, 100.0f);
    const DataValue box = camera["box"];
    box.OnlyKeys({"minX", "maxX", "minZ", "maxZ"});
    p.cameraMinX = box["minX"].Float();
    p.cameraMaxX = box["maxX"].Float();
    p.cameraMinZ = box["minZ"].Float();
    p.cameraMaxZ = box["maxZ"].Float();
    // Equal limits are accepted; only a minimum above its maximum is refused.
    if (p.cameraMinX > p.cameraMaxX || p.cameraMinZ > p.cameraMaxZ) box.Fail("min must not exceed max");
    return p;
}

PitchLayout LoadPitch() { return ReadPitch(DataFile::Load("pitch.json").Root()); }

// Stores its arguments and reads no model. The two data values are kept so that Load, which may
// run much later, can still report a fault against the key that caused it.
PlayerBody::PlayerBody(DataValue model, std::string path, DataValue meshes)
    : model_(std::move(model)), path_(std::move(path)), meshes_(std::move(meshes)) {}

std::shared_ptr<const host::resources::ModelData> PlayerBody::Model() const {
    Load();
    return body_;
}

std::shared_ptr<const Others::BodyClips> PlayerBody::Clips() const {
    Load();
    return clips_;
}

// Does the work once, whichever of Model and Clips is called first, and the lock makes a second
// thread wait for the result. A set clips_ means finished. A failure leaves both fields unset, so
// the next call tries again and reports the fault again. The callers copy their pointer after the
// lock is released, which works because Load leaves both fields alone once clips_ is set.
void PlayerBody::Load() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (clips_) return;
    std::shared_ptr<const host::resources::ModelData> body;
    // A ModelError knows nothing of the data file, so it is reported again through the "model"
    // value. The same is done for the clips below.
    try {
        body = host::resources::SharedModel(path_);
    } catch (const host::resources::ModelError& e) {
        model_.Fail(e.what());
    }
    if (body->skeleton.joints.empty()) model_.Fail("the model has no skeleton");
    std::shared_ptr<const Others::BodyClips> clips;
    try {
        clips = std::make_shared<const Others::BodyClips>(body);
    } catch (const host::resources::ModelError& e) {
        model_.Fail(e.what());
    }
    // The mesh names can be compared with the model only now that it is loaded. ReadPlayer accepts
    // them unchecked, so a misspelt name shows up at the first use of the body.
    for (std::size_t i = 0; i < meshes_.Size(); ++i) {
        if (!body->FindMesh(meshes_.At(i).String())) meshes_.At(i).Fail("the model has no mesh of that name");
    }
    // Both fields are set together and after the last check, so a body with a missing mesh is
    // never kept. Setting clips_ any earlier would make the next call return early and skip the
    // checks.
    body_ = std::move(body);
    clips_ = std::move(clips);
}

PlayerLayout LoadPlayer() { return ReadPlayer(DataFile::Load("player.json").Root()); }

PlayerLayout ReadPlayer(const DataValue& root) {
    root.OnlyKeys({"capsule", "steering", "animator", "model", "meshes", "officials"});
    PlayerLayout p;
    const DataValue capsule = root["capsule"];
    capsule.OnlyKeys({"radius", "height"});
    p.capsuleRadius = capsule["radius"].FloatIn(0.05f, 2.0f);
    p.capsuleHeight = capsule["height"].FloatIn(0.5f, 4.0f);
    const DataValue steering = root["steering"];
    steering.OnlyKeys({"slowingRadius", "steeringForce"});
    p.slowingRadius = steering["slowingRadius"].FloatIn(0.0f, 100.0f);
    p.steeringForce = steering["steeringForce"].FloatIn(0.0f, 100.0f);
    // The animator's file is loaded during this call, unlike the model, whose path is only handed
    // to PlayerBody below.
    p.animator = LoadAnimatorController(root["animator"].RelativePath());
    const DataValue model = root["model"];
    p.body =
        std::make_shared<const PlayerBody>(model, (DataDirectory() / model.RelativePath()).string(), root["meshes"]);
    const DataValue meshes = root["meshes"];
    for (std::size_t i = 0; i < meshes.Size(); ++i) p.meshes.push_back(meshes.At(i).String());
    // A body without officials' clothes is one nobody officiates in (a stadium built with it has
    // no officials).
    if (!root.Has("officials")) return p;
    const DataValue officials = root["officials"];
    officials.OnlyKeys({"meshes", "kit", "socks", "boots", "skins"});
    const DataValue worn = officials["meshes"];
    for (std::size_t i = 0; i < worn.Size(); ++i) {
        const std::string name = worn.At(i).String();
        // The officials wear meshes of the same body, so their names are looked up in p.meshes.
        // That list must therefore be filled before this loop runs.
        if (std::find(p.meshes.begin(), p.meshes.end(), name) == p.meshes.end())
            worn.At(i).Fail("not one of the body's meshes");
        p.officials.meshes.push_back(name);
    }
    p.officials.kit = officials["kit"].String();
    p.officials.socks = officials["socks"].String();
    p.officials.boots = officials["boots"].String();
    const DataValue skins = officials["skins"];
    // BuildOfficials picks a skin with the official's Who value as the index, so the count is
    // fixed and the order in the file decides who gets which.
    if (skins.Size() != 3) skins.Fail("a skin for each of the referee and his two assistants");
    for (std::size_t i = 0; i < skins.Size(); ++i) p.officials.skins.push_back(skins.At(i).String());
    return p;
}

// Describes the grass instead of filling in an image: a pattern name, three colours and named
// sizes. The colours must be ones that parse, as those from ReadPitch are, because the results are
// dereferenced directly.
std::shared_ptr<const host::resources::Texture> PitchTexture(const PitchLayout& p) {
    auto t = std::make_shared<host::resources::Texture>();
    t->path = "Pitch/Grass";
    t->pattern = "pitch";
    t->colours = {*host::resources::ParseColour(p.grassColour), *host::resources::ParseColour(p.mownColour),
                  *host::resources::ParseColour(p.lineColour)};
    const PitchMarkings& m = p.markings;
    // Sizes go back from halves to full measures here. The surface adds the margin on both sides:
    // a length of 100 with a margin of 5 gives a surfaceLength of 110. BuildStadium scales the
    // drawn grass by the same sum, and the two must stay equal for the lines to fall where the
    // markings say.
    t->numbers = {{"length", p.size.halfLength * 2.0f},
                  {"width", p.size.halfWidth * 2.0f},
                  {"surfaceLength", (p.size.halfLength + p.groundMargin) * 2.0f},
                  {"surfaceWidth", (p.size.halfWidth + p.groundMargin) * 2.0f},
                  {"lineWidth", m.lineWidth},
                  {"centreCircleRadius", m.centreCircleRadius},
                  {"spotRadius", m.spotRadius},
                  {"penaltyAreaDepth", m.penaltyAreaDepth},
                  {"penaltyAreaWidth", m.penaltyAreaWidth},
                  {"goalAreaDepth", m.goalAreaDepth},
                  {"goalAreaWidth", m.goalAreaWidth},
                  {"penaltySpotDistance", m.penaltySpotDistance},
                  {"penaltyArcRadius", m.penaltyArcRadius},
                  {"cornerArcRadius", m.cornerArcRadius},
                  {"goalWidth", p.goalWidth},
                  {"stripes", static_cast<float>(m.stripes)}};
    return t;
}

namespace {

// The layer of that name; the match cannot be built without the layers the scene names.
int NamedLayer(const char* name) {
    // A negative number is the answer for an unknown name. Throwing here ends the build at once
    // instead of putting a node on a layer that does not exist.
    const int layer = host::LayerMask::NameToLayer(name);
    if (layer < 0) throw DataError("layers.json", "layers", std::string("no layer is named \"") + name + "\"");
    return layer;
}

// Takes the box's centre and its half sizes, not its full ones. The ground, for example, has its
// centre at y = -0.5 and a half height of 0.5, which puts its top at y = 0. The node is returned
// so that the caller can set more on it.
Node& StaticBox(Node& parent, std::string name, Vec3 centre, Vec3 half, float restitution, int layer) {
    Node& n = parent.AddChild(std::move(name));
    n.SetLocalPosition(centre);
    n.SetLayer(layer);
    auto& box = n.AddComponent<host::BoxCollider>(half);
    box.SetRestitution(restitution);
    return n;
}

Node& Spot(Node& parent, std::string name, Vec3 local, float yaw = 0.0f) {
    Node& n = parent.AddChild(std::move(name));
    n.SetLocalPosition(local);
    n.SetLocalRotation(Quat::Yaw(yaw));
    return n;
}

// Posts, bar and nets of the goal on the line at z = +halfLength (sign +1) or -halfLength (-1).
void GoalFrame(Node& parent, const PitchLayout& p, float sign) {
    Node& frame = parent.AddChild(sign > 0 ? "GoalFrameNorth" : "GoalFrameSouth");
    const float line = sign * p.size.halfLength;
    // The post's centre stands one radius outside the opening, so goalWidth is the clear space
    // between the posts: a width of 7 and a radius of 0.1 give 3.6, with the inner face at 3.5.
    const float postX = p.goalWidth * 0.5f + p.postRadius;
    for (float side : {-1.0f, 1.0f}) {
        Node& post = frame.AddChild(side < 0 ? "LeftPost" : "RightPost");
        post.SetLocalPosition({side * postX, (p.goalHeight + p.postRadius) * 0.5f, line});
        auto& c = post.AddComponent<host::CapsuleCollider>(p.postRadius, p.goalHeight + p.postRadius * 2.0f);
        c.SetRestitution(p.postRestitution);
    }
    Node& bar = frame.AddChild("Crossbar");
    // One radius above goalHeight, so that the bar's underside is at goalHeight. Its length of
    // goalWidth plus four radii reaches the outer faces of both posts: 7 and 0.1 give 7.4, which
    // is twice 3.7.
    bar.SetLocalPosition({0.0f, p.goalHeight + p.postRadius, line});
    auto& c = bar.AddComponent<host::CapsuleCollider>(p.postRadius, p.goalWidth + p.postRadius * 4.0f,
                                                      host::CapsuleCollider::Axis::X);
    c.SetRestitution(p.postRestitution);
    const float half = p.netThickness * 0.5f;
    // The centre of the back net, half a thickness further out than the goal's depth, so that its
    // inner face lies exactly goalDepth behind the line. With the line at 50, a depth of 2 and a
    // thickness of 0.1, the centre is at 52.05 and the net fills 52.0 to 52.1. For the other goal,
    // sign turns the whole sum round.
    const float back = line + sign * (p.goalDepth + half);
    const int layer = NamedLayer("Default");
    StaticBox(frame, "BackNet", {0.0f, p.goalHeight * 0.5f, back}, {postX + p.postRadius, p.goalHeight * 0.5f, half},
              p.netRestitution, layer);
    for (float side : {-1.0f, 1.0f}) {
        // Each side net starts at the outer face of its post and runs from the line back to the
        // back net. The roof net below starts in the same way at the top of the bar, so the nets
        // take nothing from the opening.
        StaticBox(frame, side < 0 ? "LeftNet" : "RightNet",
                  {side * (postX + p.postRadius + half), p.goalHeight * 0.5f, line + sign * p.goalDepth * 0.5f},
                  {half, p.goalHeight * 0.5f, p.goalDepth * 0.5f}, p.netRestitution, layer);
    }
    StaticBox(frame, "RoofNet", {0.0f, p.goalHeight + p.postRadius * 2.0f + half, line + sign * p.goalDepth * 0.5f},
              {postX + p.postRadius, half, p.goalDepth * 0.5f}, p.netRestitution, layer);
}

// A team's own nodes, in its own frame: its goal with the goal zone, the zones beside it with
// their restart spots, the formation root, the support spots and the kick-off spot.
Entities::Team& BuildTeam(Node& stadium, const PitchLayout& p, const char* name, float yaw, Others::Enums::Side side) {
    Node& node = stadium.AddChild(name);
    // Everything under this node is placed as if the team's goal were at +z, and the yaw alone
    // picks the end. Turned by 180, a local spot {-10, 0, 45} comes to {10, 0, -45} in the
    // stadium, so one set of numbers serves both teams.
    node.SetLocalRotation(Quat::Yaw(yaw));
    const float line = p.size.halfLength;
    // Beyond the line by the ball's diameter: a zone is entered once the ball has wholly crossed.
    const float beyond = p.ballRadius * 2.0f;

    Node& goalNode = node.AddChild("Goal");
    goalNode.SetLocalPosition({0.0f, 0.0f, line});
    goalNode.SetLocalRotation(Quat::Yaw(180.0f));  // forward points into the pitch
    // In the goal's frame the pitch is at +z: the zone lies behind the line, inside the net.
    const float goalZoneDepth = p.goalDepth - beyond;
    auto& goalBox =
        goalNode.AddComponent<host::BoxCollider>(Vec3{p.goalWidth * 0.5f, p.goalHeight * 0.5f, goalZoneDepth * 0.5f});
    // The centre is negative because the goal's node faces the pitch. With a goal 2 deep and a
    // ball of radius 0.1, beyond is 0.2 and the zone 1.8 deep, so its centre is at -1.1 and it
    // covers -0.2 to -2.0.
    goalBox.SetCenter({0.0f, p.goalHeight * 0.5f, -(beyond + goalZoneDepth * 0.5f)});
    goalBox.SetTrigger(true);
    auto& goal = goalNode.AddComponent<Entities::Goal>();

    // Added before the zones are built, because each zone's trigger stores a pointer to the team
    // as its owner.
    Entities::Team& team = node.AddComponent<Entities::Team>();
    std::vector<Others::GoalKickCornerKickTrigger*> lineZones;
    for (float sideX : {-1.0f, 1.0f}) {
        // The zone's node stays at the team's origin and its boxes are moved by their centres
        // instead. The restart spots hung under it can therefore use the team's coordinates just
        // as the file gives them; moving the node would move the spots too.
        Node& zone = node.AddChild(sideX < 0 ? "GoalLineLeft" : "GoalLineRight");
        // Beside the goal to beyond the corner, and above the goal's half on this side.
        const float inner = p.goalWidth * 0.5f + p.postRadius * 2.0f;
        // Reaches the inner face of the side wall, which BuildStadium puts at the same half width
        // plus margin.
        const float outer = p.size.halfWidth + p.groundMargin;
        const float zc = line + beyond + p.zoneDepth * 0.5f;
        auto& besideBox =
            zone.AddComponent<host::BoxCollider>(Vec3{(outer - inner) * 0.5f, p.zoneHeight * 0.5f, p.zoneDepth * 0.5f});
        besideBox.SetCenter({sideX * (inner + outer) * 0.5f, p.zoneHeight * 0.5f, zc});
        besideBox.SetTrigger(true);
        const float above = p.goalHeight + p.postRadius * 2.0f;
        // The second box covers this side's half of the goal, from the top of the bar up to the
        // zone's height, so that a ball over the bar meets this trigger and one under it the
        // goal's. With the top of the bar at 2.5 and a zone 10 high, the half height is 3.75 and
        // the centre 6.25, which spans 2.5 to 10.
        auto& aboveBox =
            zone.AddComponent<host::BoxCollider>(Vec3{inner * 0.5f, (p.zoneHeight - above) * 0.5f, p.zoneDepth * 0.5f});
        aboveBox.SetCenter({sideX * inner * 0.5f, (p.zoneHeight + above) * 0.5f, zc});
        aboveBox.SetTrigger(true);
        auto& trigger = zone.AddComponent<Others::GoalKickCornerKickTrigger>();
        const Vec3 mirror{sideX < 0 ? 1.0f : -1.0f, 1.0f, 1.0f};
        // Flips x for the right-hand zone and leaves it for the left, because the file's spots are
        // on the -x side. A corner spot at x = -29 becomes 29; y and z stay as they are.
        auto mirrored = [&mirror](Vec3 v) { return Vec3{v.x * mirror.x, v.y, v.z}; };
        trigger.cornerKickTackerSpot = &Spot(zone, "CornerKickTakerSpot", mirrored(p.cornerKickTakerSpot));
        trigger.cornerKickSpot = &Spot(zone, "CornerKickSpot", mirrored(p.cornerKickSpot));
        trigger.goalKickSpot = &Spot(zone, "GoalKickSpot", mirrored(p.goalKickSpot));
        trigger.keeperSpot = &Spot(zone, "KeeperSpot", mirrored(p.keeperSpot));
        trigger.owner = &team;
        lineZones.push_back(&trigger);
    }

    team.SetFormationRoot(&node.AddChild("FormationRoot"));
    Node& hotSpots = node.AddChild("HotSpots");
    // One node for each pair of z and x, row by row. If either list is empty there are no spots,
    // though the root is still handed to the team.
    for (float z : p.supportSpotsZ) {
        for (float x : p.supportSpotsX) Spot(hotSpots, "Spot", {x, 0.0f, z});
    }
    team.SetHotSpotsRoot(&hotSpots);
    team.SetKickOffPosition(&Spot(node, "KickOffPosition", p.kickOffPosition, p.kickOffYaw));
    // The players' root hangs from the stadium and not from the team's node, so what is placed
    // under it is not turned by the team's yaw.
    team.SetPlayersRoot(&stadium.AddChild(std::string(name) + "Players"));
    team.SetGoal(&goal);
    team.SetSide(side);
    goal.owner = &team;
    return team;
}

// What is drawn of the ground beyond the pitch: the stands and boards in place, each goal turned to
// face into the pitch, a flag at each corner.
void Scenery(Node& root, const PitchLayout& p) {
    const auto show = [](Node& node, const char* mesh) {
        node.AddComponent<host::render::Renderer>(mesh, host::render::Material{mesh, nullptr, {255, 255, 255, 255}});
    };
    // These nodes get renderers and no colliders. What the ball strikes comes from GoalFrame and
    // StaticBox, which follow the layout's sizes, while the goal drawn here takes only its place
    // from the layout. A changed goal width moves the posts the ball meets but not the drawn ones.
    Node& scenery = root.AddChild("Scenery");
    show(scenery.AddChild("Stands"), "Stands");
    show(scenery.AddChild("AdBoards"), "AdBoards");
    for (float sign : {1.0f, -1.0f}) {
        Node& goal = scenery.AddChild(sign > 0 ? "GoalNorth" : "GoalSouth");
        goal.SetLocalPosition({0.0f, 0.0f, sign * p.size.halfLength});
        goal.SetLocalRotation(Quat::Yaw(sign > 0 ? 180.0f : 0.0f));
        show(goal, "GoalFrame");
        show(goal.AddChild("Net"), "GoalNet");
        for (float side : {-1.0f, 1.0f}) {
            Node& flag = scenery.AddChild("CornerFlag");
            flag.SetLocalPosition({side * p.size.halfWidth, 0.0f, sign * p.size.halfLength});
            show(flag, "CornerFlag");
        }
    }
}

void BuildStadium(Node& root, const PitchLayout& p) {
    const int ground = NamedLayer("Ground");
    const float hl = p.size.halfLength;
    const float hw = p.size.halfWidth;
    const float m = p.groundMargin;

    Node& pitch = root.AddChild("Pitch");
    // The grass out to the walls, with the lines painted where the markings put them.
    pitch.AddComponent<host::render::Renderer>("Pitch",
                                               host::render::Material{"Grass", PitchTexture(p), {255, 255, 255, 255}},
                                               Vec3{(hw + m) * 2.0f, 1.0f, (hl + m) * 2.0f});
    // Its top is at y = 0, the height on which everything else stands. It is a wall's thickness
    // wider than the grass on each side, so the walls stand on it without a gap.
    Node& slab = StaticBox(pitch, "Ground", {0.0f, -0.5f, 0.0f},
                           {hw + m + p.wallThickness, 0.5f, hl + m + p.wallThickness}, p.groundRestitution, ground);
    slab.GetComponent<host::BoxCollider>()->SetFriction(p.groundFriction);
    const int walls = NamedLayer("Default");
    const float wh = p.wallHeight * 0.5f;
    const float t = p.wallThickness * 0.5f;
    // The inner face of each wall is at the edge of the grass. The north and south walls are
    // longer by the thickness at both ends and fill the corners, while the east and west walls fit
    // between them: with hw = 30, a margin of 5 and a thickness of 1, the north wall's half length
    // is 36.
    StaticBox(pitch, "WallNorth", {0.0f, wh, hl + m + t}, {hw + m + p.wallThickness, wh, t}, p.wallRestitution, walls);
    StaticBox(pitch, "WallSouth", {0.0f, wh, -(hl + m + t)}, {hw + m + p.wallThickness, wh, t}, p.wallRestitution,
              walls);
    StaticBox(pitch, "WallEast", {hw + m + t, wh, 0.0f}, {t, wh, hl + m}, p.wallRestitution, walls);
    StaticBox(pitch, "WallWest", {-(hw + m + t), wh, 0.0f}, {t, wh, hl + m}, p.wallRestitution, walls);
    GoalFrame(pitch, p, 1.0f);
    GoalFrame(pitch, p, -1.0f);
    Scenery(root, p);

    Node& points = root.AddChild("PitchPoints");
    Entities::Points pp;
    pp.centerSpot = &Spot(points, "CenterSpot", {0, 0, 0});
    // Top is +z and left is -x in the stadium's own frame, whichever team defends that end.
    pp.topLeft = &Spot(points, "TopLeft", {-hw, 0, hl});
    pp.topRight = &Spot(points, "TopRight", {hw, 0, hl});
    pp.bottomLeft = &Spot(points, "BottomLeft", {-hw, 0, -hl});
    pp.bottomRight = &Spot(points, "BottomRight", {hw, 0, -hl});

    for (float side : {-1.0f, 1.0f}) {
        Node& zone = root.AddChild(side < 0 ? "TouchLineWest" : "TouchLineEast");
        // The node faces into the pitch: the thrower is turned the same way.
        zone.SetLocalRotation(Quat::Yaw(side < 0 ? 90.0f : -90.0f));
        const float beyond = p.ballRadius * 2.0f;
        // Turned a quarter round, the box's local z runs across the line and its x along it.
        auto& box = zone.AddComponent<host::BoxCollider>(Vec3{hl, p.zoneHeight * 0.5f, p.zoneDepth * 0.5f});
        // Here the node itself is moved, unlike the goal-line zones. With hw = 30, a ball of
        // radius 0.1 and a zone 4 deep, the centre is at 32.2 and the zone covers 30.2 to 34.2, so
        // the ball must be wholly over the line to enter it.
        zone.SetLocalPosition({side * (hw + beyond + p.zoneDepth * 0.5f), 0.0f, 0.0f});
        box.SetCenter({0.0f, p.zoneHeight * 0.5f, 0.0f});
        box.SetTrigger(true);
        zone.AddComponent<Others::ThrowInTrigger>();
    }

    Node& ballNode = root.AddChild("Ball");
    ballNode.SetLocalPosition({0.0f, p.ballRadius, 0.0f});  // resting on the centre spot
    ballNode.SetTag("Ball");
    ballNode.SetLayer(NamedLayer("Ball"));
    auto& body = ballNode.AddComponent<host::RigidBody>();
    body.SetMass(p.ballMass);
    // The ball's node is its centre, the point it spins about.
    auto& sphere = ballNode.AddComponent<host::SphereCollider>(p.ballRadius);
    sphere.SetRestitution(p.ballRestitution);
    auto& ball = ballNode.AddComponent<Entities::Ball>();
    ball.SetFriction(p.ballFriction);
    // The drawing has a child node of its own, and the larger scale is set on its renderer, so the
    // collider above keeps the true radius.
    Node& mesh = ballNode.AddChild("BallMesh");
    auto& ballRenderer = mesh.AddComponent<host::render::Renderer>(
        "Ball", host::render::Material{"Ball", nullptr, {255, 255, 255, 255}});
    ballRenderer.SetCastsShadow(true);
    // Drawn larger than it is, so that it is found at a glance on a laptop or a phone.
    ballRenderer.SetScale(Vec3{p.ballDrawnScale, p.ballDrawnScale, p.ballDrawnScale});
    mesh.AddComponent<Others::BallAppearance>(p.ballRadius, p.ballDrawnScale);
    ball.ballMesh = &mesh;
    // Two heights taken from the goal's, both over the pitch's centre: a goal 2.5 high gives 2.0
    // for the top and 1.0 for the middle.
    ball.topTargetPosition = &Spot(root, "TopTargetPosition", {0.0f, p.goalHeight * 0.8f, 0.0f});
    ball.middleTargetPosition = &Spot(root, "MiddleTargetPosition", {0.0f, p.goalHeight * 0.4f, 0.0f});

    auto& stadium = root.AddComponent<Entities::Stadium>();
    // Home defends the goal at -z and is turned half round; away defends +z.
    Entities::Team& home = BuildTeam(root, p, "HomeTeam", 180.0f, Others::Enums::Side::home);
    Entities::Team& away = BuildTeam(root, p, "AwayTeam", 0.0f, Others::Enums::Side::away);
    // The teams point at each other, so this has to wait until both are built.
    home.SetOpponents(&away);
    away.SetOpponents(&home);
    stadium.SetHomeTeam(&home);
    stadium.SetAwayTeam(&away);
    stadium.SetPitchPoints(pp);
    stadium.SetHalfLength(p.halfLength);
    stadium.SetAdditionalTimeRange({p.additionalTimeMin, p.additionalTimeMax});
    stadium.SetUseExternalMatchSettings(p.useExternalMatchSettings);

    Node& cameraNode = root.AddChild("MainCamera");
    cameraNode.SetTag("MainCamera");
    // Placed with the same distance and height that the controller is given below, so the two
    // start in agreement, level with the halfway line.
    cameraNode.SetLocalPosition({p.cameraDistance, p.cameraHeight, 0.0f});
    cameraNode.AddComponent<host::render::Camera>().fieldOfView = p.cameraFieldOfView;
    auto& camera = cameraNode.AddComponent<CameraController>();
    camera.distance = p.cameraDistance;
    camera.height = p.cameraHeight;
    camera.cameraFollowSpeed = p.cameraFollowSpeed;
    camera.autoFollowTarget = true;
    camera.minXpos = p.cameraMinX;
    camera.maxXPos = p.cameraMaxX;
    camera.minZpos = p.cameraMinZ;
    camera.maxZPos = p.cameraMaxZ;
}

// The referee and his assistants: nodes that the officials' room moves and the body draws, with
// no body of the physics world, so that nothing in the match meets them.
void BuildOfficials(Node& root, const PitchLayout& p, const PlayerLayout& layout) {
    // The list is empty when the player data has no "officials" section. The group is then not
    // created at all, so code that looks for an Officials component must be ready to find none.
    if (layout.officials.meshes.empty()) return;
    Node& group = root.AddChild("Officials");
    auto& officials = group.AddComponent<Entities::Officials>();
    officials.Measures().halfWidth = p.size.halfWidth;
    officials.Measures().halfLength = p.size.halfLength;
    using Who = Entities::Officials::Who;
    const auto official = [&](const char* name, Who who) -> Node& {
        Node& node = group.AddChild(name);
        Node& meshes = node.AddChild("Body");
        // The skin is given a function instead of the model. The captured shared pointer keeps the
        // PlayerBody alive for as long as the function exists, and the file is read by whichever
        // call reaches PlayerBody::Load first.
        meshes.AddComponent<host::render::Skin>([body = layout.body] { return body->Model(); });
        const OfficialsLook& look = layout.officials;
        for (const std::string& mesh : look.meshes) {
            // The texture is chosen by the mesh's name, and the sock test looks at the start of
            // the name, so SocksLong and SocksShort both match. A name that none of the tests know
            // leaves this empty, and the mesh is then drawn with a default material.
            std::string texture;
            if (mesh == "JerseyTucked" || mesh == "JerseyUntucked" || mesh == "Shorts")
                texture = look.kit;
            else if (mesh.rfind("Socks", 0) == 0)
                texture = look.socks;
            else if (mesh == "Boots")
                texture = look.boots;
            else if (mesh == "Skin")
                texture = look.skins[static_cast<std::size_t>(who)];
            host::render::Material material;
            if (!texture.empty()) material.mainTexture = host::resources::Resources::LoadTexture(texture);
            meshes.AddChild(mesh).AddComponent<host::render::Renderer>(mesh, material).SetCastsShadow(true);
        }
        // The assistants carry a flag drawn with the corner flag's mesh; the referee gets none.
        if (who != Who::referee) {
            Node& flag = node.AddChild("Flag");
            flag.AddComponent<host::render::Renderer>("CornerFlag", host::render::Material{}).SetCastsShadow(true);
        }
        node.AddComponent<Others::OfficialBody>(who, [body = layout.body] { return body->Clips(); });
        return node;
    };
    Node& referee = official("Referee", Who::referee);
    Node& near = official("AssistantNear", Who::assistantNear);
    Node& far = official("AssistantFar", Who::assistantFar);
    officials.SetNodes(&referee, &near, &far);
    Node& card = group.AddChild("RefereeCard");
    // Drawn six times its size, as the ball is drawn larger: a card over a player is found at a
    // glance from the camera's distance.
    card.AddComponent<host::render::Renderer>("RefereeCard", host::render::Material{}, Vec3{6.0f, 6.0f, 6.0f});
    card.AddComponent<Others::OfficialCard>();
}

void BuildPlayer(Node& root, const PlayerLayout& layout) {
    root.SetTag("Player");
    root.SetLayer(NamedLayer("Players"));
    auto& body = root.AddComponent<host::RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& capsule = root.AddComponent<host::CapsuleCollider>(layout.capsuleRadius, layout.capsuleHeight);
    // Raised by half its height so that the player's node is at his feet: a capsule 1.8 high has
    // its centre at 0.9.
    capsule.SetCenter({0.0f, layout.capsuleHeight * 0.5f, 0.0f});
    root.AddComponent<SteeringBehaviours>();
    auto& steering = root.AddComponent<SteeringBehavioursController>();
    steering.slowingRadius = layout.slowingRadius;
    steering.SetSteeringForce(layout.steeringForce);
    auto& animator = root.AddComponent<host::Animator>(layout.animator);
    auto& animation = root.AddComponent<Others::AnimationController>();
    auto& player = root.AddComponent<Entities::Player>();
    // The animation controller is created before the player, so its link back can be set only
    // here.
    animation.owner = &player;
    player.animator = &animator;

    Node& meshes = root.AddChild("Body");
    meshes.AddComponent<host::render::Skin>([body = layout.body] { return body->Model(); });
    auto mesh = [&meshes](const std::string& name) -> host::render::Renderer* {
        auto* r = &meshes.AddChild(name).AddComponent<host::render::Renderer>(name, host::render::Material{});
        r->SetCastsShadow(true);
        return r;
    };
    // Each name gets a renderer, and the known names are also stored in the matching field of the
    // player. An unknown name is still drawn, but no field points to it. A known name missing from
    // the data leaves its field as it was, so adding a part to dress means adding it both to the
    // data and to this chain.
    for (const std::string& name : layout.meshes) {
        host::render::Renderer* r = mesh(name);
        if (name == "Skin")
            player.skinMesh = r;
        else if (name == "Boots")
            player.bootsMesh = r;
        else if (name == "Gloves")
            player.gloves = r;
        else if (name == "JerseyTucked")
            player.jeasryTuckedMesh = r;
        else if (name == "JerseyUntucked")
            player.jeasryUnTuckedMesh = r;
        else if (name == "Shorts")
            player.shortsMesh = r;
        else if (name == "LongHair")
            player.longHairMesh = r;
        else if (name == "ShortHair")
            player.shotHairMesh = r;
        else if (name == "SocksLong")
            player.socksLongMesh = r;
        else if (name == "SocksNormal")
            player.socksNormalMesh = r;
        else if (name == "SocksShort")
            player.socksShortMesh = r;
    }
    player.arrow = &root.AddChild("Arrow");
    player.arrow->AddComponent<host::render::Renderer>("Arrow", host::render::Material{}).SetScale({1.3f, 1.3f, 1.3f});
    // The person's player is marked so that he is found at a glance: a large glowing marker high
    // over his head.
    player.userControlledIconRoot = &root.AddChild("UserControlledIconRoot");
    // Heights above the head follow the capsule: with a height of 1.8 the marker is at 2.25 and
    // the debug text below at 2.8.
    player.userControlledIconRoot->SetLocalPosition({0.0f, layout.capsuleHeight + 0.45f, 0.0f});
    player.userControlledIcon = &player.userControlledIconRoot->AddComponent<host::render::Renderer>(
        "UserControlledIcon", host::render::Material{});
    player.userControlledIcon->SetScale({2.6f, 2.6f, 2.6f});
    player.debugInfoRoot = &root.AddChild("DebugInfoRoot");
    player.debugInfoRoot->SetLocalPosition({0.0f, layout.capsuleHeight + 1.0f, 0.0f});
    player.debugInfo = &player.debugInfoRoot->AddComponent<host::ui::Text>();
    // After the animator, whose state of the frame it follows.
    root.AddComponent<Others::BodyAnimation>([body = layout.body] { return body->Clips(); });
}

}  // namespace

// The layout is captured by copy, so the builder does not depend on the caller's object staying
// alive or unchanged. Both overloads register under the name "Stadium", and this one builds it
// without officials.
host::Template& RegisterStadiumTemplate(host::Scene& scene, const PitchLayout& pitch) {
    return scene.RegisterTemplate("Stadium", [pitch](Node& root) { BuildStadium(root, pitch); });
}

host::Template& RegisterStadiumTemplate(host::Scene& scene, const PitchLayout& pitch, const PlayerLayout& officials) {
    // The stadium is built first and the officials are added to the same root, from copies of both
    // layouts.
    return scene.RegisterTemplate("Stadium", [pitch, officials](Node& root) {
        BuildStadium(root, pitch);
        BuildOfficials(root, pitch, officials);
    });
}

// The copied layout shares its PlayerBody, so all the players built from this template use one
// loaded model and one set of clips.
host::Template& RegisterPlayerTemplate(host::Scene& scene, const PlayerLayout& player) {
    return scene.RegisterTemplate("Player", [player](Node& root) { BuildPlayer(root, player); });
}

}  // namespace Content
