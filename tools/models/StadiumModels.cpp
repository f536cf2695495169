// The "stadium" generator: stadium.glb, the ground and everything the match scene places in it,
// sized from the pitch the game plays on (data/pitch.json).

#include <string>
#include <vector>

#include "GltfBuilder.h"
#include "GoalModels.h"
#include "PitchProps.h"
#include "Shapes.h"
#include "StadiumBowl.h"
#include "StadiumLayout.h"
#include "content/MatchTemplates.h"

namespace Models {

namespace {

// Builds one model file from the pitch data. MakeStadium loads the pitch, works out the layout
// from it, adds the materials to a builder and passes the indices it gets back to the mesh makers,
// so a material has to be added before the mesh that uses it. The helpers before it fill in
// material values, and the registration at the end makes the generator known to the program.
MaterialLook Look(std::string name, std::array<float, 4> colour, float roughness = 0.85f) {
    MaterialLook look;
    look.name = std::move(name);
    look.baseColour = colour;
    look.roughness = roughness;
    return look;
}

// The colour's alpha is left out of the emissive part, which has three components.
MaterialLook Glowing(std::string name, std::array<float, 4> colour) {
    MaterialLook look = Look(std::move(name), colour, 0.5f);
    look.emissive = {colour[0], colour[1], colour[2]};
    return look;
}

// Works on its own copy, so a look passed in by name stays single-sided.
MaterialLook DoubleSided(MaterialLook look) {
    look.doubleSided = true;
    return look;
}

std::vector<ModelFile> MakeStadium() {
    const Content::PitchLayout pitch = Content::LoadPitch();
    const StadiumLayout layout = MakeStadiumLayout(pitch);
    GltfBuilder b;
    // Base colours are what a material shows where the game binds no texture of its name: the
    // painted textures (grass, crowd, boards, net, ball, flag) average out to about these.
    const int grass = b.AddMaterial(Look("Grass", LinearColour(pitch.grassColour), 0.95f));
    BowlMaterials bowl;
    bowl.concrete = b.AddMaterial(Look("Concrete", {0.34f, 0.34f, 0.33f, 1.0f}));
    bowl.crowd = b.AddMaterial(Look("Crowd", {0.07f, 0.07f, 0.09f, 1.0f}, 0.95f));
    bowl.glass = b.AddMaterial(Look("Glass", {0.02f, 0.035f, 0.05f, 1.0f}, 0.15f));
    bowl.roof = b.AddMaterial(Look("Roof", {0.62f, 0.63f, 0.65f, 1.0f}, 0.6f));
    MaterialLook steel = Look("Steel", {0.45f, 0.46f, 0.48f, 1.0f}, 0.45f);
    steel.metallic = 0.7f;
    bowl.steel = b.AddMaterial(steel);
    bowl.floodlight = b.AddMaterial(Glowing("Floodlight", {1.0f, 0.97f, 0.88f, 1.0f}));
    const int boards = b.AddMaterial(Look("AdBoards", {0.03f, 0.12f, 0.45f, 1.0f}, 0.4f));
    const int boardBack = b.AddMaterial(Look("BoardBack", {0.04f, 0.04f, 0.045f, 1.0f}));
    const int goalFrame = b.AddMaterial(Look("GoalFrame", {0.9f, 0.9f, 0.9f, 1.0f}, 0.4f));
    MaterialLook net = DoubleSided(Look("Net", {0.9f, 0.9f, 0.9f, 1.0f}));
    net.alphaMode = "MASK";
    const int netMaterial = b.AddMaterial(net);
    const int flagPole = b.AddMaterial(Look("FlagPole", {0.85f, 0.85f, 0.8f, 1.0f}, 0.5f));
    const int flag = b.AddMaterial(DoubleSided(Look("Flag", {0.9f, 0.08f, 0.03f, 1.0f})));
    const int ball = b.AddMaterial(Look("Ball", {0.85f, 0.85f, 0.85f, 1.0f}, 0.5f));
    const int arrow = b.AddMaterial(Glowing("Arrow", {1.0f, 0.72f, 0.0f, 1.0f}));
    const int marker = b.AddMaterial(Glowing("Marker", {1.0f, 0.9f, 0.1f, 1.0f}));
    const int card = b.AddMaterial(Look("Card", {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f));

    AddPlacedMesh(b, "Pitch", {PitchSquare(grass)});
    AddPlacedMesh(b, "Stands", BuildStands(layout, bowl));
    AddPlacedMesh(b, "AdBoards", AdBoards(layout, boards, boardBack));
    AddPlacedMesh(b, "GoalFrame", {GoalFrame(pitch, goalFrame)});
    AddPlacedMesh(b, "GoalNet", {GoalNet(pitch, netMaterial)});
    AddPlacedMesh(b, "CornerFlag", CornerFlag(flagPole, flag));
    AddPlacedMesh(b, "Ball", {Ball(pitch.ballRadius, ball)});
    AddPlacedMesh(b, "Arrow", {DirectionArrow(arrow)});
    AddPlacedMesh(b, "UserControlledIcon", {UserControlledIcon(marker)});
    AddPlacedMesh(b, "RefereeCard", {RefereeCard(card)});
    return {{"stadium.glb", b.Glb()}};
}

// Constructed before main runs, which stores the function without calling it; the stadium is built
// when main goes through the generators.
const GeneratorRegistration registration("stadium", MakeStadium);

}  // namespace

}  // namespace Models
