/*
 * Turns a parsed panel file into a tree of nodes carrying widgets. Build reads the text styles and
 * templates first, then BuildList walks the node list and BuildNode makes one node, adds its
 * widgets and goes back to BuildList for the children. Show and hide calls wait in switches_ until
 * the file's nodes are built, because they may name a node that comes later. The refs outlive a
 * Build call, so panels built by one PanelBuilder share one set of names, while styles, templates
 * and the node count start afresh.
 */
#include "content/PanelData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/OnScreenButton.h"
#include "host/input/OnScreenStick.h"
#include "host/resources/Resources.h"
#include "host/ui/ActionRegistry.h"
#include "host/ui/TouchOnly.h"
#include "host/ui/Widgets.h"

namespace Content {

using host::Node;
namespace ui = host::ui;

// A node's description: its own keys, falling back to those of the template it uses.
struct PanelBuilder::Description {
    DataValue own;
    std::optional<DataValue> base;

    // A value from own hides the template's whole value under that key; nothing inside the two is
    // merged. With "text": "B" on the node and an object with a style and value in the template,
    // the node shows B in the default style.
    std::optional<DataValue> Find(std::string_view key) const {
        if (auto v = own.Find(key)) return v;
        if (base) return base->Find(key);
        return std::nullopt;
    }
    DataValue Require(std::string_view key) const {
        if (auto v = Find(key)) return *v;
        own.Fail("missing key \"" + std::string(key) + "\"");
    }
};

namespace {

// One key list serves both nodes and templates, so use and repeat pass here even in a template;
// BuildList is what turns them down there. A key that BuildNode learns to read has to be added to
// the list too.
void CheckNodeKeys(const DataValue& v) {
    v.OnlyKeys({"name",       "tag",        "active", "rect",     "touchRect", "anchor", "onScreen",
                "fillScreen", "panel",      "text",   "picture",  "button",    "toggle", "toggleGroup",
                "blocker",    "components", "ref",    "children", "use",       "repeat", "vars",
                "touchOnly",  "noTouch",    "stick",  "holds"});
}

ui::Rect ReadRect(const DataValue& v) {
    if (!v.IsArray() || v.Size() != 4) v.Fail("bad rectangle: must be [x, y, width, height]");
    const ui::Rect r{v.At(0).Float(), v.At(1).Float(), v.At(2).Float(), v.At(3).Float()};
    if (r.width < 0.0f || r.height < 0.0f) v.Fail("bad rectangle: width and height must not be negative");
    return r;
}

ui::Anchor ReadAnchor(const DataValue& v) {
    static const std::pair<const char*, ui::Anchor> kAnchors[] = {
        {"topLeft", ui::Anchor::topLeft},        {"top", ui::Anchor::top},
        {"topRight", ui::Anchor::topRight},      {"left", ui::Anchor::left},
        {"centre", ui::Anchor::centre},          {"right", ui::Anchor::right},
        {"bottomLeft", ui::Anchor::bottomLeft},  {"bottom", ui::Anchor::bottom},
        {"bottomRight", ui::Anchor::bottomRight}};
    const std::string name = v.String();
    for (const auto& [text, anchor] : kAnchors) {
        if (name == text) return anchor;
    }
    v.Fail("\"" + name +
           "\" is not one of: topLeft, top, topRight, left, centre, right, bottomLeft, bottom, bottomRight");
}

host::resources::Colour ReadColour(const DataValue& v) {
    const std::string text = v.String();
    const auto colour = host::resources::ParseColour(text);
    if (!colour) v.Fail("\"" + text + "\" is not a colour as #rrggbb or #rrggbbaa");
    return *colour;
}

// A flag's only valid value is true, so a node cannot write false to switch off a flag that its
// template sets. Keys such as active and interactable use Bool() instead and do take false.
bool ReadFlag(const DataValue& v) {
    if (!v.Bool()) v.Fail("write true or leave the key out");
    return true;
}

}  // namespace

PanelBuilder::PanelBuilder(const ui::ActionRegistry& actions, ComponentFactories components)
    : actions_(actions), components_(std::move(components)) {}

// A named style replaces the one passed in as a whole, and the other keys then change single
// fields of it. ReadStyles has already resolved what each named style starts from, so one lookup
// is enough.
ui::TextStyle PanelBuilder::ReadStyle(const DataValue& v, ui::TextStyle style) const {
    if (auto from = v.Find("style")) {
        const auto it = styles_.find(from->String());
        if (it == styles_.end()) from->Fail("no text style is named \"" + from->String() + "\"");
        style = it->second;
    }
    return ReadStyleKeys(v, style);
}

ui::TextStyle PanelBuilder::ReadStyleKeys(const DataValue& v, ui::TextStyle style) {
    if (auto size = v.Find("size")) style.size = size->FloatIn(4.0f, 400.0f);
    if (auto colour = v.Find("colour")) style.colour = ReadColour(*colour);
    if (auto align = v.Find("align")) {
        const std::string a = align->String();
        if (a == "left")
            style.align = ui::HorizontalAlign::left;
        else if (a == "centre")
            style.align = ui::HorizontalAlign::centre;
        else if (a == "right")
            style.align = ui::HorizontalAlign::right;
        else
            align->Fail("\"" + a + "\" is not one of: left, centre, right");
    }
    if (auto valign = v.Find("valign")) {
        const std::string a = valign->String();
        if (a == "top")
            style.valign = ui::VerticalAlign::top;
        else if (a == "middle")
            style.valign = ui::VerticalAlign::middle;
        else if (a == "bottom")
            style.valign = ui::VerticalAlign::bottom;
        else
            valign->Fail("\"" + a + "\" is not one of: top, middle, bottom");
    }
    if (auto weight = v.Find("weight")) {
        const std::string w = weight->String();
        if (w == "regular")
            style.weight = ui::FontWeight::regular;
        else if (w == "bold")
            style.weight = ui::FontWeight::bold;
        else if (w == "display")
            style.weight = ui::FontWeight::display;
        else
            weight->Fail("\"" + w + "\" is not one of: regular, bold, display");
    }
    return style;
}

void PanelBuilder::ReadStyles(const DataValue& root) {
    styles_.clear();
    const auto list = root.Find("textStyles");
    if (!list) return;
    // A style may start from another, written anywhere in the list: each is read once the one it
    // starts from is; "default" is where the others start unless they say otherwise.
    std::vector<std::string> reading;
    std::function<void(const std::string&)> read = [&](const std::string& name) {
        if (styles_.count(name)) return;
        const DataValue style = (*list)[name];
        style.OnlyKeys({"style", "size", "colour", "align", "valign", "weight"});
        // reading holds the chain of styles now being resolved. If "default" starts from "title"
        // and "title" names no base, the chain is default, title, and then default again, which is
        // caught here instead of recursing without end.
        if (std::find(reading.begin(), reading.end(), name) != reading.end())
            style.Fail("the styles start from each other in a circle");
        reading.push_back(name);
        // "default" itself starts from nothing unless it names a base; another style without one
        // falls back to "default" if the list has it, and else to a plain TextStyle.
        std::string from = name == "default" ? std::string() : std::string("default");
        if (auto base = style.Find("style")) {
            from = base->String();
            if (!list->Has(from)) base->Fail("no text style is named \"" + from + "\"");
        } else if (!list->Has("default")) {
            from.clear();
        }
        if (!from.empty()) read(from);
        ui::TextStyle start = from.empty() ? ui::TextStyle{} : styles_[from];
        // The base is applied above; only this style's own keys remain.
        const ui::TextStyle own = ReadStyleKeys(style, start);
        reading.pop_back();
        styles_[name] = own;
    };
    for (const std::string& name : list->Keys()) read(name);
}

// Replaces each {name} with its value from vars in one pass: with team = Home and i = 2, "{team}
// {i}" becomes "Home 2". Values put in are not scanned again, so braces inside them stay as text.
// An unknown name or an unclosed brace fails at where.
std::string PanelBuilder::Expand(const DataValue& where, const std::string& text, const Vars& vars) const {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto open = text.find('{', pos);
        if (open == std::string::npos) {
            out.append(text, pos);
            break;
        }
        const auto close = text.find('}', open);
        if (close == std::string::npos) where.Fail("\"" + text + "\" has an unclosed {");
        out.append(text, pos, open - pos);
        const std::string name = text.substr(open + 1, close - open - 1);
        const auto it = vars.find(name);
        if (it == vars.end()) where.Fail(fmt::format("\"{}\" uses {{{}}}, which is not set here", text, name));
        out += it->second;
        if (out.size() > kMaxText) break;
        pos = close + 1;
    }
    if (out.size() > kMaxText) where.Fail("a text is longer than " + std::to_string(kMaxText) + " characters");
    return out;
}

