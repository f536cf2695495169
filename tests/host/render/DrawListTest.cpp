/*
 * Builds small scenes, runs frames on them and checks the draw list that render::Extract fills
 * from them: meshes, camera and widgets. The first Extract on a scene also makes it start keeping
 * poses, so tests about movement call it once before running any frame. A later Extract takes two
 * shares, one for things moved in frame ticks and one for things carried by physics steps, and
 * blends each thing's last two poses by its own share. The same list is refilled on each call, so
 * anything read from it holds only until the next one.
 */
#include <gtest/gtest.h>

#include "host/Scene.h"
#include "host/input/OnScreenButton.h"
#include "host/physics/RigidBody.h"
#include "host/render/DrawList.h"
#include "host/render/Renderer.h"
#include "host/ui/Widgets.h"
#include "support/AllocationCounter.h"

namespace {

using host::Node;
using host::Scene;
using host::Vec3;
namespace render = host::render;
namespace ui = host::ui;

constexpr double kFrame = 1.0 / 60.0;

// Moves its node along x by `step` metres every frame.
struct Mover : host::Component {
    explicit Mover(float step_) : step(step_) {}
    void Tick() override { GetNode().SetPosition(GetNode().Position() + Vec3{step, 0.0f, 0.0f}); }
    // An amount per frame and not per second: after n frames the node stands at n * step whatever
    // the frame's length.
    float step;
};

// Gives the first draw with that mesh name, or null. The pointer goes into list.meshes, so look it
// up again after each Extract.
const render::MeshDraw* Find(const render::DrawList& list, std::string_view mesh) {
    for (const auto& m : list.meshes) {
        if (m.mesh == mesh) return &m;
    }
    return nullptr;
}

TEST(DrawList, MovingThingsAreDrawnBetweenTheirLastTwoFramesAndStillOnesWhereTheyAre) {
    Scene scene;
    Node& ball = scene.CreateNode("Ball");
    ball.AddComponent<render::Renderer>("Ball", render::Material{"Leather", nullptr, {200, 10, 10, 255}},
                                        Vec3{2, 2, 2});
    ball.AddComponent<Mover>(0.1f);
    Node& post = scene.CreateNode("Post");
    post.SetPosition({5, 0, 5});
    post.AddComponent<render::Renderer>("Post", render::Material{});
    render::DrawList list;
    render::Extract(scene, render::PictureTime{}, list);  // drawing starts: from now on the scene keeps the poses
    for (int i = 0; i < 3; ++i) scene.RunFrame(kFrame);

    // After three frames the ball stands at 0.3; the frame before it was at 0.2.
    for (const auto& [alpha, x] : {std::pair{0.0f, 0.2f}, std::pair{0.5f, 0.25f}, std::pair{1.0f, 0.3f}}) {
        // Both shares are set alike, so the result does not depend on which clock the ball
        // follows. At 0.5 it lies midway between 0.2 and 0.3, at 0.25.
        render::Extract(scene, {alpha, alpha}, list);
        const render::MeshDraw* b = Find(list, "Ball");
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->world.Translation().x, x, 1e-5f) << alpha;
        // The node is not turned, so the first element of the matrix is the plain x scale given to
        // the renderer.
        EXPECT_NEAR(b->world.m[0], 2.0f, 1e-5f) << "the renderer's scale";
        EXPECT_EQ(b->material, "Leather");
        EXPECT_EQ(b->colour, (host::resources::Colour{200, 10, 10, 255}));
        EXPECT_EQ(Find(list, "Post")->world.Translation(), (Vec3{5, 0, 5})) << alpha;
    }
}

TEST(DrawList, ASceneIsDrawnOnceSomethingFirstAsksToDrawItAndPosesAreWantedThenOrOnRequest) {
    Scene scene;
    scene.CreateNode("Ball").AddComponent<render::Renderer>("Ball", render::Material{});
    // Run before anything is drawn, to show that a frame alone neither makes the scene a drawn one
    // nor makes it keep poses.
    scene.RunFrame(kFrame);
    EXPECT_FALSE(scene.IsDrawn());  // asking makes no index
    EXPECT_FALSE(scene.WantsPoses());
    scene.RequestPoses(true);
    EXPECT_TRUE(scene.WantsPoses());
    EXPECT_FALSE(scene.IsDrawn());
    // The request is taken back first, so that the wish for poses seen at the end can only come
    // from Extract.
    scene.RequestPoses(false);
    render::DrawList list;
    render::Extract(scene, render::PictureTime{}, list);
    EXPECT_TRUE(scene.IsDrawn());
    EXPECT_TRUE(scene.WantsPoses());
}

