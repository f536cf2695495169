// The interface as UiBatch draws it, offscreen: nine-sliced pictures keep their corners, the
// controls' looks differ as they should, the focus ring is only round the focused control, a
// bar's fill draws its share, and texts sit where their alignment puts them.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/ResourceData.h"
#include "host/render/DrawList.h"
#include "host/resources/Resources.h"
#include "host/ui/Canvas.h"
#include "platform/gl/Gles.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/render/TextureStore.h"
#include "platform/render/UiBatch.h"
#include "platform/text/Font.h"

namespace {

using host::render::ControlLook;
using host::render::WidgetDraw;
using host::resources::Colour;
using host::resources::Picture;
using platform::Image;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

platform::PaintFonts Fonts() {
    const std::string roboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-";
    return {platform::Font::Load(roboto + "Regular.ttf"), platform::Font::Load(roboto + "Bold.ttf"),
            platform::Font::Load("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf")};
}

std::shared_ptr<Picture> Described(std::string path, std::string pattern, std::vector<Colour> colours,
                                   std::vector<std::pair<std::string, float>> numbers = {}) {
    auto p = std::make_shared<Picture>();
    p->path = std::move(path);
    p->pattern = std::move(pattern);
    p->colours = std::move(colours);
    p->numbers = std::move(numbers);
    return p;
}

struct Rgb {
    int r = 0, g = 0, b = 0, a = 0;
};

Rgb At(const Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}
int Brightness(Rgb c) { return c.r + c.g + c.b; }
// How far a colour is from grey.
int Saturation(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

class UiDrawingTest : public ::testing::Test {
protected:
    UiDrawingTest()
        : previous(host::resources::Resources::Installed()),
          context(kWidth, kHeight),
          textures(Fonts(), 1.0f),
          batch(Fonts()) {
        // Half the reference canvas: one canvas pixel is half a screen pixel.
        mapping = host::ui::CanvasMapping::Fit(kWidth, kHeight);
        // The catalogue's focus ring and selected mark are what the game draws; with no catalogue
        // installed the batch draws a plain frame for the focus.
        host::resources::Resources::Install(nullptr);
    }
    ~UiDrawingTest() override { host::resources::Resources::Install(previous); }

    WidgetDraw& AddPicture(const std::shared_ptr<Picture>& picture, host::ui::Rect rect) {
        kept.push_back(picture);
        WidgetDraw& w = list.widgets.emplace_back();
        w.kind = WidgetDraw::Kind::picture;
        w.picture = picture.get();
        w.rect = rect;
        return w;
    }
    WidgetDraw& AddText(std::string_view text, host::ui::Rect rect, host::ui::HorizontalAlign align) {
        WidgetDraw& w = list.widgets.emplace_back();
        w.kind = WidgetDraw::Kind::text;
        w.text = text;
        w.rect = rect;
        w.style.size = 40.0f;
        w.style.align = align;
        w.style.colour = {255, 255, 255, 255};
        return w;
    }
    Image Draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, context.Framebuffer());
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        drawCalls = batch.Draw(list, mapping, kWidth, kHeight, textures);
        glFinish();
        return context.Read();
    }

    std::shared_ptr<const host::resources::Catalogue> previous;
    platform::gl::OffscreenContext context;
    platform::render::TextureStore textures;
    platform::render::UiBatch batch;
    host::ui::CanvasMapping mapping;
    host::render::DrawList list;
    std::vector<std::shared_ptr<Picture>> kept;
    int drawCalls = 0;
};

// A rounded button whose corners stand 24 canvas pixels in.
std::shared_ptr<Picture> Button(float slice) {
    std::vector<std::pair<std::string, float>> numbers = {{"width", 96}, {"height", 48}, {"radius", 20}};
    if (slice > 0.0f) numbers.emplace_back("slice", slice);
    return Described("Test/Button", "button", {{40, 160, 80, 255}, {255, 255, 255, 120}}, numbers);
}

TEST_F(UiDrawingTest, NineSlicedCornersKeepTheirPixelsAtAnyWidth) {
    // The same picture drawn 96 and 480 canvas pixels wide: the 24-pixel corner is the same.
    AddPicture(Button(24), {40, 40, 96, 48});
    AddPicture(Button(24), {40, 200, 480, 48});
    const Image image = Draw();
    // Screen pixels are half canvas pixels: the corner is 12 x 12 from (20, 20) and (20, 100).
    int worst = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const Rgb narrow = At(image, 20 + x, 20 + y), wide = At(image, 20 + x, 100 + y);
            worst = std::max(
                {worst, std::abs(narrow.r - wide.r), std::abs(narrow.g - wide.g), std::abs(narrow.b - wide.b)});
        }
    }
    EXPECT_LE(worst, 4) << "the corner is drawn unstretched";
    // The right-hand corners too: the wide button's ends where its rectangle does.
    EXPECT_LT(Brightness(At(image, 20 + 240 - 1, 100)), 30) << "the rounded corner leaves its outermost pixel out";
    EXPECT_GT(Brightness(At(image, 20 + 240 - 12, 100 + 12)), 150) << "inside the corner is the button";
}