// Action calls are bound and added to the widget right away, while show and hide calls are only
// noted for ResolveShowAndHide. On one control the switches are therefore added after the actions,
// whatever their order in the list.
void PanelBuilder::AddCalls(const DataValue& control, Node& node, const Vars& vars, ui::Control& widget) {
    const auto calls = control.Find("calls");
    if (!calls) return;
    for (std::size_t i = 0; i < calls->Size(); ++i) {
        const DataValue call = calls->At(i);
        call.OnlyKeys({"action", "text", "number", "control", "show", "hide"});
        const bool show = call.Has("show");
        if (show || call.Has("hide")) {
            if (call.Keys().size() != 1) call.Fail("a show or hide call names only the ref of the node it switches");
            const DataValue ref = call[show ? "show" : "hide"];
            // The ref is expanded now, while this node's vars are at hand; the node it names may
            // not exist yet. The widget is kept by address and so must stay in place until the
            // switches are resolved.
            switches_.push_back({ref, Expand(ref, ref.String(), vars), show, &widget});
            continue;
        }
        ui::Binding binding;
        const DataValue action = call["action"];
        binding.action = Expand(action, action.String(), vars);
        // Counts the arguments given, since the binding holds only one kind: text and number
        // together make 2 and fail below, and none leaves the binding's default kind.
        int arguments = 0;
        if (auto text = call.Find("text")) {
            binding.argument = ui::ArgumentKind::text;
            binding.text = Expand(*text, text->String(), vars);
            ++arguments;
        }
        if (auto number = call.Find("number")) {
            binding.argument = ui::ArgumentKind::number;
            // The number is read as an integer and not expanded, so a value from vars can only be
            // passed as text.
            binding.number = number->Int();
            ++arguments;
        }
        if (auto self = call.Find("control")) {
            ReadFlag(*self);
            binding.argument = ui::ArgumentKind::control;
            ++arguments;
        }
        if (arguments > 1) call.Fail("a call passes at most one of text, number and control");
        try {
            widget.AddAction(actions_.Bind(binding, node));
        } catch (const ui::BindingError& e) {
            call["action"].Fail(e.what());
        }
    }
}