// A body the physics world moves at a constant velocity, with its mesh on a child node.
Node& MovingBody(Scene& scene, Vec3 velocity) {
    // With gravity off and no collider added, nothing changes the velocity, and the position is
    // simply velocity times the time stepped. The child has no offset of its own, so its world
    // position equals the body's. Drawing it smoothly requires the renderer's node to follow the
    // clock of the body above it. The scene owns the node returned.
    Node& node = scene.CreateNode("Ball");
    auto& body = node.AddComponent<host::RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    scene.CreateNode("BallMesh", &node).AddComponent<render::Renderer>("Ball", render::Material{});
    return node;
}

TEST(DrawList, WhatThePhysicsCarriesIsDrawnBetweenItsLastTwoStepsAtTheShareOfAStepPassed) {
    Scene scene;
    Node& ball = MovingBody(scene, {5, 0, 0});
    // A camera moved in frame ticks stays on the frame clock.
    Node& eye = scene.CreateNode("Eye");
    eye.SetTag(render::Camera::kMainCameraTag);
    eye.AddComponent<render::Camera>();
    eye.AddComponent<Mover>(0.1f);
    render::DrawList list;
    // Has to come before the first frame: the poses to blend between are kept from here on.
    render::Extract(scene, render::PictureTime{}, list);
    // A picture any time up to a frame after each frame's end, at 60 frames a second, frames with
    // no step among them: the ball is drawn a step behind the picture's time, always moving.
    constexpr float kSpeed = 5.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        scene.RunFrame(kFrame);
        if (frame < 3) continue;  // two steps make the first two poses
        const double end = scene.GetTime().time;
        // Seconds after the frame's end, from the very end up to a whole frame later. PictureAfter
        // turns each into a share of a frame and a share of a step.
        for (const double after : {0.0, 0.004, 0.01, kFrame}) {
            render::Extract(scene, render::PictureAfter(scene, after), list);
            // One step behind the picture's time, because the blend runs from the step before last
            // to the last one. The result is a straight line in time even though the body itself
            // moves in jumps, one per step.
            const float expected = kSpeed * static_cast<float>(end + after - host::Time::kFixedStep);
            EXPECT_NEAR(Find(list, "Ball")->world.Translation().x, expected, 1e-4f)
                << "frame " << frame << ", " << after << " s after it";
            // The eye is one frame behind instead. After frame 3 it stands at 0.3 and stood at 0.2
            // before, so 0.01 s later, 0.6 of a frame, it is drawn at 0.26.
            EXPECT_NEAR(list.camera.position.x, 0.1f * (frame - 1 + static_cast<float>(after / kFrame)), 1e-4f);
        }
    }
    // A default PictureTime asks for the latest state with no blending, which is why tests that
    // are not about movement use it.
    render::Extract(scene, render::PictureTime{}, list);
    EXPECT_EQ(Find(list, "Ball")->world.Translation(), ball.Position()) << "the state the last frame left";

    // Paused, the physics stops: a body moved then is drawn where it is put.
    scene.SetTimeScale(0.0f);
    scene.RunFrame(kFrame);
    // Moved between two paused frames, so no physics step follows that could bring the kept poses
    // up to date. Blending between the old ones would leave the ball drawn short of where it was
    // put.
    ball.SetPosition(ball.Position() + Vec3{1, 0, 0});
    scene.RunFrame(kFrame);
    render::Extract(scene, render::PictureAfter(scene, 0.01), list);
    EXPECT_EQ(Find(list, "Ball")->world.Translation(), ball.Position());
}

TEST(DrawList, AThingPutSomewhereFarIsDrawnThereNotSweptAcross) {
    for (const bool carried : {false, true}) {
        Scene scene;
        // Both branches give a reference to a node the scene owns, so player is that node and not
        // a copy. MovingBody brings a renderer on its child, and the other case adds one below, so
        // each scene holds exactly one mesh.
        Node& player = carried ? MovingBody(scene, {}) : scene.CreateNode("Player");
        if (!carried) player.AddComponent<render::Renderer>("Body", render::Material{});
        render::DrawList list;
        render::Extract(scene, render::PictureTime{}, list);
        scene.RunFrame(kFrame);
        player.SetPosition({40, 0, 0});  // placed for a kick-off
        scene.RunFrame(kFrame);
        // Share 0 asks for the older pose and is the hardest case. A blend would put the player
        // back at 0 here, while share 1 would show 40 either way.
        render::Extract(scene, {0.0f, 0.0f}, list);
        EXPECT_EQ(list.meshes.at(0).world.Translation(), (Vec3{40, 0, 0})) << (carried ? "carried" : "not carried");
    }
}

