// The renderer, drawing offscreen through Mesa's software rasteriser: the pitch's markings where
// the pitch data puts them, the ball and its shadow on the grass, a footballer in his kit, and the
// same picture every time for the same draw list. The scenes are the seeded match's own draw list,
// cut down and with the camera placed where the expected pixels can be worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Screen.h"
#include "host/Scene.h"
#include "host/render/DrawList.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "play/MatchDriver.h"
#include "support/SeededMatch.h"

namespace {

using host::Mat4;
using host::Quat;
using host::Vec3;
using host::render::DrawList;
using host::render::MeshDraw;
using platform::Image;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
    int r, g, b;
    int Brightness() const { return (r * 3 + g * 6 + b) / 10; }
};

Pixel At(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2]};
}

// The brightest pixel within `radius` of (x, y).
Pixel BrightestNear(const Image& image, int x, int y, int radius) {
    Pixel best{0, 0, 0};
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const Pixel p = At(image, std::clamp(x + dx, 0, image.width - 1), std::clamp(y + dy, 0, image.height - 1));
            if (p.Brightness() > best.Brightness()) best = p;
        }
    }
    return best;
}

bool IsGrass(Pixel p) { return p.g > p.r + 25 && p.g > p.b + 25; }

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        match_ = new MatchInPlay(4);
        context_ = new platform::gl::OffscreenContext(kWidth, kHeight);
        renderer_ = new platform::Renderer(Touchline::LoadRendererAssets());
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete context_;
        delete match_;
    }

    // The match's draw list at kick-off with only the meshes `keep` chooses and no interface.
    static DrawList Scene(const std::function<bool(const MeshDraw&)>& keep) {
        DrawList list;
        host::render::Extract(match_->Driver().Game().Scene(), host::render::PictureTime{}, list, {kWidth, kHeight});
        std::erase_if(list.meshes, [&](const MeshDraw& d) { return !d.visible || !keep(d); });
        list.widgets.clear();
        return list;
    }
    static Image Draw(const DrawList& list) {
        renderer_->Draw(list, kWidth, kHeight, context_->Framebuffer(), 0.0);
        return context_->Read();
    }
    // Straight down from `height` over the centre spot, +x to the right of the picture and +z up.
    static void LookDown(DrawList& list, float height) {
        list.camera.position = {0.0f, height, 0.0f};
        list.camera.rotation = Quat::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        list.camera.fieldOfView = 30.0f;
    }
    // Where a point on the ground lies in the picture of LookDown from `height`.
    static std::pair<int, int> GroundPixel(float x, float z, float height, float above = 0.0f) {
        const float perMetre = (kHeight * 0.5f) / ((height - above) * std::tan(15.0f * 3.14159265f / 180.0f));
        return {static_cast<int>(std::lround(kWidth * 0.5f + x * perMetre)),
                static_cast<int>(std::lround(kHeight * 0.5f - z * perMetre))};
    }

    static inline MatchInPlay* match_ = nullptr;
    static inline platform::gl::OffscreenContext* context_ = nullptr;
    static inline platform::Renderer* renderer_ = nullptr;
};

TEST_F(RendererTest, ThePitchIsGrassWithItsMarkingsWhereThePitchDataPutsThem) {
    DrawList list = Scene([](const MeshDraw& d) { return d.mesh == "Pitch"; });
    ASSERT_EQ(list.meshes.size(), 1u);
    constexpr float kHeightAbove = 40.0f;
    LookDown(list, kHeightAbove);
    const Image image = Draw(list);

    const auto [cx, cy] = GroundPixel(0.0f, 0.0f, kHeightAbove);
    EXPECT_GT(BrightestNear(image, cx, cy, 1).Brightness(), 180) << "the centre spot";
    const auto grassAt = [&](float x, float z) {
        const auto [px, py] = GroundPixel(x, z, kHeightAbove);
        return IsGrass(At(image, px, py));
    };
    // The halfway line runs along x through the spot; a metre off it is grass.
    for (const float x : {-15.0f, -4.0f, 15.0f}) {
        const auto [px, py] = GroundPixel(x, 0.0f, kHeightAbove);
        EXPECT_GT(BrightestNear(image, px, py, 1).Brightness(), 150) << "the halfway line at x " << x;
        EXPECT_TRUE(grassAt(x, 1.0f)) << "grass a metre off it at x " << x;
    }
    // The centre circle's line, 12 cm wide inside a radius of 9.15 m, all round; grass inside and
    // outside it.
    for (const float degrees : {30.0f, 90.0f, 150.0f, 225.0f, 270.0f}) {
        const float a = degrees * 3.14159265f / 180.0f;
        const auto [px, py] = GroundPixel(9.09f * std::cos(a), 9.09f * std::sin(a), kHeightAbove);
        EXPECT_GT(BrightestNear(image, px, py, 1).Brightness(), 150) << "the circle at " << degrees << " degrees";
        EXPECT_TRUE(grassAt(8.4f * std::cos(a), 8.4f * std::sin(a))) << "inside it at " << degrees << " degrees";
        EXPECT_TRUE(grassAt(9.9f * std::cos(a), 9.9f * std::sin(a))) << "outside it at " << degrees << " degrees";
    }
}