// Runs once the node list is built, so a control can switch a node that stands later in the file.
// refs_ also holds the nodes of earlier Build calls, which can be switched too.
void PanelBuilder::ResolveShowAndHide() {
    for (const NodeSwitch& s : switches_) {
        const auto it = refs_.find(s.ref);
        if (it == refs_.end()) s.where.Fail("no node built so far has the ref \"" + s.ref + "\"");
        // The lambda copies the node pointer and the flag because switches_ is cleared below; the
        // switched node has to live as long as the control can fire.
        s.control->AddAction([node = it->second, show = s.show] { node->SetActive(show); });
    }
    switches_.clear();
}

// The on-screen controls of touch screens: touchOnly (true: drawn and pressed on touch screens
// only), stick {"radius": canvas pixels of full push, "deadZone": 0..1} (the input layer's
// on-screen joystick over the node's area) and holds ("a virtual button" that a finger on the
// node holds). A stick or a holding button is the node's one control.
void PanelBuilder::AddTouchControls(const Description& description, Node& node, const Vars& vars) {
    if (auto touchOnly = description.Find("touchOnly"); touchOnly && ReadFlag(*touchOnly))
        node.AddComponent<ui::TouchOnly>();
    if (auto noTouch = description.Find("noTouch"); noTouch && ReadFlag(*noTouch)) node.AddComponent<ui::NoTouchOnly>();
    const auto stick = description.Find("stick");
    const auto holds = description.Find("holds");
    // Find looks in the template too, so a stick on a node whose template has a button also fails.
    // The check stands before the stick or the held button is added.
    if ((stick || holds) && (description.Find("button") || description.Find("toggle") || (stick && holds))) {
        description.own.Fail("a node has one control: a button, a toggle, a stick or a button it holds");
    }
    if (stick) {
        stick->OnlyKeys({"radius", "deadZone"});
        auto& widget = node.AddComponent<host::input::OnScreenStick>();
        if (auto radius = stick->Find("radius")) widget.radius = radius->FloatIn(8.0f, 2000.0f);
        if (auto deadZone = stick->Find("deadZone")) widget.deadZone = deadZone->FloatIn(0.0f, 0.9f);
    }
    if (holds) {
        const std::string button = Expand(*holds, holds->String(), vars);
        // Checked after expansion, since a name made of vars can come out empty.
        if (button.empty()) holds->Fail("a held button needs a name");
        node.AddComponent<host::input::OnScreenButton>(button);
    }
}