TEST_F(UiDrawingTest, WithoutASliceTheCornerStretchesWithThePicture) {
    // The check above must be able to fail: a stretched button's corner differs at another width.
    AddPicture(Button(0), {40, 40, 96, 48});
    AddPicture(Button(0), {40, 200, 480, 48});
    const Image image = Draw();
    int worst = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const Rgb narrow = At(image, 20 + x, 20 + y), wide = At(image, 20 + x, 100 + y);
            worst = std::max(worst, std::abs(Brightness(narrow) - Brightness(wide)));
        }
    }
    EXPECT_GT(worst, 40);
}

TEST_F(UiDrawingTest, LooksOfAControl) {
    const auto button = Button(24);
    const struct {
        ControlLook look;
        float x;
    } cases[] = {{ControlLook::normal, 40},
                 {ControlLook::hovered, 340},
                 {ControlLook::pressed, 640},
                 {ControlLook::disabled, 940}};
    for (const auto& c : cases) AddPicture(button, {c.x, 200, 240, 80}).look = c.look;
    const Image image = Draw();
    // The middle of each, in screen pixels (a pressed control sinks by a canvas pixel).
    const auto middle = [&](float x) { return At(image, static_cast<int>((x + 120) / 2), 122); };
    const Rgb normal = middle(40), hovered = middle(340), pressed = middle(640), disabled = middle(940);
    EXPECT_GT(Brightness(hovered), Brightness(normal) + 15) << "hovered is lighter";
    EXPECT_LT(Brightness(pressed), Brightness(normal) - 30) << "pressed is darker";
    EXPECT_LT(Saturation(disabled), Saturation(normal) / 4) << "disabled is grey";
    EXPECT_LT(Brightness(disabled), Brightness(normal)) << "and dim";
    // Pressed in: its top edge is lower than the normal one's.
    const auto topEdge = [&](float x) {
        const int column = static_cast<int>((x + 120) / 2);
        for (int y = 90; y < 140; ++y) {
            if (Brightness(At(image, column, y)) > 60) return y;
        }
        return -1;
    };
    EXPECT_GT(topEdge(640), topEdge(40));
}

TEST_F(UiDrawingTest, TheDisabledControlsTextIsDimmed) {
    AddText("Menu", {0, 0, 640, 200}, host::ui::HorizontalAlign::centre);
    AddText("Menu", {640, 0, 640, 200}, host::ui::HorizontalAlign::centre).look = ControlLook::disabled;
    const Image image = Draw();
    const auto brightest = [&](int x0, int x1) {
        int best = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = x0; x < x1; ++x) best = std::max(best, Brightness(At(image, x, y)));
        }
        return best;
    };
    EXPECT_GT(brightest(0, 320), 700);
    EXPECT_LT(brightest(320, 640), 450);
}

TEST_F(UiDrawingTest, TheFocusRingIsOnlyRoundTheFocusedControl) {
    const auto button = Button(24);
    AddPicture(button, {100, 300, 240, 80});
    AddPicture(button, {700, 300, 240, 80}).focused = true;
    const Image image = Draw();
    // Four canvas pixels (two screen pixels) outside each button's top edge, at its middle.
    const Rgb plain = At(image, (100 + 120) / 2, 150 - 2), focused = At(image, (700 + 120) / 2, 150 - 2);
    EXPECT_LT(Brightness(plain), 20) << "nothing round an unfocused control";
    EXPECT_GT(Brightness(focused), 600);
    EXPECT_LT(Saturation(focused), 40) << "a white frame";
}

