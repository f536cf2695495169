/*
 * Turns formation files into checked layouts, and layouts into templates of named nodes.
 * LoadFormations follows the index and gives the root of each listed file to ReadFormation, which
 * throws at the first rule a file breaks, so a layout that comes back has passed them all.
 * RegisterFormationTemplates then wraps a layout in a builder that lays out one node tree per
 * formation, with the slots placed under kick-off, corner and open-play parents. The builder
 * checks nothing itself and relies on the reading step for unique names and usable positions.
 */
#include "content/FormationData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "host/Scene.h"
#include "team/Formation.h"

namespace Content {
namespace {

using Others::Enums::Role;

// The lambda takes unsigned char because std::tolower is undefined for a negative char, which a
// non-ASCII byte can be. The result serves both for finding a role and for comparing slot names
// without regard to case.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Fails with the formation, the node and the rule.
[[noreturn]] void Reject(const DataValue& where, const std::string& formation, const std::string& node,
                         const std::string& rule) {
    where.Fail("formation " + formation + ", node " + node + ": " + rule);
}

// The bounds are exclusive: with a half width of 34, x = 33.9 passes while x = 34, on the
// touchline, is refused. The height must be exactly zero. `what` begins the rule in the message,
// so it is worded as its subject.
void CheckOnPitch(const DataValue& where, const std::string& formation, const std::string& node, host::Vec3 p,
                  const PitchSize& pitch, const char* what) {
    if (std::fabs(p.x) >= pitch.halfWidth || std::fabs(p.z) >= pitch.halfLength || p.y != 0.0f) {
        Reject(where, formation, node, std::string(what) + " must lie on the pitch at ground level");
    }
}

// Line names are matched exactly as written, so "Defenders" is refused, although slot names may
// vary in case. No return follows the last test because Fail is declared not to return.
FormationLine ReadLine(const DataValue& v) {
    const std::string text = v.String();
    if (text == "fixed") return FormationLine::fixed;
    if (text == "defenders") return FormationLine::defenders;
    if (text == "midfielders") return FormationLine::midfielders;
    if (text == "attackers") return FormationLine::attackers;
    v.Fail("\"" + text + "\" is not one of: fixed, defenders, midfielders, attackers");
}

}  // namespace

FormationLayout ReadFormation(const DataValue& root, const PitchSize& pitch) {
    root.OnlyKeys({"name", "alternateName", "formationSprite", "lines", "slots"});
    FormationLayout f;
    // Read before the rest because the kind's name goes into the messages of the slot checks
    // below.
    f.kind = root["name"].Enum<Others::Enums::Formation>();
    const std::string formation(Others::Enums::ToString(f.kind));
    f.alternateName = root["alternateName"].String();
    f.formationSprite = root["formationSprite"].String();
    const DataValue lines = root["lines"];
    lines.OnlyKeys({"defenders", "midfielders", "attackers"});
    f.defendersLine = lines["defenders"].Float();
    f.midfieldersLine = lines["midfielders"].Float();
    f.attackersLine = lines["attackers"].Float();

    const DataValue slots = root["slots"];
    if (slots.Size() != 11)
        slots.Fail("formation " + formation + ": needs exactly 11 slots, has " + std::to_string(slots.Size()));
    std::set<std::string> names;
    for (std::size_t i = 0; i < slots.Size(); ++i) {
        const DataValue s = slots.At(i);
        s.OnlyKeys({"name", "kickOff", "line", "inGame", "attackCorner", "defendCorner"});
        FormationSlot slot;
        slot.name = s["name"].String();
        const auto role = Others::Enums::TryParse<Role>(Lowered(slot.name));
        if (!role) Reject(s["name"], formation, slot.name, "the node name, lowered, must be a role name");
        slot.role = *role;
        // insert reports false when the lowered name is already present, so "GK" and "gk" count as
        // one name. The role comes from the same lowered form, so a clash would also give two
        // slots one role.
        if (!names.insert(Lowered(slot.name)).second) {
            Reject(s["name"], formation, slot.name,
                   "two slots share a name, so their open-play nodes would be confused");
        }
        // This check and the next tie the goalkeeper to slot 0 in both directions: slot 0 may hold
        // no other role, and no later slot may hold gk.
        if (i == 0 && slot.role != Role::gk)
            Reject(s["name"], formation, slot.name, "slot 0 must be the goalkeeper (gk)");
        if (i != 0 && slot.role == Role::gk)
            Reject(s["name"], formation, slot.name, "only slot 0 may be the goalkeeper");
        slot.kickOff = s["kickOff"].Vector();
        CheckOnPitch(s["kickOff"], formation, slot.name, slot.kickOff, pitch, "the kick-off spot");
        // The team's own goal line is at +halfLength, so its own half has positive z. Together
        // with CheckOnPitch this leaves z strictly between 0 and halfLength; a spot on the halfway
        // line, z = 0, is refused.
        if (slot.kickOff.z <= 0.0f)
            Reject(s["kickOff"], formation, slot.name, "the kick-off spot must lie in the team's own half");
        slot.line = ReadLine(s["line"]);
        slot.inGame = s["inGame"].Vector();
        // A fixed slot gives a place on the pitch, so the bounds apply. On the other lines the
        // value is an offset from a line node: with the defenders' line at 30, an offset of z = -5
        // means 25, and the offset alone cannot be held against the pitch's edges.
        if (slot.line == FormationLine::fixed)
            CheckOnPitch(s["inGame"], formation, slot.name, slot.inGame, pitch, "the open-play spot");
        // CheckOnPitch has already tested the height of a fixed slot; this test covers the
        // offsets.
        if (slot.inGame.y != 0.0f)
            Reject(s["inGame"], formation, slot.name, "the open-play offset must be at ground level");
        if (i == 0 && slot.line != FormationLine::fixed) {
            Reject(s["line"], formation, slot.name, "the goalkeeper's open-play spot must be fixed, not on a line");
        }
        // Unlike the kick-off spot, the two corner spots may lie in either half.
        slot.attackCorner = s["attackCorner"].Vector();
        CheckOnPitch(s["attackCorner"], formation, slot.name, slot.attackCorner, pitch, "the attacking corner spot");
        slot.defendCorner = s["defendCorner"].Vector();
        CheckOnPitch(s["defendCorner"], formation, slot.name, slot.defendCorner, pitch, "the defending corner spot");
        f.slots.push_back(slot);
    }
    return f;
}

std::vector<FormationLayout> LoadFormations(const PitchSize& pitch) {
    const DataFile index = DataFile::Load("formations/index.json");
    const DataValue list = index.Root()["formations"];
    std::vector<FormationLayout> layouts;
    std::set<Others::Enums::Formation> kinds;
    for (const std::string& name : list.FileList()) {
        const DataFile file = DataFile::Load("formations/" + name);
        layouts.push_back(ReadFormation(file.Root(), pitch));
        kinds.insert(layouts.back().kind);
    }
    // Walks the enum's own name table, so a kind added there without a file in the index stops the
    // load. The error is raised on the index's list, since no single formation file is to blame.
    for (const auto& [kind, name] : Others::Enums::EnumNames<Others::Enums::Formation>::table) {
        if (!kinds.contains(kind)) list.Fail("no formation file lays out " + std::string(name));
    }
    return layouts;
}

std::vector<host::Template*> RegisterFormationTemplates(host::Scene& scene,
                                                        const std::vector<FormationLayout>& layouts) {
    std::vector<host::Template*> templates;
    for (const FormationLayout& layout : layouts) {
        // The lambda copies the layout, so a later build does not depend on the caller's vector,
        // which in RegisterGameScene is a local.
        auto build = [layout](host::Node& root) {
            auto& f = root.AddComponent<Entities::Formation>();
            f.name = layout.kind;
            f.alternateName = layout.alternateName;
            f.formationSprite = layout.formationSprite;
            f.kickOffRoot = &root.AddChild("KickOff");
            f.cornerKickRoot = &root.AddChild("CornerKick");
            host::Node& attacking = f.cornerKickRoot->AddChild("Attacking");
            host::Node& defending = f.cornerKickRoot->AddChild("Defending");
            f.inGameRoot = &root.AddChild("InGame");
            f.defendersRootRegionsRoot = &root.AddChild("Defenders");
            f.defendersRootRegionsRoot->SetLocalPosition({0, 0, layout.defendersLine});
            f.midfieldersRootRegionsRoot = &root.AddChild("Midfielders");
            f.midfieldersRootRegionsRoot->SetLocalPosition({0, 0, layout.midfieldersLine});
            f.attackersRoot = &root.AddChild("Attackers");
            f.attackersRoot->SetLocalPosition({0, 0, layout.attackersLine});
            for (const FormationSlot& slot : layout.slots) {
                // A slot becomes four nodes that share its name and are told apart by their
                // parents: one for the kick-off, one for each kind of corner and one for open
                // play.
                f.kickOffRoot->AddChild(slot.name).SetLocalPosition(slot.kickOff);
                attacking.AddChild(slot.name).SetLocalPosition(slot.attackCorner);
                defending.AddChild(slot.name).SetLocalPosition(slot.defendCorner);
                // Fixed slots stay under InGame, which is given no position here. The others hang
                // from a line node, so their offset adds to that line's z, and moving the line
                // node carries them along.
                host::Node* line = f.inGameRoot;
                switch (slot.line) {
                    case FormationLine::fixed:
                        break;
                    case FormationLine::defenders:
                        line = f.defendersRootRegionsRoot;
                        break;
                    case FormationLine::midfielders:
                        line = f.midfieldersRootRegionsRoot;
                        break;
                    case FormationLine::attackers:
                        line = f.attackersRoot;
                        break;
                }
                line->AddChild(slot.name).SetLocalPosition(slot.inGame);
            }
        };
        templates.push_back(
            &scene.RegisterTemplate("Formation." + std::string(Others::Enums::ToString(layout.kind)), build));
    }
    return templates;
}

}  // namespace Content