// dx and dy are the offset of this copy in a repeat and move only this node's rect and touchRect;
// children get offsets from their own repeat.
Node& PanelBuilder::BuildNode(const Description& description, Node& parent, const Vars& outer, float dx, float dy) {
    CheckNodeKeys(description.own);
    if (description.base) CheckNodeKeys(*description.base);

    // The node's own vars are the template's arguments: they are set first, from the outer ones,
    // and the template's vars may be made of them.
    Vars vars = outer;
    const auto addVars = [this, &vars](const std::optional<DataValue>& list) {
        if (!list) return;
        // Each value is expanded from the vars as they were before this list, so entries of one
        // list cannot use each other and their order does not matter.
        const Vars before = vars;
        for (const std::string& key : list->Keys()) {
            const DataValue v = (*list)[key];
            vars[key] = Expand(v, v.String(), before);
        }
    };
    addVars(description.own.Find("vars"));
    // A template var with the name of one of the node's own replaces it, but its text can still
    // use the node's value.
    if (description.base) addVars(description.base->Find("vars"));

    // Counted over the whole Build call because nested repeats multiply: 100 copies with 100
    // children each make 10,100 nodes. The check comes before the node is created, so the one over
    // the limit is not made.
    if (++nodesBuilt_ > kMaxNodes)
        description.own.Fail("the file makes more than " + std::to_string(kMaxNodes) + " nodes");
    const DataValue nameValue = description.Require("name");
    const std::string name = Expand(nameValue, nameValue.String(), vars);
    if (name.empty()) nameValue.Fail("a node needs a name");
    Node& node = parent.GetScene().CreateNode(name, &parent);

    if (auto tag = description.Find("tag")) node.SetTag(Expand(*tag, tag->String(), vars));
    if (auto rect = description.Find("rect")) {
        ui::Rect r = ReadRect(*rect);
        r.x += dx;
        r.y += dy;
        auto& layout = node.AddComponent<ui::RectLayout>(r);
        if (auto anchor = description.Find("anchor")) layout.anchor = ReadAnchor(*anchor);
        if (auto onScreen = description.Find("onScreen")) layout.onScreen = ReadFlag(*onScreen);
        if (auto fillScreen = description.Find("fillScreen")) layout.fillsScreen = ReadFlag(*fillScreen);
        // Shifted like the rect, so each copy in a repeat keeps its touch area in the same place
        // relative to itself.
        if (auto touchRect = description.Find("touchRect")) {
            ui::Rect t = ReadRect(*touchRect);
            t.x += dx;
            t.y += dy;
            layout.touchRect = t;
        }
    } else if (description.Find("anchor") || description.Find("onScreen") || description.Find("fillScreen")) {
        description.own.Fail("anchor and onScreen place a rect: the node has none");
    }
    if (auto panel = description.Find("panel")) {
        if (panel->IsObject()) {
            panel->OnlyKeys({"keyboard", "cancel", "focus"});
            auto& p = node.AddComponent<ui::Panel>();
            if (auto keyboard = panel->Find("keyboard")) p.navigable = keyboard->Bool();
            if (auto cancel = panel->Find("cancel")) p.cancel = Expand(*cancel, cancel->String(), vars);
            if (auto focus = panel->Find("focus")) p.focus = Expand(*focus, focus->String(), vars);
        } else if (ReadFlag(*panel)) {
            node.AddComponent<ui::Panel>();
        }
    }
    if (auto text = description.Find("text")) {
        const auto base = styles_.find("default");
        const ui::TextStyle start = base == styles_.end() ? ui::TextStyle{} : base->second;
        if (text->Json().is_string()) {
            node.AddComponent<ui::Text>(Expand(*text, text->String(), vars), start);
        } else {
            text->OnlyKeys({"value", "style", "size", "colour", "align", "valign", "weight"});
            const std::string value =
                text->Has("value") ? Expand((*text)["value"], (*text)["value"].String(), vars) : "";
            node.AddComponent<ui::Text>(value, ReadStyle(*text, start));
        }
    }
    if (auto picture = description.Find("picture")) {
        auto& widget = node.AddComponent<ui::Picture>();
        if (picture->Json().is_string()) {
            widget.SetImage(Expand(*picture, picture->String(), vars));
        } else {
            picture->OnlyKeys({"image", "pressed", "fill", "tint", "fit", "aspect"});
            if (auto image = picture->Find("image")) widget.SetImage(Expand(*image, image->String(), vars));
            if (auto pressed = picture->Find("pressed"))
                widget.pressedImage =
                    host::resources::Resources::LoadPicture(Expand(*pressed, pressed->String(), vars));
            if (auto fill = picture->Find("fill")) widget.SetFillAmount(fill->FloatIn(0.0f, 1.0f));
            if (auto tint = picture->Find("tint")) widget.tint = ReadColour(*tint);
            if (auto fit = picture->Find("fit")) {
                const std::string f = fit->String();
                if (f == "stretch")
                    widget.fit = ui::PictureFit::stretch;
                else if (f == "contain")
                    widget.fit = ui::PictureFit::contain;
                else if (f == "cover")
                    widget.fit = ui::PictureFit::cover;
                else
                    fit->Fail("\"" + f + "\" is not one of: stretch, contain, cover");
            }
            if (auto aspect = picture->Find("aspect")) widget.aspect = aspect->FloatIn(0.05f, 20.0f);
        }
    }
    if (auto group = description.Find("toggleGroup"); group && ReadFlag(*group)) node.AddComponent<ui::ToggleGroup>();
    if (auto button = description.Find("button")) {
        button->OnlyKeys({"interactable", "calls"});
        auto& widget = node.AddComponent<ui::Button>();
        if (auto interactable = button->Find("interactable")) widget.SetInteractable(interactable->Bool());
        AddCalls(*button, node, vars, widget);
    }
    if (auto toggle = description.Find("toggle")) {
        toggle->OnlyKeys({"isOn", "interactable", "calls"});
        auto& widget = node.AddComponent<ui::Toggle>();
        if (auto interactable = toggle->Find("interactable")) widget.SetInteractable(interactable->Bool());
        AddCalls(*toggle, node, vars, widget);
        // Set last, after interactable and the action calls are in place; show and hide calls are
        // added only later. A false isOn does nothing, the same as leaving it out.
        if (auto isOn = toggle->Find("isOn"); isOn && isOn->Bool()) widget.SetIsOn(true);
    }
    if (auto blocker = description.Find("blocker"); blocker && ReadFlag(*blocker))
        node.AddComponent<ui::ClickBlocker>();
    AddTouchControls(description, node, vars);
    if (auto list = description.Find("components")) {
        for (std::size_t i = 0; i < list->Size(); ++i) {
            const DataValue entry = list->At(i);
            const std::string kind = entry.String();
            const auto factory = components_.find(kind);
            if (factory == components_.end()) entry.Fail("no component kind is named \"" + kind + "\"");
            factory->second(node);
        }
    }
    if (auto ref = description.Find("ref")) {
        std::vector<std::string> keys;
        const auto add = [&](const DataValue& v) {
            std::string key = Expand(v, v.String(), vars);
            if (key.empty()) v.Fail("a ref needs a name");
            // A ref must be unique among the nodes this builder has made, so inside a repeat it
            // needs something like {i}: "row{i}" gives row0, row1 and so on, while a plain "row"
            // fails at the second copy.
            if (!refs_.emplace(key, &node).second) v.Fail("ref \"" + key + "\" is used twice");
            keys.push_back(std::move(key));
        };
        if (ref->IsArray()) {
            for (std::size_t i = 0; i < ref->Size(); ++i) add(ref->At(i));
        } else {
            add(*ref);
        }
        node.AddComponent<ui::Reference>(std::move(keys));
    }
    if (auto children = description.Find("children")) BuildList(*children, node, vars, *templates_, nullptr);
    if (auto active = description.Find("active")) node.SetActive(active->Bool());
    return node;
}