TEST_F(RendererTest, TheBallIsDrawnWhereItIsAndItsShadowFallsAwayFromTheSun) {
    DrawList list = Scene([](const MeshDraw& d) { return d.mesh == "Pitch" || d.mesh == "Ball"; });
    ASSERT_EQ(list.meshes.size(), 2u);
    constexpr float kHeightAbove = 40.0f;
    LookDown(list, kHeightAbove);
    const Image grass = Draw(list);
    // Two metres up, over a spot of plain grass.
    const Vec3 ball{4.0f, 2.0f, 3.0f};
    for (MeshDraw& d : list.meshes) {
        if (d.mesh != "Ball") continue;
        d.world.m[12] = ball.x;
        d.world.m[13] = ball.y;
        d.world.m[14] = ball.z;
        ASSERT_TRUE(d.castsShadow);
    }
    const Image image = Draw(list);

    const auto [bx, by] = GroundPixel(ball.x, ball.z, kHeightAbove, ball.y);
    EXPECT_GT(BrightestNear(image, bx, by, 2).Brightness(), BrightestNear(grass, bx, by, 2).Brightness() + 40)
        << "the white ball over the grass";
    // The sun stands at (-0.42, 0.78, 0.46): the shadow lies beyond the ball in +x and -z.
    const Vec3 sun = Vec3{-0.42f, 0.78f, 0.46f}.Normalized();
    const Vec3 shadow = ball - sun * (ball.y / sun.y);
    const auto [sx, sy] = GroundPixel(shadow.x, shadow.z, kHeightAbove);
    EXPECT_LT(At(image, sx, sy).Brightness(), At(grass, sx, sy).Brightness() * 8 / 10)
        << "the shadow darkens the grass";
    EXPECT_NEAR(At(image, sx + 40, sy).Brightness(), At(grass, sx + 40, sy).Brightness(), 3) << "and nothing beside it";
}