TEST(DrawList, HiddenNodesAreLeftOutAndDisabledRenderersMarkedInvisible) {
    Scene scene;
    Node& team = scene.CreateNode("Team");
    Node& shirt = scene.CreateNode("Shirt", &team);
    auto& tucked = shirt.AddComponent<render::Renderer>("JerseyTucked", render::Material{});
    render::DrawList list;
    render::Extract(scene, render::PictureTime{}, list);
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_TRUE(list.meshes[0].visible);
    // Switching off the renderer keeps its entry and only clears visible. Switching off a node,
    // here the parent, removes the entries of everything beneath it.
    tucked.SetEnabled(false);
    render::Extract(scene, render::PictureTime{}, list);
    EXPECT_FALSE(list.meshes.at(0).visible);
    team.SetActive(false);
    render::Extract(scene, render::PictureTime{}, list);
    EXPECT_TRUE(list.meshes.empty());
    EXPECT_FALSE(list.camera.present);
}

TEST(DrawList, TheMainCameraGivesTheViewAndItsLens) {
    Scene scene;
    // Created first and left untagged, so taking simply the first camera found would give the
    // wrong view. The tag decides.
    Node& spare = scene.CreateNode("Spare");
    spare.AddComponent<render::Camera>();
    Node& main = scene.CreateNode("Main");
    main.SetTag(render::Camera::kMainCameraTag);
    main.SetPosition({20, 15, 0});
    main.AddComponent<render::Camera>().fieldOfView = 45.0f;
    render::DrawList list;
    render::Extract(scene, render::PictureTime{}, list);
    ASSERT_TRUE(list.camera.present);
    EXPECT_EQ(list.camera.position, (Vec3{20, 15, 0}));
    EXPECT_FLOAT_EQ(list.camera.fieldOfView, 45.0f);
}

TEST(DrawList, WidgetsComeInDrawingOrderInCanvasPixelsWithTheirLooks) {
    Scene scene;
    Node& menu = scene.CreateNode("Menu");
    menu.AddComponent<ui::RectLayout>(ui::Rect{100, 50, 600, 400});
    menu.AddComponent<ui::Picture>().tint = {10, 20, 30, 200};
    Node& play = scene.CreateNode("Play", &menu);
    // Relative to the parent's rectangle: 100 + 20 and 50 + 30 place it at 120, 80 on the canvas.
    // The caption at 0, 0 inside it therefore lands on the same spot.
    play.AddComponent<ui::RectLayout>(ui::Rect{20, 30, 200, 60});
    auto& energy = play.AddComponent<ui::Picture>();
    energy.SetFillAmount(0.25f);
    auto& button = play.AddComponent<ui::Button>();
    Node& caption = scene.CreateNode("Text", &play);
    caption.AddComponent<ui::RectLayout>(ui::Rect{0, 0, 200, 60});
    ui::TextStyle big;
    big.size = 40.0f;
    caption.AddComponent<ui::Text>("Play", big);
    // This node and the next exist to be left out, one for having no text and the other for being
    // inactive. They come after the caption, so the three widgets that remain keep the indices 0
    // to 2.
    Node& empty = scene.CreateNode("Debug", &menu);
    empty.AddComponent<ui::RectLayout>(ui::Rect{0, 0, 10, 10});
    empty.AddComponent<ui::Text>("");
    Node& hidden = scene.CreateNode("Hidden", &menu);
    hidden.AddComponent<ui::RectLayout>(ui::Rect{0, 0, 10, 10});
    hidden.AddComponent<ui::Picture>();
    hidden.SetActive(false);

    render::DrawList list;
    render::Extract(scene, render::PictureTime{}, list);
    ASSERT_EQ(list.widgets.size(), 3u) << "the empty text and the hidden picture draw nothing";
    // A parent comes before its children, so Menu is 0, the picture on Play is 1 and the caption
    // is 2. The Button adds no entry of its own but sets the look of the picture on its node.
    EXPECT_EQ(list.widgets[0].name, "Menu");
    EXPECT_EQ(list.widgets[0].tint, (host::resources::Colour{10, 20, 30, 200}));
    EXPECT_EQ(list.widgets[1].rect, (ui::Rect{120, 80, 200, 60}));
    EXPECT_FLOAT_EQ(list.widgets[1].fill, 0.25f);
    EXPECT_EQ(list.widgets[1].look, render::ControlLook::normal);
    EXPECT_EQ(list.widgets[2].kind, render::WidgetDraw::Kind::text);
    EXPECT_EQ(list.widgets[2].text, "Play");
    EXPECT_EQ(list.widgets[2].rect, (ui::Rect{120, 80, 200, 60}));
    EXPECT_FLOAT_EQ(list.widgets[2].style.size, 40.0f);

    button.SetInteractable(false);
    render::Extract(scene, render::PictureTime{}, list);
    EXPECT_EQ(list.widgets[1].look, render::ControlLook::disabled);
    // Made usable again before the press, so that the look read next comes from the press alone.
    button.SetInteractable(true);
    button.OnPressDown();
    render::Extract(scene, render::PictureTime{}, list);
    EXPECT_EQ(list.widgets[1].look, render::ControlLook::pressed);

    // A screen wider than the canvas: the canvas is centred in it.
    render::Extract(scene, render::PictureTime{}, list, {2340, 1080});
    // Negative because the screen's left edge lies to the left of the canvas's own: the spare
    // width is split evenly, 140 on each side.
    EXPECT_FLOAT_EQ(list.screen.x, -140.0f);
    EXPECT_EQ(list.widgets[1].rect, (ui::Rect{120, 80, 200, 60})) << "canvas pixels do not change";
}