void PanelBuilder::BuildList(const DataValue& list, Node& parent, const Vars& vars,
                             const std::map<std::string, DataValue, std::less<>>& templates,
                             std::vector<Node*>* built) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DataValue entry = list.At(i);
        Description description{entry, std::nullopt};
        if (auto use = entry.Find("use")) {
            const auto it = templates.find(use->String());
            if (it == templates.end()) use->Fail("no template is named \"" + use->String() + "\"");
            // A Description holds a single base, so there is no place for a template's own
            // template. Templates are checked when a node uses them, so an unused one is not
            // looked at.
            if (it->second.Has("use")) it->second["use"].Fail("a template cannot use another template");
            if (it->second.Has("repeat"))
                it->second["repeat"].Fail("repeat belongs on the node that uses the template");
            description.base = it->second;
        }
        int count = 1;
        float stepX = 0.0f;
        float stepY = 0.0f;
        if (auto repeat = entry.Find("repeat")) {
            repeat->OnlyKeys({"count", "step"});
            // A count of 0 makes no node. With a count of 3 and a step of [0, 40] the copies get y
            // offsets of 0, 40 and 80, and their i is "0", "1" and "2".
            count = (*repeat)["count"].IntIn(0, 1000);
            if (auto step = repeat->Find("step")) {
                if (!step->IsArray() || step->Size() != 2) step->Fail("must be [dx, dy]");
                stepX = step->At(0).Float();
                stepY = step->At(1).Float();
            }
        }
        for (int copy = 0; copy < count; ++copy) {
            Vars local = vars;
            if (entry.Has("repeat")) local["i"] = std::to_string(copy);
            Node& node = BuildNode(description, parent, local, stepX * static_cast<float>(copy),
                                   stepY * static_cast<float>(copy));
            if (built) built->push_back(&node);
        }
    }
}