// With the game's own art: the focus is a white ring round a control, what is chosen a gold frame
// on it, so that a focused choice and a chosen one are told apart at a glance.
TEST_F(UiDrawingTest, TheFocusRingLooksUnlikeTheMarkOfAChoice) {
    host::resources::Resources::Install(Content::LoadResourceCatalogue());
    const auto button = host::resources::Resources::LoadPicture("UI/Choice");
    ASSERT_NE(button, nullptr);
    WidgetDraw& chosen = list.widgets.emplace_back();
    chosen.kind = WidgetDraw::Kind::picture;
    chosen.picture = button.get();
    chosen.rect = {100, 300, 240, 80};
    chosen.checked = true;
    WidgetDraw focused = chosen;
    focused.rect = {700, 300, 240, 80};
    focused.checked = false;
    focused.focused = true;
    list.widgets.push_back(focused);
    const Image image = Draw();
    // The brightest pixel of a strip across each control's top edge, from just outside to inside.
    const auto brightest = [&](int x) {
        Rgb best{0, 0, 0};
        for (int y = 150 - 6; y <= 150 + 3; ++y) {
            const Rgb c = At(image, x, y);
            if (Brightness(c) > Brightness(best)) best = c;
        }
        return best;
    };
    const Rgb mark = brightest((100 + 120) / 2), ring = brightest((700 + 120) / 2);
    EXPECT_GT(Saturation(mark), 100) << "the choice's frame is gold";
    EXPECT_GT(mark.r, mark.b + 100);
    EXPECT_GT(Brightness(ring), 500) << "the focus ring is white";
    EXPECT_LT(Saturation(ring), 40);
}

TEST_F(UiDrawingTest, AFillOfThreeTenthsDrawsThreeTenthsOfTheBar) {
    const auto bar = Described("Test/Bar", "solid", {{250, 250, 250, 255}});
    AddPicture(bar, {100, 100, 1000, 40}).fill = 0.3f;
    const Image image = Draw();
    int lit = 0;
    for (int x = 0; x < kWidth; ++x) lit += Brightness(At(image, x, 60)) > 300 ? 1 : 0;
    EXPECT_NEAR(lit, 150, 2) << "0.3 of 500 screen pixels";
    EXPECT_GT(Brightness(At(image, 50 + 140, 60)), 300);
    EXPECT_LT(Brightness(At(image, 50 + 160, 60)), 30);
}

// A small screen asks for texts no smaller than reads on it: a small style grows to that height
// where its rectangle has room, and a text with no room is still fitted in.
TEST_F(UiDrawingTest, TextsAreDrawnNoSmallerThanTheScreenAsks) {
    const auto litRows = [&](const Image& image) {
        int first = kHeight, last = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Brightness(At(image, x, y)) > 150) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
            }
        }
        return last - first + 1;
    };
    const struct {
        const char* name;
        float least;       // screen pixels
        float width;       // of the text's rectangle, canvas pixels
        int fewest, most;  // rows of the capitals, at half the canvas's size
    } cases[] = {
        {"as its style says: 16 canvas pixels, 8 on the screen", 0.0f, 1000.0f, 0, 7},
        {"at least 16 screen pixels", 16.0f, 1000.0f, 9, 14},
        {"at least 16 where it has no room: fitted in", 16.0f, 40.0f, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.widgets.clear();
        WidgetDraw& w = AddText("HHHH", {100, 100, c.width, 120}, host::ui::HorizontalAlign::left);
        w.style.size = 16.0f;
        list.leastTextPixels = c.least;
        const int rows = litRows(Draw());
        EXPECT_GE(rows, c.fewest);
        EXPECT_LE(rows, c.most);
    }
}

TEST_F(UiDrawingTest, TextIsPlacedByItsAlignment) {
    const host::ui::Rect rect{100, 100, 1080, 120};
    const struct {
        host::ui::HorizontalAlign align;
        float expected;  // where the word's middle lands, in screen pixels
    } cases[] = {{host::ui::HorizontalAlign::left, 50 + 30},
                 {host::ui::HorizontalAlign::centre, 320},
                 {host::ui::HorizontalAlign::right, 590 - 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        list.widgets.clear();
        AddText("WWWWW", rect, c.align);
        const Image image = Draw();
        int first = kWidth, last = -1;
        for (int y = 50; y < 110; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Brightness(At(image, x, y)) > 380) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        ASSERT_GE(last, first) << "the word is drawn";
        const float width = static_cast<float>(last - first);
        EXPECT_NEAR(width, 60.0f, 20.0f) << "five W at 20 screen pixels";
        const float middle = static_cast<float>(first + last) * 0.5f;
        if (c.align == host::ui::HorizontalAlign::left) {
            EXPECT_NEAR(first, 50, 3);
        } else if (c.align == host::ui::HorizontalAlign::right) {
            EXPECT_NEAR(last, 590, 3);
        } else {
            EXPECT_NEAR(middle, c.expected, 3);
        }
    }
}

TEST_F(UiDrawingTest, AScreenOfPicturesAndTextIsADrawOrTwo) {
    const auto button = Button(24);
    for (int i = 0; i < 12; ++i) {
        const float y = 20.0f + 56.0f * static_cast<float>(i);
        AddPicture(button, {40, y, 300, 48});
        AddText("Button", {40, y, 300, 48}, host::ui::HorizontalAlign::centre);
    }
    Draw();
    EXPECT_EQ(drawCalls, 1) << "pictures and fonts share the atlas";
}

}  // namespace