// An on-screen button held under a thumb shows its own picture for it, and its usual one again
// once let go.
TEST(DrawList, AHeldOnScreenButtonShowsItsPressedPicture) {
    Scene scene;
    Node& pass = scene.CreateNode("Pass");
    pass.AddComponent<ui::RectLayout>(ui::Rect{1000, 500, 130, 130});
    auto& picture = pass.AddComponent<ui::Picture>();
    // Two blank pictures are enough, as the checks compare addresses and not contents. The list
    // carries a plain pointer, and the shared pointers held here keep both pictures alive while it
    // is read.
    const auto usual = std::make_shared<host::resources::Picture>();
    const auto held = std::make_shared<host::resources::Picture>();
    picture.SetPicture(usual);
    picture.pressedImage = held;
    auto& button = pass.AddComponent<host::input::OnScreenButton>("Pass/Press");

    render::DrawList list;
    render::Extract(scene, render::PictureTime{}, list);
    ASSERT_EQ(list.widgets.size(), 1u);
    EXPECT_EQ(list.widgets[0].picture, usual.get());
    button.OnPressDown();
    render::Extract(scene, render::PictureTime{}, list);
    EXPECT_EQ(list.widgets[0].picture, held.get());
    EXPECT_EQ(list.widgets[0].look, render::ControlLook::normal) << "drawn as it is, not darkened as well";
    button.OnPressUp();
    render::Extract(scene, render::PictureTime{}, list);
    EXPECT_EQ(list.widgets[0].picture, usual.get());
}

TEST(DrawList, ANodeAddedLaterJoinsWithoutMakingTheOthersJumpAndFillingAgainAllocatesNothing) {
    Scene scene;
    Node& ball = scene.CreateNode("Ball");
    ball.AddComponent<render::Renderer>("Ball", render::Material{});
    ball.AddComponent<Mover>(0.1f);
    render::DrawList list;
    render::Extract(scene, render::PictureTime{}, list);
    scene.RunFrame(kFrame);
    scene.RunFrame(kFrame);
    // Added after the ball has two poses, 0.1 and 0.2. If a new node made the scene start its
    // history afresh, the ball would be drawn at 0.2 at share 0.
    scene.CreateNode("Flag").AddComponent<render::Renderer>("CornerFlag", render::Material{});
    render::Extract(scene, {0.0f, 0.0f}, list);
    EXPECT_NEAR(Find(list, "Ball")->world.Translation().x, 0.1f, 1e-5f) << "the ball keeps its history";
    EXPECT_NE(Find(list, "CornerFlag"), nullptr);

    // One fill outside the count lets the list reach the size it needs, so that the ten counted
    // ones can reuse its storage.
    render::Extract(scene, {0.5f, 0.5f}, list);
    testing_alloc::Start();
    for (int i = 0; i < 10; ++i) render::Extract(scene, {0.5f, 0.5f}, list);
    EXPECT_EQ(testing_alloc::Stop(), 0);
}

}  // namespace