std::vector<Node*> PanelBuilder::Build(const DataValue& root, Node& parent) {
    root.OnlyKeys({"textStyles", "templates", "nodes"});
    ReadStyles(root);
    std::map<std::string, DataValue, std::less<>> templates;
    if (auto list = root.Find("templates")) {
        for (const std::string& name : list->Keys()) templates.emplace(name, (*list)[name]);
    }
    // BuildNode reaches the templates through this pointer for the children. The map is local to
    // this call, so the pointer is reset on both ways out.
    templates_ = &templates;
    nodesBuilt_ = 0;
    // What the catch block needs to put things back: the refs as they were, and the number of
    // children that parent had before.
    const auto refsBefore = refs_;
    const std::size_t childrenBefore = parent.ChildCount();
    std::vector<Node*> built;
    try {
        BuildList(root["nodes"], parent, {}, templates, &built);
        ResolveShowAndHide();
    } catch (...) {
        // The noted switches point at controls of the nodes about to be destroyed, and the refs
        // added by this call point at those nodes, so both are dropped. Children that parent had
        // before are left alone, and the error goes on to the caller.
        switches_.clear();
        for (std::size_t i = childrenBefore; i < parent.ChildCount(); ++i) parent.GetScene().Destroy(parent.Child(i));
        refs_ = refsBefore;
        templates_ = nullptr;
        throw;
    }
    templates_ = nullptr;
    return built;
}

// The files are built in the order listed and refs carry over, so a panel can show or hide nodes
// of its own file and of earlier ones, not of later ones. A failure undoes only the file being
// built; those before it keep their nodes and refs.
std::vector<Node*> PanelBuilder::BuildAll(Node& parent, const std::string& index) {
    const DataFile file = DataFile::Load(index);
    const DataValue root = file.Root();
    root.OnlyKeys({"files"});
    const DataValue files = root["files"];
    std::vector<Node*> built;
    const std::string directory = std::filesystem::path(index).parent_path().string();
    // File names are relative to the index: "ui/index.json" gives the prefix "ui/", while an index
    // without a directory gives none.
    const std::string prefix = directory.empty() ? "" : directory + "/";
    for (const std::string& name : files.FileList()) {
        const DataFile panel = DataFile::Load(prefix + name);
        for (Node* node : Build(panel.Root(), parent)) built.push_back(node);
    }
    return built;
}

}  // namespace Content