// What lies wholly outside the picture, shadow and all, is left out; what shows, or casts a shadow
// that shows, is drawn.
TEST_F(RendererTest, OnlyWhatMayShowIsDrawn) {
    constexpr float kHeightAbove = 40.0f;  // the picture spans about 19 m either side, 10.7 m up and down
    const struct {
        const char* where;
        Vec3 ball;
        bool drawn;
    } cases[] = {
        {"over the grass in view", {4.0f, 2.0f, 3.0f}, true},
        {"far off to the left", {-200.0f, 0.11f, 0.0f}, false},
        {"just off the left edge, its shadow under it", {-21.5f, 0.11f, 0.0f}, false},
        {"just off the left edge and high, its shadow falling into view", {-21.5f, 10.0f, 0.0f}, true},
        {"above the camera, its shadow out of view", {0.0f, 60.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        DrawList list = Scene([](const MeshDraw& d) { return d.mesh == "Ball"; });
        ASSERT_EQ(list.meshes.size(), 1u);
        LookDown(list, kHeightAbove);
        MeshDraw& d = list.meshes.front();
        d.world.m[12] = c.ball.x;
        d.world.m[13] = c.ball.y;
        d.world.m[14] = c.ball.z;
        Draw(list);
        EXPECT_EQ(renderer_->Stats().instances > 0, c.drawn) << renderer_->Stats().instances << " instances drawn";
    }
}

TEST_F(RendererTest, AFootballerIsDrawnInHisKit) {
    DrawList list = Scene([](const MeshDraw& d) { return d.mesh == "JerseyTucked" || d.mesh == "JerseyUntucked"; });
    ASSERT_FALSE(list.meshes.empty());
    ASSERT_NE(list.meshes.front().joints, nullptr);
    // The first jersey alone, at the centre spot, in plain red with no number.
    const MeshDraw figure = list.meshes.front();
    list.meshes.assign(1, figure);
    host::resources::Texture red;
    red.path = "Test/Red";
    red.pattern = "solid";
    red.colours = {{220, 30, 30, 255}};
    MeshDraw& d = list.meshes.front();
    d.texture = &red;
    d.label = 0;
    d.world = Mat4::FromPose({0.0f, 0.0f, 0.0f}, Quat{}, {1.0f, 1.0f, 1.0f});
    // Level with his chest, 3.5 m in front of him, looking along +z.
    list.camera.position = {0.0f, 1.25f, -3.5f};
    list.camera.rotation = Quat{};
    list.camera.fieldOfView = 30.0f;
    const Image image = Draw(list);

    int reddish = 0;
    for (int y = kHeight / 2 - 20; y <= kHeight / 2 + 20; ++y) {
        for (int x = kWidth / 2 - 20; x <= kWidth / 2 + 20; ++x) {
            const Pixel p = At(image, x, y);
            if (p.r > p.g + 60 && p.r > p.b + 60) ++reddish;
        }
    }
    EXPECT_GT(reddish, 600) << "the shirt fills the middle of the picture";
    EXPECT_FALSE(At(image, 10, 10).r > At(image, 10, 10).g + 60) << "the sky around him is not his kit";
}

// Two footballers in one kit, drawn as two instances of one skinned mesh: each stands where his
// own pose puts him, and each casts his own shadow onto the grass, away from the sun.
TEST_F(RendererTest, EachFootballerAndHisShadowAreWhereHeStands) {
    DrawList list = Scene([](const MeshDraw& d) { return d.mesh == "Pitch" || d.mesh == "JerseyTucked"; });
    constexpr float kHeightAbove = 40.0f;
    LookDown(list, kHeightAbove);
    host::resources::Texture red;
    red.path = "Test/Red";
    red.pattern = "solid";
    red.colours = {{220, 30, 30, 255}};
    std::vector<MeshDraw> kept;
    for (const MeshDraw& d : list.meshes) {
        if (d.mesh == "Pitch" ||
            std::count_if(kept.begin(), kept.end(), [](const MeshDraw& k) { return k.mesh != "Pitch"; }) < 2)
            kept.push_back(d);
    }
    list.meshes = kept;
    DrawList grassOnly = list;
    std::erase_if(grassOnly.meshes, [](const MeshDraw& d) { return d.mesh != "Pitch"; });
    const Image grass = Draw(grassOnly);
    const Vec3 places[] = {{-6.0f, 0.0f, 2.0f}, {5.0f, 0.0f, -3.0f}};
    std::size_t next = 0;
    for (MeshDraw& d : list.meshes) {
        if (d.mesh == "Pitch") continue;
        ASSERT_NE(d.joints, nullptr);
        ASSERT_TRUE(d.castsShadow);
        d.texture = &red;
        d.label = 0;
        d.world = Mat4::FromPose(places[next++], Quat{}, {1.0f, 1.0f, 1.0f});
    }
    ASSERT_EQ(next, 2u) << "two jerseys of one kind at kick-off";
    const Image image = Draw(list);

    const Vec3 sun = Vec3{-0.42f, 0.78f, 0.46f}.Normalized();
    for (const Vec3& at : places) {
        SCOPED_TRACE(::testing::Message() << "the footballer at x " << at.x << ", z " << at.z);
        // Seen from above, his shoulders, about 1.4 m up.
        const auto [jx, jy] = GroundPixel(at.x, at.z, kHeightAbove, 1.4f);
        int reddish = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const Pixel p = At(image, jx + dx, jy + dy);
                if (p.r > p.g + 60 && p.r > p.b + 60) ++reddish;
            }
        }
        EXPECT_GT(reddish, 5) << "his shirt";
        // The shadow of his chest, 1.2 m up, carried along the sun onto the grass.
        const Vec3 chest = at + Vec3{0.0f, 1.2f, 0.0f};
        const Vec3 shadow = chest - sun * (chest.y / sun.y);
        const auto [sx, sy] = GroundPixel(shadow.x, shadow.z, kHeightAbove);
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) darkest = std::min(darkest, At(image, sx + dx, sy + dy).Brightness());
        }
        EXPECT_LT(darkest, At(grass, sx, sy).Brightness() * 8 / 10) << "his shadow darkens the grass";
        // On the side of him towards the sun, the grass is as it was.
        const Vec3 sunward = chest + Vec3{sun.x, 0.0f, sun.z} * 1.5f;
        const auto [gx, gy] = GroundPixel(sunward.x, sunward.z, kHeightAbove);
        EXPECT_NEAR(At(image, gx, gy).Brightness(), At(grass, gx, gy).Brightness(), 3) << "no shadow towards the sun";
    }
}

