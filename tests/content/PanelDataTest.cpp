/*
 * Checks how PanelBuilder turns a JSON description of menus into nodes, widgets and bound calls,
 * and how it refuses a faulty one. The fixture registers actions that append to a shared log, then
 * parses each test's text and builds it below one canvas node. The tests look at the nodes that
 * come out, click controls and compare the log, or look nodes up by their refs. Faulty texts run
 * through one parameterised test, which expects a DataError naming the key path and the reason,
 * and an empty canvas afterwards. Actions and component kinds have to be known before the build,
 * since an unknown name is refused there.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "content/PanelData.h"
#include "host/Scene.h"
#include "host/ui/ActionRegistry.h"
#include "host/ui/Press.h"
#include "host/ui/References.h"
#include "host/ui/Widgets.h"

namespace {

using Content::DataError;
using Content::DataFile;
using Content::PanelBuilder;
using host::Node;
using host::Scene;
namespace ui = host::ui;

// Has no data: finding it on a node is proof enough that the name under "components" was looked up
// in the map Build hands to the builder.
struct Marker : host::Component {};

// gtest makes a new fixture for each test, so the scene, the registry and the log start empty and
// no test sees nodes or calls from another.
class PanelDataTest : public ::testing::Test {
protected:
    // Registers one action for each kind of argument: none, text, number and control. Each lambda
    // writes its prefix and its argument as one string, so a call with "home" is logged as
    // "SelectTeam home". The lambdas hold this fixture's address and must not be run once it is
    // gone.
    PanelDataTest() {
        actions.Register("ChangeStateToSelectSides", [this] { calls.push_back("ChangeStateToSelectSides"); });
        actions.RegisterText("SelectTeam", [this](const std::string& s) { calls.push_back("SelectTeam " + s); });
        // Used by the "missing argument" rejection, where a call names this action without a
        // number and must be refused at build time.
        actions.RegisterNumber("PlayerSelectAwaySide", [this](int p) { calls.push_back("Away " + std::to_string(p)); });
        actions.RegisterControl("ChangeHomeTeamFormation",
                                [this](Node& n) { calls.push_back("Formation " + n.Name()); });
    }

    // Parses and builds in one go; a DataError from either step passes through to the test. The
    // name "test.json" is only a label, as no file is read, but the rejections expect it back from
    // File(). Only the top-level nodes are returned, and the tests reach the others with FindChild
    // or through refs. The builder and the parsed file end with this call, so clicks made later
    // must work without them.
    std::vector<Node*> Build(const std::string& text) {
        // The map ties a component name in the text to the function that adds it. "Marker" is its
        // one entry, which is why "Jetpack" is refused below.
        PanelBuilder builder(actions, {{"Marker", [](Node& n) { n.AddComponent<Marker>(); }}});
        const DataFile file = DataFile::FromText("test.json", text);
        return builder.Build(file.Root(), canvas);
    }

    // Must stay declared before canvas: members are initialised in the order of declaration, and
    // canvas is created from the scene.
    Scene scene;
    Node& canvas = scene.CreateNode("Canvas");
    ui::ActionRegistry actions;
    // What the actions logged, in the order they ran, so that a test can check the order of calls
    // as well as their arguments.
    std::vector<std::string> calls;
};

// Builds a panel whose four children cover a button with two calls, an inactive node with an extra
// component, a toggle under two refs and a partly filled picture.
TEST_F(PanelDataTest, BuildsNodesWidgetsAndBindings) {
    const auto built = Build(R"({
      "nodes": [
        {"name": "StartMenu", "tag": "StartMenu", "rect": [0, 0, 1280, 720], "panel": true,
         "children": [
           {"name": "Play", "rect": [10, 20, 200, 50], "picture": "UI/Button",
            "button": {"calls": [{"action": "ChangeStateToSelectSides"}, {"action": "SelectTeam", "text": "home"}]},
            "children": [{"name": "Text", "text": "Play"}]},
           {"name": "Off", "active": false, "button": {"interactable": false}, "components": ["Marker"]},
           {"name": "FourFourTwo", "toggle": {"isOn": true, "calls": [{"action": "ChangeHomeTeamFormation", "control": true}]},
            "ref": ["A.toggle", "B.toggle"]},
           {"name": "Energy", "picture": {"image": "UI/EnergyBar", "fill": 0.25}}
         ]}
      ]})");
    // The text describes six nodes, but only the single entry of "nodes" itself is returned. A
    // wrong count has to stop the test here, since built[0] is read next.
    ASSERT_EQ(built.size(), 1u);
    Node& menu = *built[0];
    EXPECT_EQ(menu.Tag(), "StartMenu");
    EXPECT_NE(menu.GetComponent<ui::Panel>(), nullptr);
    EXPECT_EQ(menu.GetComponent<ui::RectLayout>()->rect, (ui::Rect{0, 0, 1280, 720}));

    Node& play = *menu.FindChild("Play");
    EXPECT_EQ(play.GetComponent<ui::RectLayout>()->rect, (ui::Rect{10, 20, 200, 50}));
    EXPECT_EQ(play.GetComponent<ui::Picture>()->Path(), "UI/Button");
    // The button's entry has no text of its own; the caption comes from its child node.
    EXPECT_EQ(play.GetComponent<ui::Button>()->Caption()->Value(), "Play");
    // One click runs both calls in the order they are written, the first without an argument and
    // the second with "home".
    ui::Click(play);
    EXPECT_EQ(calls, (std::vector<std::string>{"ChangeStateToSelectSides", "SelectTeam home"}));

    // An inactive node is still built in full: FindChild finds it, and it carries its button and
    // its component.
    Node& off = *menu.FindChild("Off");
    EXPECT_FALSE(off.ActiveSelf());
    EXPECT_FALSE(off.GetComponent<ui::Button>()->Interactable());
    EXPECT_NE(off.GetComponent<Marker>(), nullptr);

    Node& formation = *menu.FindChild("FourFourTwo");
    EXPECT_TRUE(formation.GetComponent<ui::Toggle>()->IsOn());
    // Refs are collected from the scene after the build. A list under "ref" gives one node several
    // keys, so both lookups must lead to the very same toggle.
    const auto refs = ui::References::Collect(scene.Root());
    EXPECT_EQ(refs.Find<ui::Toggle>("A.toggle"), formation.GetComponent<ui::Toggle>());
    EXPECT_EQ(refs.Find<ui::Toggle>("B.toggle"), formation.GetComponent<ui::Toggle>());

    // A picture is written either as a plain string, as on Play, or as an object like this one
    // when it needs more than the image.
    EXPECT_FLOAT_EQ(menu.FindChild("Energy")->GetComponent<ui::Picture>()->FillAmount(), 0.25f);
}

// Follows a text style through its layers. For "Title", the default gives the colour, Heading
// gives the weight and the left alignment, the style's own size 48 replaces the default 20, and
// the node's "valign" goes on top. Title stands before both Heading and the default in the text,
// so the order in which styles are written must not matter.
TEST_F(PanelDataTest, TextsStartFromTheDefaultStyleThenTheirOwnAndPicturesAndRectsKeepTheirLooks) {
    const auto built = Build(R"({
      "textStyles": {
        "Title": {"style": "Heading", "size": 48},
        "default": {"size": 20, "colour": "#101010"},
        "Heading": {"weight": "bold", "align": "left"}
      },
      "nodes": [
        {"name": "Menu", "rect": [0, 0, 1280, 720],
         "children": [
           {"name": "Plain", "text": "a"},
           {"name": "Title", "text": {"value": "b", "style": "Title", "valign": "top"}},
           {"name": "Own", "text": {"value": "c", "colour": "#ff000080", "align": "right"}},
           {"name": "Crest", "rect": [-120, -130, 100, 120], "anchor": "bottomRight", "onScreen": true,
            "picture": {"image": "x", "tint": "#80808080", "fit": "contain", "aspect": 0.8}}
         ]}
      ]})");
    const Node& menu = *built.at(0);
    // Returns a copy of the style. It follows the pointers unchecked, so it may be asked only for
    // children that exist and have a text.
    const auto style = [&menu](const char* name) { return menu.FindChild(name)->GetComponent<ui::Text>()->style; };
    EXPECT_EQ(style("Plain").size, 20.0f);
    // Six digits leave out the alpha, which is then 255; each hexadecimal 10 is 16.
    EXPECT_EQ(style("Plain").colour, (host::resources::Colour{16, 16, 16, 255}));
    // Neither the node nor the default style names an alignment, so this is what a text has when
    // nothing is said.
    EXPECT_EQ(style("Plain").align, ui::HorizontalAlign::centre);
    const ui::TextStyle title = style("Title");
    EXPECT_EQ(title.size, 48.0f) << "its own";
    EXPECT_EQ(title.weight, ui::FontWeight::bold) << "from the style it starts from";
    EXPECT_EQ(title.align, ui::HorizontalAlign::left);
    EXPECT_EQ(title.colour, (host::resources::Colour{16, 16, 16, 255})) << "from the default";
    EXPECT_EQ(title.valign, ui::VerticalAlign::top) << "the node's own key";
    // With eight digits the last pair is the alpha: hexadecimal 80 is 128. Only the colour and
    // alignment are the node's own, so the size below is still the default's.
    EXPECT_EQ(style("Own").colour, (host::resources::Colour{255, 0, 0, 128}));
    EXPECT_EQ(style("Own").size, 20.0f);
    const Node& crest = *menu.FindChild("Crest");
    // The rectangle of this node has a negative x and y, which are accepted, unlike the negative
    // width among the rejections.
    const auto& layout = *crest.GetComponent<ui::RectLayout>();
    EXPECT_EQ(layout.anchor, ui::Anchor::bottomRight);
    EXPECT_TRUE(layout.onScreen);
    const auto& picture = *crest.GetComponent<ui::Picture>();
    EXPECT_EQ(picture.tint, (host::resources::Colour{128, 128, 128, 128}));
    EXPECT_EQ(picture.fit, ui::PictureFit::contain);
    EXPECT_FLOAT_EQ(picture.aspect, 0.8f);
}

// Follows variables through a template. Squad sets side to "Home", so the row's list becomes
// "Home.firstEleven", and for i = 2 the template's ref becomes "Home.firstEleven[2]". The template
// passes that on as row, which gives its ID child the ref "Home.firstEleven[2].id".
TEST_F(PanelDataTest, TemplatesRepeatsAndVarsMakeRowsWithTheirOwnNames) {
    Build(R"({
      "templates": {
        "Row": {"picture": "UI/Card", "ref": "{list}[{i}]", "vars": {"row": "{list}[{i}]"},
                "children": [{"name": "ID", "text": "{i}", "ref": "{row}.id"}, {"name": "Source", "text": "{source}"}]}
      },
      "nodes": [
        {"name": "Squad", "vars": {"side": "Home"}, "children": [
          {"name": "Row{i}", "use": "Row", "repeat": {"count": 3, "step": [0, 30]}, "rect": [5, 10, 100, 28],
           "vars": {"list": "{side}.firstEleven", "source": "FirstEleven"}}
        ]}
      ]})");
    const auto refs = ui::References::Collect(scene.Root());
    for (int i = 0; i < 3; ++i) {
        const std::string row = "Home.firstEleven[" + std::to_string(i) + "]";
        Node* node = refs.FindNode(row);
        // Stops the test on a missing row, since the node is dereferenced right below.
        ASSERT_NE(node, nullptr) << row;
        EXPECT_EQ(node->Name(), "Row" + std::to_string(i));
        // The step is added once per index to the position alone: the rows start at y 10, 40 and
        // 70, while x and the size stay.
        EXPECT_EQ(node->GetComponent<ui::RectLayout>()->rect,
                  (ui::Rect{5, 10.0f + 30.0f * static_cast<float>(i), 100, 28}));
        // The template's children see the index of the row they belong to.
        EXPECT_EQ(refs.Find<ui::Text>(row + ".id")->Value(), std::to_string(i));
        // A variable set on the node that uses the template reaches the template's children.
        EXPECT_EQ(node->FindChild("Source")->GetComponent<ui::Text>()->Value(), "FirstEleven");
    }
    // The count is a number of rows, not a last index: 3 gives 0, 1 and 2.
    EXPECT_FALSE(refs.Has("Home.firstEleven[3]"));
}

// The show on Open names a ref that comes later in the same text, and the hide on Close names its
// own parent. Both must find their node.
TEST_F(PanelDataTest, ShowAndHideCallsSwitchTheNamedNode) {
    Build(R"({"nodes": [
        {"name": "Open", "button": {"calls": [{"show": "Screen"}]}},
        {"name": "Screen", "ref": "Screen", "active": false,
         "children": [{"name": "Close", "button": {"calls": [{"hide": "Screen"}]}}]}
      ]})");
    Node& screen = *canvas.FindChild("Screen");
    // Show has to come first. The screen is built inactive, so a hide alone would leave the test
    // nothing to see.
    ui::Click(*canvas.FindChild("Open"));
    EXPECT_TRUE(screen.ActiveSelf());
    ui::Click(*screen.FindChild("Close"));
    EXPECT_FALSE(screen.ActiveSelf());
}

// One row of the table of faulty texts. The key path is compared whole, but the reason only has to
// contain the given part.
struct Rejection {
    // Also turned into the test's name at the end of the suite, so no two rows may come out alike
    // once all but letters and digits is dropped.
    const char* what;
    const char* text;
    const char* path;    // expected key path in the message
    const char* reason;  // expected part of the reason
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Rejection.
// Without it, a failing case would be printed as raw members or bytes instead of its description.
void PrintTo(const Rejection& r, std::ostream* os) { *os << r.what; }

class PanelRejection : public PanelDataTest, public ::testing::WithParamInterface<Rejection> {};

// Only a DataError counts as a refusal; any other exception leaves the test body and gtest reports
// it as a failure.
TEST_P(PanelRejection, NamesThePlaceAndTheReasonAndLeavesNothingBuilt) {
    const Rejection& r = GetParam();
    try {
        Build(r.text);
        // FAIL returns from the test, so an accepted text is reported once and the canvas is not
        // looked at.
        FAIL() << r.what << ": accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.File(), "test.json");
        EXPECT_EQ(e.KeyPath(), r.path) << e.what();
        EXPECT_NE(e.Reason().find(r.reason), std::string::npos) << e.what();
    }
    // A frame runs before the count, so a node whose removal waits for the next frame does not
    // count as left behind. In "ref used twice" the fault lies in nodes[1], and the valid nodes[0]
    // before it must not stay either.
    scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(canvas.ChildCount(), 0u) << r.what;
}

// The path leads to the key at fault, such as "nodes[0].buton" for a misspelt one. Where a key is
// missing, or keys clash with each other, it stops at the object concerned: a node without a name
// gives "nodes[0]", and a call with two arguments gives "nodes[0].button.calls[0]".
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelRejection,
    ::testing::Values(
        Rejection{"unknown action", R"({"nodes": [{"name": "A", "button": {"calls": [{"action": "Launch"}]}}]})",
                  "nodes[0].button.calls[0].action", "no action is named \"Launch\""},
        Rejection{"argument of the wrong kind",
                  R"({"nodes": [{"name": "A", "button": {"calls": [{"action": "SelectTeam", "number": 1}]}}]})",
                  "nodes[0].button.calls[0].action", "takes a text"},
        Rejection{"missing argument",
                  R"({"nodes": [{"name": "A", "button": {"calls": [{"action": "PlayerSelectAwaySide"}]}}]})",
                  "nodes[0].button.calls[0].action", "takes a number"},
        Rejection{
            "two arguments",
            R"({"nodes": [{"name": "A", "button": {"calls": [{"action": "SelectTeam", "text": "a", "number": 1}]}}]})",
            "nodes[0].button.calls[0]", "at most one"},
        Rejection{"rectangle of three numbers", R"({"nodes": [{"name": "A", "rect": [0, 0, 10]}]})", "nodes[0].rect",
                  "bad rectangle"},
        Rejection{"negative size", R"({"nodes": [{"name": "A", "children": [{"name": "B", "rect": [0, 0, -5, 10]}]}]})",
                  "nodes[0].children[0].rect", "bad rectangle"},
        Rejection{"rectangle of text", R"({"nodes": [{"name": "A", "rect": [0, 0, "wide", 10]}]})", "nodes[0].rect[2]",
                  "must be a number"},
        Rejection{"misspelt key", R"({"nodes": [{"name": "A", "buton": {}}]})", "nodes[0].buton", "unknown key"},
        Rejection{"missing name", R"({"nodes": [{"text": "x"}]})", "nodes[0]", "missing key \"name\""},
        Rejection{"unknown template", R"({"nodes": [{"name": "A", "use": "Row"}]})", "nodes[0].use", "no template"},
        Rejection{"unset var", R"({"nodes": [{"name": "Row{j}"}]})", "nodes[0].name", "{j}"},
        Rejection{"ref used twice", R"({"nodes": [{"name": "A", "ref": "X"}, {"name": "B", "ref": "X"}]})",
                  "nodes[1].ref", "used twice"},
        Rejection{"unknown component", R"({"nodes": [{"name": "A", "components": ["Jetpack"]}]})",
                  "nodes[0].components[0]", "no component kind"},
        Rejection{"show of an unknown ref", R"({"nodes": [{"name": "A", "button": {"calls": [{"show": "Nowhere"}]}}]})",
                  "nodes[0].button.calls[0].show", "no node built so far"},
        Rejection{"fill out of range", R"({"nodes": [{"name": "A", "picture": {"image": "x", "fill": 2}}]})",
                  "nodes[0].picture.fill", "between 0 and 1"},
        Rejection{"flag written false", R"({"nodes": [{"name": "A", "panel": false}]})", "nodes[0].panel",
                  "write true"},
        Rejection{"unknown text style", R"({"nodes": [{"name": "A", "text": {"value": "x", "style": "Huge"}}]})",
                  "nodes[0].text.style", "no text style is named \"Huge\""},
        Rejection{"styles in a circle", R"({"textStyles": {"A": {"style": "B"}, "B": {"style": "A"}}, "nodes": []})",
                  "textStyles.A", "in a circle"},
        Rejection{"colour that is no colour", R"({"nodes": [{"name": "A", "text": {"value": "x", "colour": "red"}}]})",
                  "nodes[0].text.colour", "not a colour"},
        Rejection{"unknown alignment", R"({"nodes": [{"name": "A", "text": {"value": "x", "align": "justify"}}]})",
                  "nodes[0].text.align", "not one of: left, centre, right"},
        Rejection{"anchor without a rect", R"({"nodes": [{"name": "A", "anchor": "centre"}]})", "nodes[0]",
                  "the node has none"},
        Rejection{"unknown anchor", R"({"nodes": [{"name": "A", "rect": [0, 0, 1, 1], "anchor": "middle"}]})",
                  "nodes[0].anchor", "not one of: topLeft"},
        Rejection{"unknown fit", R"({"nodes": [{"name": "A", "picture": {"image": "x", "fit": "tile"}}]})",
                  "nodes[0].picture.fit", "not one of: stretch, contain"},
        Rejection{"stick that is a button too", R"({"nodes": [{"name": "A", "stick": {}, "button": {}}]})", "nodes[0]",
                  "one control"},
        Rejection{"stick holding a button", R"({"nodes": [{"name": "A", "stick": {}, "holds": "Sprint"}]})", "nodes[0]",
                  "one control"},
        Rejection{"stick of no reach", R"({"nodes": [{"name": "A", "stick": {"radius": 0}}]})", "nodes[0].stick.radius",
                  "between"},
        Rejection{"misspelt stick key", R"({"nodes": [{"name": "A", "stick": {"radious": 80}}]})",
                  "nodes[0].stick.radious", "unknown key"},
        Rejection{"held button without a name", R"({"nodes": [{"name": "A", "holds": ""}]})", "nodes[0].holds",
                  "needs a name"}),
    [](const ::testing::TestParamInfo<Rejection>& info) {
        // Makes the test's name from the description, as gtest does not take spaces in names: "ref
        // used twice" becomes "RefUsedTwice".
        std::string name;
        bool upper = true;
        for (const char* c = info.param.what; *c; ++c) {
            // The cast is needed because isalnum and toupper are undefined for negative values,
            // which a plain char may have.
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                upper = false;
            } else {
                // The character itself is dropped and only makes the next letter a capital.
                upper = true;
            }
        }
        // gtest needs this to be non-empty and different for each row.
        return name;
    });

}  // namespace
