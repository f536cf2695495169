/*
 * Checks formation templates at three levels: the real data files, the lookups of a formation and
 * its manager, and the reader's refusal of bad data. FormationScene loads the real layouts,
 * registers them as templates in a scene and gives their prototypes to a manager. The slot lookup
 * test builds a small formation by hand instead, so that each node's place is known. The rejection
 * test edits a copy of a real file for each case, and the last test reads the loaded layouts
 * without a scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/FormationData.h"
#include "host/Scene.h"
#include "team/Formation.h"
#include "team/FormationManager.h"

namespace {

using Content::DataError;
using Content::DataFile;
using Others::Enums::Formation;
using Others::Enums::Role;

// Dumps the loaded document and parses it again, so each caller gets a copy of its own to edit.
nlohmann::json RealFormation(const std::string& file) {
    return nlohmann::json::parse(DataFile::Load("formations/" + file).Root().Json().dump());
}

// A scene with the four real templates registered with a formation manager.
struct FormationScene {
    FormationScene() {
        layouts = Content::LoadFormations({});
        templates = Content::RegisterFormationTemplates(scene, layouts);
        manager = &scene.CreateNode("Formations").AddComponent<Managers::FormationManager>();
        // The manager is handed the components of the prototypes themselves, in template order,
        // which matters because the earlier of two with the same kind wins.
        for (host::Template* t : templates) {
            manager->formations.push_back(t->Prototype().GetComponent<Entities::Formation>());
        }
    }
    // Declared first and so destroyed last; the manager pointer below refers to a component that
    // lives in it.
    host::Scene scene;
    std::vector<Content::FormationLayout> layouts;
    std::vector<host::Template*> templates;
    Managers::FormationManager* manager = nullptr;
};

TEST(Formations, EveryKindIsRegisteredAndLooksLikeItsName) {
    FormationScene fs;
    // Each row's line counts add up to ten, the goalkeeper being left out: 4-1-2-1-2 counts its
    // midfield as 1 + 2 + 1 = 4, and 4-2-3-1 as 2 + 3 = 5.
    struct Case {
        Formation kind;
        const char* alternate;
        int defenders, midfielders, attackers;
    };
    for (const Case& c :
         {Case{Formation::FourFourTwo, "4-4-2", 4, 4, 2}, Case{Formation::FourOneTwoOneTwo, "4-1-2-1-2", 4, 4, 2},
          Case{Formation::FourTwoThreeOne, "4-2-3-1", 4, 5, 1}, Case{Formation::FourThreeThree, "4-3-3", 4, 3, 3}}) {
        Entities::Formation* f = fs.manager->GetFormation(c.kind);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name, c.kind);
        EXPECT_EQ(f->alternateName, c.alternate);
        EXPECT_EQ(f->kickOffRoot->ChildCount(), 11u);
        EXPECT_EQ(static_cast<int>(f->defendersRootRegionsRoot->ChildCount()), c.defenders) << c.alternate;
        EXPECT_EQ(static_cast<int>(f->midfieldersRootRegionsRoot->ChildCount()), c.midfielders) << c.alternate;
        EXPECT_EQ(static_cast<int>(f->attackersRoot->ChildCount()), c.attackers) << c.alternate;
        EXPECT_EQ(f->SlotRole(0), Role::gk);
        for (int i = 0; i < 11; ++i) {
            const Entities::Positions p = f->SlotPositions(i);
            EXPECT_NE(p.inGame, nullptr) << c.alternate << " slot " << i;
            // Kick-off and corner places must be the children at the slot's own index; comparing
            // pointers means that a similar node elsewhere does not pass.
            EXPECT_EQ(p.kickOff, f->kickOffRoot->Child(i));
            EXPECT_EQ(p.attackCornerKick, f->cornerKickRoot->FindChild("Attacking")->Child(i));
            EXPECT_EQ(p.defendCornerKick, f->cornerKickRoot->FindChild("Defending")->Child(i));
        }
    }
}

TEST(Formations, AnEarlierTemplateOfTheSameKindWins) {
    FormationScene fs;
    Entities::Formation* first = fs.manager->GetFormation(Formation::FourFourTwo);
    host::Node& dup = fs.scene.CreateNode("Duplicate");
    auto& second = dup.AddComponent<Entities::Formation>();
    second.name = Formation::FourFourTwo;
    // Appended after the real one, so a lookup that took the last match would return this
    // component instead.
    fs.manager->formations.push_back(&second);
    EXPECT_EQ(fs.manager->GetFormation(Formation::FourFourTwo), first);
    // With the list emptied the kind must no longer be found, so an earlier answer may not be
    // remembered.
    fs.manager->formations.clear();
    EXPECT_EQ(fs.manager->GetFormation(Formation::FourFourTwo), nullptr);
}

// LB has an open-play node only on the defenders' line, cm has one under the fixed root and
// another on the midfielders' line, and GK has none, so the three slots cover the three outcomes
// of the search.
TEST(Formations, SlotLookupsFollowNamesRootsAndChildOrder) {
    host::Scene scene;
    host::Node& root = scene.CreateNode("F");
    auto& f = root.AddComponent<Entities::Formation>();
    f.kickOffRoot = &root.AddChild("KickOff");
    f.cornerKickRoot = &root.AddChild("CornerKick");
    host::Node& attacking = f.cornerKickRoot->AddChild("Attacking");
    f.cornerKickRoot->AddChild("Defending");
    f.inGameRoot = &root.AddChild("InGame");
    f.defendersRootRegionsRoot = &root.AddChild("Defenders");
    f.midfieldersRootRegionsRoot = &root.AddChild("Midfielders");
    f.attackersRoot = &root.AddChild("Attackers");
    for (const char* name : {"GK", "LB", "cm"}) {
        f.kickOffRoot->AddChild(name);
        f.cornerKickRoot->FindChild("Defending")->AddChild(name);
    }
    // Corner spots are matched by position in child order, never by name.
    for (const char* name : {"x", "y", "z"}) attacking.AddChild(name);
    host::Node& lbOnLine = f.defendersRootRegionsRoot->AddChild("LB");
    host::Node& cmFixed = f.inGameRoot->AddChild("cm");
    f.midfieldersRootRegionsRoot->AddChild("cm");

    EXPECT_EQ(f.SlotRole(1), Role::lb) << "a node named LB reads as lb";
    EXPECT_EQ(f.SlotRole(2), Role::cm);
    EXPECT_EQ(f.SlotPositions(1).inGame, &lbOnLine);
    EXPECT_EQ(f.SlotPositions(2).inGame, &cmFixed) << "the fixed root is searched first";
    EXPECT_EQ(f.SlotPositions(2).attackCornerKick->Name(), "z");
    EXPECT_EQ(f.SlotPositions(0).inGame, nullptr) << "a slot without an open-play node";

    // The record holds nodes: moving a line moves the slot's place without a refresh.
    const Entities::Positions p = f.SlotPositions(1);
    // The line moves after the record was taken: local (-20, 0, 3) on a line at z 30 gives the
    // world place (-20, 0, 33).
    lbOnLine.SetLocalPosition({-20, 0, 3});
    f.defendersRootRegionsRoot->SetPosition({0, 0, 30});
    EXPECT_EQ(p.inGame->Position(), host::Vec3(-20, 0, 33));
}

// Both the key path and the full reason are compared, so a changed message or a different rule
// firing first fails the case.
TEST(Formations, BrokenTemplatesAreRejectedWithFormationNodeAndRule) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"ten slots", [](nlohmann::json& j) { j["slots"].erase(10); }, "slots",
         "formation FourFourTwo: needs exactly 11 slots, has 10"},
        {"not a role", [](nlohmann::json& j) { j["slots"][3]["name"] = "Sweeper"; }, "slots[3].name",
         "formation FourFourTwo, node Sweeper: the node name, lowered, must be a role name"},
        {"keeper not first", [](nlohmann::json& j) { std::swap(j["slots"][0], j["slots"][1]); }, "slots[0].name",
         "formation FourFourTwo, node RB: slot 0 must be the goalkeeper (gk)"},
        {"second keeper", [](nlohmann::json& j) { j["slots"][5]["name"] = "gk"; }, "slots[5].name",
         "formation FourFourTwo, node gk: two slots share a name, so their open-play nodes would be confused"},
        {"kick-off in the other half",
         [](nlohmann::json& j) {
             // The own half is positive z in the file, so z -2 is just over the halfway line.
             j["slots"][9]["kickOff"] = {-10, 0, -2};
         },
         "slots[9].kickOff", "formation FourFourTwo, node LS: the kick-off spot must lie in the team's own half"},
        {"corner spot off the pitch",
         [](nlohmann::json& j) {
             // Only x is wrong here: -40 is beyond the touch line at -34, while z -10 is an
             // ordinary place in the attacked half.
             j["slots"][4]["attackCorner"] = {-40, 0, -10};
         },
         "slots[4].attackCorner",
         "formation FourFourTwo, node LB: the attacking corner spot must lie on the pitch at ground level"},
        {"unknown line", [](nlohmann::json& j) { j["slots"][2]["line"] = "back"; }, "slots[2].line",
         "\"back\" is not one of: fixed, defenders, midfielders, attackers"},
        {"keeper on a line", [](nlohmann::json& j) { j["slots"][0]["line"] = "defenders"; }, "slots[0].line",
         "formation FourFourTwo, node GK: the goalkeeper's open-play spot must be fixed, not on a line"},
    };
    for (const auto& c : cases) {
        // Parsed afresh for each case so that edits do not add up.
        nlohmann::json j = RealFormation("FourFourTwo.json");
        c.edit(j);
        try {
            Content::ReadFormation(DataFile::FromText("FourFourTwo.json", j.dump()).Root(), {});
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.KeyPath(), c.path) << c.what;
            EXPECT_EQ(e.Reason(), c.reason) << c.what;
        }
    }
}

TEST(Formations, KickOffSpotsLeaveTheCentreCircleFreeAndGiveTheTakerAPartner) {
    for (const auto& layout : Content::LoadFormations({})) {
        const std::string name(Others::Enums::ToString(layout.kind));
        for (std::size_t i = 0; i < layout.slots.size(); ++i) {
            const auto& s = layout.slots[i];
            // Height is dropped, so the distance is measured along the ground.
            EXPECT_GE(host::Vec3(s.kickOff.x, 0, s.kickOff.z).Magnitude(), 9.15f) << name << " " << s.name;
        }
        // The kick-off is played sideways towards the team's left (-x): slot 9 stands there, on the
        // halfway line, a pass of ordinary length away.
        const auto& partner = layout.slots[9].kickOff;
        // At z 3 the circle check above already asks for an x at least 8.64 from the centre, so
        // this bound chiefly settles the side.
        EXPECT_LT(partner.x, -8.0f) << name;
        EXPECT_LT(partner.z, 3.0f) << name;
    }
}

}  // namespace