// The match as its camera sees it at kick-off, every kit painted a plain colour of its own: where
// each footballer's chest projects, the picture shows his kit's colour.
TEST_F(RendererTest, EachKitsColourShowsWhereItsPlayersProject) {
    DrawList list = Scene([](const MeshDraw&) { return true; });
    const host::resources::Colour palette[] = {
        {230, 20, 20, 255}, {20, 60, 230, 255}, {250, 220, 0, 255}, {0, 210, 220, 255}};
    std::vector<const host::resources::Texture*> kits;
    std::vector<host::resources::Texture> plain;
    plain.reserve(std::size(palette));
    std::vector<std::pair<Vec3, std::size_t>> chests;
    for (MeshDraw& d : list.meshes) {
        if (d.mesh != "JerseyTucked" && d.mesh != "JerseyUntucked") continue;
        ASSERT_NE(d.texture, nullptr);
        if (d.texture->path.starts_with("Kits/Officials/")) continue;  // the referee's, no team's
        auto it = std::find(kits.begin(), kits.end(), d.texture);
        if (it == kits.end()) {
            ASSERT_LT(kits.size(), std::size(palette)) << "two kits a team, at most";
            kits.push_back(d.texture);
            host::resources::Texture& t = plain.emplace_back();
            t.path = "Test/Kit" + std::to_string(kits.size());
            t.pattern = "solid";
            t.colours = {palette[kits.size() - 1]};
            it = kits.end() - 1;
        }
        const std::size_t kit = static_cast<std::size_t>(it - kits.begin());
        chests.emplace_back(d.world.Translation() + Vec3{0.0f, 1.3f, 0.0f}, kit);
        d.texture = &plain[kit];
        d.label = 0;
    }
    ASSERT_GE(kits.size(), 2u) << "both teams' kits";
    const Image image = Draw(list);
    const auto nearest = [&](Pixel p) {
        std::size_t best = 0;
        int bestDistance = 1 << 30;
        for (std::size_t i = 0; i < kits.size(); ++i) {
            // Lit and shaded, a colour keeps its hue: compare directions, not values.
            const float length = std::sqrt(static_cast<float>(p.r * p.r + p.g * p.g + p.b * p.b)) + 1e-3f;
            const auto& c = palette[i];
            const float cl = std::sqrt(static_cast<float>(c.r * c.r + c.g * c.g + c.b * c.b));
            const float cosine = (p.r * c.r + p.g * c.g + p.b * c.b) / (length * cl);
            const int distance = static_cast<int>((1.0f - cosine) * 10000.0f);
            if (distance < bestDistance) best = i, bestDistance = distance;
        }
        return std::pair{best, bestDistance};
    };
    int inView = 0, shown = 0, wrong = 0;
    for (const auto& [chest, kit] : chests) {
        const platform::ScreenPoint at = platform::Project(list.camera, chest, kWidth, kHeight);
        if (!at.inFront || at.x < 3 || at.y < 3 || at.x > kWidth - 4 || at.y > kHeight - 4) continue;
        ++inView;
        bool own = false, other = false;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const Pixel p = At(image, static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                const auto [which, distance] = nearest(p);
                if (distance > 300 || std::max({p.r, p.g, p.b}) < 60) continue;  // grass, shadow, skin
                (which == kit ? own : other) = true;
            }
        }
        shown += own ? 1 : 0;
        wrong += other && !own ? 1 : 0;
    }
    ASSERT_GE(inView, 6) << "the camera sees the players round the centre circle at kick-off";
    EXPECT_GE(shown * 10, inView * 8) << shown << " of " << inView << " players show their kit's colour";
    EXPECT_LE(wrong, 1) << "a player shows another kit's colour";
}

// Drawn at a share of the picture's size, the scene is stretched to the whole picture, and the
// interface is still drawn at full size over it.
TEST_F(RendererTest, AScaledSceneFillsThePictureUnderAFullSizeInterface) {
    struct Restore {
        ~Restore() { renderer_->SetSceneScale(1.0f); }
    } restore;

    DrawList pitch = Scene([](const MeshDraw& d) { return d.mesh == "Pitch"; });
    constexpr float kHeightAbove = 40.0f;
    LookDown(pitch, kHeightAbove);
    renderer_->SetSceneScale(0.5f);
    const Image scaled = Draw(pitch);
    for (const float x : {-15.0f, 0.0f, 15.0f}) {
        const auto [px, py] = GroundPixel(x, 0.0f, kHeightAbove);
        EXPECT_GT(BrightestNear(scaled, px, py, 2).Brightness(), 150) << "the halfway line at x " << x;
        const auto [gx, gy] = GroundPixel(x, 3.0f, kHeightAbove);
        EXPECT_TRUE(IsGrass(At(scaled, gx, gy))) << "grass off it at x " << x;
    }
    EXPECT_TRUE(IsGrass(At(scaled, 2, 2)) && IsGrass(At(scaled, kWidth - 3, kHeight - 3)))
        << "the scene reaches the corners";

    // The interface alone over an empty scene is as sharp at either scale: its edges keep their
    // contrast from one pixel to the next (squared, so that an edge smeared over two pixels
    // counts half), which an interface drawn small and stretched would not.
    DrawList interface;
    host::render::Extract(match_->Driver().Game().Scene(), host::render::PictureTime{}, interface, {kWidth, kHeight});
    interface.meshes.clear();
    interface.camera.present = false;
    ASSERT_FALSE(interface.widgets.empty());
    const auto sharpness = [](const Image& image) {
        double energy = 0.0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 1; x < image.width; ++x) {
                const double step = At(image, x, y).Brightness() - At(image, x - 1, y).Brightness();
                energy += step * step;
            }
        }
        return energy;
    };
    renderer_->SetSceneScale(1.0f);
    const double full = sharpness(Draw(interface));
    renderer_->SetSceneScale(0.5f);
    const double over = sharpness(Draw(interface));
    ASSERT_GT(full, 0.0) << "the interface shows";
    EXPECT_GT(over, full * 0.8) << "the interface is drawn at the picture's size";
}

// The same scene again is the kept picture shown again, undrawn; any change to it is drawn.
TEST_F(RendererTest, TheSameDrawListGivesTheSamePictureWithoutDrawingTheSceneAgain) {
    DrawList list = Scene([](const MeshDraw&) { return true; });
    const Image first = Draw(list);
    EXPECT_FALSE(renderer_->Stats().sceneKept);
    const Image second = Draw(list);
    EXPECT_TRUE(renderer_->Stats().sceneKept);
    EXPECT_EQ(renderer_->Stats().drawCalls, 0);
    EXPECT_EQ(first.pixels, second.pixels);
    for (std::size_t i = 3; i < first.pixels.size(); i += 4) {
        ASSERT_EQ(first.pixels[i], 255) << "the picture is opaque";
    }

    for (MeshDraw& d : list.meshes) {
        if (d.mesh == "Ball") d.world.m[12] += 3.0f;
    }
    const Image moved = Draw(list);
    EXPECT_FALSE(renderer_->Stats().sceneKept) << "a moved ball";
    EXPECT_NE(moved.pixels, first.pixels);
    list.camera.position.y += 1.0f;
    Draw(list);
    EXPECT_FALSE(renderer_->Stats().sceneKept) << "a moved camera";
    renderer_->SetSamples(1);
    const Image fewer = Draw(list);
    EXPECT_FALSE(renderer_->Stats().sceneKept) << "another target";
    EXPECT_EQ(Draw(list).pixels, fewer.pixels);
    EXPECT_TRUE(renderer_->Stats().sceneKept) << "kept with one sample too";
    renderer_->SetSamples(4);
}

}  // namespace
