// Team management during a pause, through the rows, toggles and buttons of the team-management
// screen of a real match.

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "common/Enums.h"
#include "game/DataManager.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/Widgets.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "presentation/GUIManager.h"
#include "support/GameSession.h"
#include "support/GeneratedLeague.h"
#include "team/Formation.h"
#include "team/FormationManager.h"
#include "team/Team.h"
#include "team/states/Attack.h"
#include "team/states/Defend.h"

namespace {

using Others::Enums::Formation;
using TestSupport::GameSession;

// The trailing slash lets a list, button or toggle name be joined straight on; the tests of the
// away half spell out their own prefix.
const std::string kHome = "TeamManagementMenu/Home/";

// Builds a node path with rows counted from zero: First(1) gives
// "TeamManagementMenu/Home/FirstEleven/Row1", the row of the team's player at index 1. The tests
// rely on that match between row number and list index.
std::string Row(const std::string& list, int i) { return kHome + list + "/Row" + std::to_string(i); }
std::string First(int i) { return Row("FirstEleven", i); }
std::string Sub(int i) { return Row("Substitutes", i); }

// A match in play with user one at home, paused, its team-management screen open.
class TeamManagement : public ::testing::Test {
protected:
    // The steps must keep this order, since each screen is reached from the one before it and the
    // teams are read only once a match is in play. A fatal failure here keeps the test body from
    // running, so the tests can use home without checking it again.
    void SetUp() override {
        ASSERT_TRUE(s.ToMatchInPlay(/*userHome=*/true));
        ASSERT_TRUE(s.Pause());
        ASSERT_TRUE(s.Press("GamePaused/TeamManagement"));
        ASSERT_TRUE(s.Shown("TeamManagementMenu"));
        home = Entities::Stadium::Instance()->HomeTeam();
        ASSERT_TRUE(home->IsUserControlled());
    }

    // Hands back whatever the search finds, unchecked. Checked and Text dereference it at once, so
    // they must be given paths that exist on the open screen.
    host::Node* NodeAt(const std::string& path) { return s.Game().Find(path); }
    // Reads the checkmark's own active flag, not whether it can be seen, so the answer does not
    // depend on the state of the nodes above it.
    bool Checked(const std::string& row) { return NodeAt(row)->FindChild("Checkmark")->ActiveSelf(); }
    bool SwapShown() { return s.Shown(kHome + "Swap"); }
    std::string Text(const std::string& path) { return NodeAt(path)->GetComponent<host::ui::Text>()->Value(); }

    // GoogleTest builds a new fixture for every test, so each one starts its own session and no
    // swap or formation change leaks into the next test.
    GameSession s;
    Entities::Team* home = nullptr;
};

// The first and second selections are separate places. A press on a selected row empties that
// row's place; a press on another row fills the first place if it is empty, otherwise the second.
// So rows 1, 2, 3 leave 1 and 3 selected, while 1, 2, 1 leaves only the second place filled, with
// row 2.
TEST_F(TeamManagement, RowPressesSelectAFirstAndASecondTheNewestReplacingTheSecond) {
    const struct {
        const char* name;
        std::vector<std::string> presses;
        std::string first, second;  // the rows selected after the presses ("" for none)
    } cases[] = {
        {"one row", {First(1)}, First(1), ""},
        {"the same row twice clears it", {First(1), First(1)}, "", ""},
        {"two rows", {First(1), Sub(0)}, First(1), Sub(0)},
        {"a third row replaces the second", {First(1), First(2), First(3)}, First(1), First(3)},
        {"the second again clears it", {First(1), First(2), First(2)}, First(1), ""},
        {"the first again clears only the first", {First(1), First(2), First(1)}, "", First(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one session, so the selection left by the last case has to go first;
        // otherwise its rows would count as earlier presses of this one.
        s.Manager().ResetHomeSideSquadManagementUI();
        for (const std::string& row : c.presses) ASSERT_TRUE(s.Press(row)) << row;
        // The manager is expected to hold the row's node itself, so the comparison is by address,
        // and an unfilled place is a null pointer.
        EXPECT_EQ(s.Manager().HomeTeamFirstPlayer(), c.first.empty() ? nullptr : NodeAt(c.first));
        EXPECT_EQ(s.Manager().HomeTeamSecondPlayer(), c.second.empty() ? nullptr : NodeAt(c.second));
        // A set, because a case may press the same row more than once and its checkmark needs only
        // one look. Rows that were pressed and then dropped are in it too, which proves that their
        // checkmarks went out again.
        std::set<std::string> pressed(c.presses.begin(), c.presses.end());
        for (const std::string& row : pressed) {
            EXPECT_EQ(Checked(row), row == c.first || row == c.second) << row;
        }
        // The button needs both places filled: after the presses 1, 2, 1 a row is still selected,
        // yet there is nothing to swap it with.
        EXPECT_EQ(SwapShown(), !c.first.empty() && !c.second.empty());
    }
}

// The footballers' data moves between two player objects that stay where they are. Identity, name,
// kit number and speed cross over, while the object's index in the team, its role, its formation
// slot and its position on the pitch remain.
TEST_F(TeamManagement, SwappingTwoStartersExchangesTheirDataButNotTheirPlaces) {
    // The pairs run one after another on the same team, so each starts from what the last one
    // left. The third presses the rows of the second in the opposite order and thereby puts those
    // two footballers back.
    for (auto [a, b] : {std::pair{1, 2}, std::pair{9, 3}, std::pair{3, 9}}) {
        SCOPED_TRACE(std::to_string(a) + " with " + std::to_string(b));
        Entities::Player& pa = *home->Players()[a];
        Entities::Player& pb = *home->Players()[b];
        // These are copies taken before the swap. pa and pb refer to the live players, whose
        // fields the swap overwrites, so reading them afterwards would compare the new values with
        // themselves.
        const int idA = pa.id, idB = pb.id, numberA = pa.kitNumber;
        const std::string nameA = pa._name;
        const float speedB = pb.speed;
        const auto roleA = pa.matchRole, roleB = pb.matchRole;
        host::Node* slotA = pa.FormationPositions().kickOff;
        const host::Vec3 placeA = pa.Position();

        ASSERT_TRUE(s.Press(First(a)));
        ASSERT_TRUE(s.Press(First(b)));
        ASSERT_TRUE(s.Press(kHome + "Swap"));

        EXPECT_EQ(home->Players()[a], &pa) << "the same live players";
        EXPECT_EQ(pa.id, idB);
        EXPECT_EQ(pb.id, idA);
        EXPECT_EQ(pb._name, nameA);
        EXPECT_EQ(pb.kitNumber, numberA);
        EXPECT_FLOAT_EQ(pa.speed, speedB);
        EXPECT_EQ(pa.matchRole, roleA) << "roles stay with the places";
        EXPECT_EQ(pb.matchRole, roleB);
        EXPECT_EQ(pa.FormationPositions().kickOff, slotA);
        EXPECT_EQ(pa.Position(), placeA);
        // The screen is redrawn and the selection gone.
        EXPECT_EQ(Text(First(a) + "/ID"), std::to_string(idB));
        // pb already holds the data that came from the other player, so this compares the redrawn
        // row with the live player and not with a saved name.
        EXPECT_EQ(Text(First(b) + "/Name"), pb._name + " " + pb.surname);
        EXPECT_FALSE(SwapShown());
        EXPECT_EQ(s.Manager().HomeTeamFirstPlayer(), nullptr);
        EXPECT_FALSE(Checked(First(a)));
        EXPECT_FALSE(Checked(First(b)));
    }
}

// The two sides are stored differently, a live player on the pitch and a data record on the bench,
// so the swap has to carry the fields across in both directions. The second pass swaps the same
// two places again in the other press order, which brings the first starter back from the bench.
TEST_F(TeamManagement, AStarterAndASubstituteChangePlacesWhicheverIsChosenFirst) {
    for (bool starterFirst : {true, false}) {
        SCOPED_TRACE(starterFirst ? "starter first" : "substitute first");
        Entities::Player& live = *home->Players()[5];
        // A reference to the team's own list, so the checks after the swap see the changed bench
        // without fetching it again.
        auto& subs = home->Substitutes();
        // Must be a copy: the swap writes the outgoing player into this very place, and a
        // reference would then show him instead of the man coming on.
        const Managers::DataManager::Player incoming = subs[2];
        const int outgoingId = live.id;
        const std::string outgoingName = live._name;
        ASSERT_TRUE(s.Press(starterFirst ? First(5) : Sub(2)));
        ASSERT_TRUE(s.Press(starterFirst ? Sub(2) : First(5)));
        ASSERT_TRUE(s.Press(kHome + "Swap"));
        EXPECT_EQ(live.id, incoming.id);
        EXPECT_EQ(live._name, incoming.name);
        EXPECT_EQ(live.kitNumber, incoming.kitNumber);
        EXPECT_EQ(subs[2].id, outgoingId) << "the substitute's place holds the player taken off";
        EXPECT_EQ(subs[2].name, outgoingName);
        EXPECT_EQ(Text(Sub(2) + "/ID"), std::to_string(outgoingId));
    }
}

// Every row shows the place its footballer plays: a starter his slot's, a substitute the one his
// club gives him; a forward taken off keeps his forward's badge on the bench, not a keeper's.
TEST_F(TeamManagement, EveryRowShowsThePlaceItsFootballerPlaysAndTheBenchKeepsIt) {
    // Identifies a badge by the path of its picture, such as "Positions/GK", so no image has to be
    // compared.
    const auto position = [&](const std::string& row) {
        return NodeAt(row + "/Position")->GetComponent<host::ui::Picture>()->Path();
    };
    for (int i = 0; i < 11; ++i) {
        const std::string role = std::string(Others::Enums::ToString(home->Players()[i]->matchRole));
        std::string upper;
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char may hold.
        for (char c : role) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(position(First(i)), "Positions/" + upper) << i;
    }
    int keepers = 0;
    for (int i = 0; i < 5; ++i) keepers += position(Sub(i)) == "Positions/GK" ? 1 : 0;
    EXPECT_EQ(keepers, 1) << "one keeper on the bench";

    const int striker = 10;
    const std::string forwardBadge = position(First(striker));
    // Guards the checks that follow: if the forward's badge were the keeper's, they could not tell
    // a badge that was kept from one that fell back to the keeper's.
    ASSERT_NE(forwardBadge, "Positions/GK");
    ASSERT_TRUE(s.Press(First(striker)));
    ASSERT_TRUE(s.Press(Sub(1)));
    ASSERT_TRUE(s.Press(kHome + "Swap"));
    // After the swap both rows show the same badge for different reasons: the bench row shows the
    // place the forward brought with him, the pitch row the role of the slot, which did not move.
    EXPECT_EQ(position(Sub(1)), forwardBadge) << "the forward taken off";
    EXPECT_EQ(position(First(striker)), forwardBadge) << "his substitute takes his place on the pitch";
    EXPECT_EQ(home->Substitutes()[1].position, Others::Enums::Position::attacker);
}

// With the generated league a substitute has no place of his own: his row shows none.
TEST(TeamManagementGenerated, ASubstituteWhoHasNotPlayedShowsNoPlace) {
    // Declared before the session, so it exists when the match is set up and, by reverse order of
    // destruction, outlives it. The fixture would not do here, since its session is a member and
    // is built before the test body runs.
    const TestSupport::GeneratedLeague generated;
    GameSession s;
    ASSERT_TRUE(s.ToMatchInPlay(/*userHome=*/true));
    ASSERT_TRUE(s.Pause());
    ASSERT_TRUE(s.Press("GamePaused/TeamManagement"));
    for (int i = 0; i < 5; ++i) {
        const host::Node* row = s.Game().Find(Sub(i) + "/Position");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetComponent<host::ui::Picture>()->Path(), "") << i;
    }
}

// Neither footballer is on the pitch, so this swap only exchanges two records of the bench list.
// The later row is pressed first, so the result does not hang on pressing them in list order.
TEST_F(TeamManagement, TwoSubstitutesExchangeTheirPlacesInTheList) {
    auto& subs = home->Substitutes();
    const int first = subs[0].id, last = subs[4].id;
    ASSERT_TRUE(s.Press(Sub(4)));
    ASSERT_TRUE(s.Press(Sub(0)));
    ASSERT_TRUE(s.Press(kHome + "Swap"));
    EXPECT_EQ(subs[0].id, last);
    EXPECT_EQ(subs[4].id, first);
    EXPECT_EQ(Text(Sub(0) + "/ID"), std::to_string(last));
}

// The swap finds its footballers through the ID text of the selected rows, so a text that matches
// nobody must leave the team alone. The ids are compared in list order, which would also reveal a
// reordering.
TEST_F(TeamManagement, ASwapThatNamesNobodyChangesNothingButClearsTheSelection) {
    std::vector<int> before;
    for (const Entities::Player* p : home->Players()) before.push_back(p->id);
    ASSERT_TRUE(s.Press(First(1)));
    ASSERT_TRUE(s.Press(First(2)));
    // Spoils only the second row. The first still names a real starter, so a swap that wrote one
    // side before looking up the other would show in the ids. The test relies on no footballer
    // having this id.
    NodeAt(First(2) + "/ID")->GetComponent<host::ui::Text>()->SetValue("999");
    ASSERT_TRUE(s.Press(kHome + "Swap"));
    std::vector<int> after;
    for (const Entities::Player* p : home->Players()) after.push_back(p->id);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(SwapShown());
    // The spoilt text is replaced as well, so even a swap that does nothing redraws the rows from
    // the team.
    EXPECT_EQ(Text(First(2) + "/ID"), std::to_string(before[2])) << "redrawn from the team";
}

TEST_F(TeamManagement, AFormationChangeMovesThePlayersToTheNewSlots) {
    const Formation old = home->Formation()->name;
    // Picks a formation the team is not using, so the press has something to change: a team in
    // FourThreeThree gets FourFourTwo, and a team in anything else gets FourThreeThree.
    const Formation wanted = old == Formation::FourThreeThree ? Formation::FourFourTwo : Formation::FourThreeThree;
    // Kept only as an address to compare with. The change destroys this node, so it must not be
    // dereferenced after the press.
    const host::Node* oldNode = &home->Formation()->GetNode();
    ASSERT_TRUE(s.Press(kHome + "Formation/Choices/" + std::string(Others::Enums::ToString(wanted))));

    // Fetched after the press, because the team then has a different formation instance.
    const Entities::Formation& now = *home->Formation();
    EXPECT_EQ(now.name, wanted);
    EXPECT_NE(&now.GetNode(), oldNode);
    // The old instance is removed at the end of the frame it was destroyed in.
    ASSERT_EQ(home->FormationRoot()->ChildCount(), 1u);
    EXPECT_EQ(home->FormationRoot()->Child(0), &now.GetNode());
    const auto* registered = Managers::FormationManager::Instance()->GetFormation(wanted);
    EXPECT_EQ(Text(kHome + "Formation/Name"), registered->alternateName);
    for (int i = 0; i < 11; ++i) {
        Entities::Player& p = *home->Players()[i];
        // Slots go by index: player i takes child i of the kick-off root and the role of slot i,
        // so the order of the children decides who plays where.
        EXPECT_EQ(p.FormationPositions().kickOff, now.kickOffRoot->Child(i)) << i;
        EXPECT_EQ(p.matchRole, now.SlotRole(i)) << i;
        const std::string badge = NodeAt(First(i) + "/Position")->GetComponent<host::ui::Picture>()->Path();
        std::string role(Others::Enums::ToString(p.matchRole));
        for (char& c : role) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(badge, "Positions/" + role);
    }

    // Back in play, the players take their places from the new formation.
    ASSERT_TRUE(s.Press("TeamManagementMenu/Close"));
    ASSERT_TRUE(s.Press("GamePaused/Resume"));
    // The new homes are not expected at once, so the match runs until they match or the limit of
    // 600 is reached. The condition counts only while the team is attacking or defending, since it
    // compares with the open-play nodes and not the kick-off ones. One player further than 0.01
    // from his node keeps it false.
    const bool following = s.RunUntil(
        [this] {
            const bool openPlay =
                home->IsCurrentState<States::Team::Attack>() || home->IsCurrentState<States::Team::Defend>();
            if (!openPlay) return false;
            for (Entities::Player* p : home->Players()) {
                if (host::Distance(p->HomePosition(), p->FormationPositions().inGame->Position()) > 0.01f) return false;
            }
            return true;
        },
        600);
    EXPECT_TRUE(following) << "homes follow the new formation's open-play nodes";
}

TEST_F(TeamManagement, TacticsTogglesSetTheTeamsTactics) {
    // Each wanted tactic differs from the current one, so a toggle that did nothing would be
    // noticed: a team on fast is sent to slow, and a team on anything else to fast. Defence is
    // chosen the same way between high and deep.
    const auto attack =
        home->Attack() == Others::Enums::Attack::fast ? Others::Enums::Attack::slow : Others::Enums::Attack::fast;
    const auto defence =
        home->Defence() == Others::Enums::Defence::high ? Others::Enums::Defence::deep : Others::Enums::Defence::high;
    ASSERT_TRUE(s.Press(kHome + (attack == Others::Enums::Attack::fast ? "Attacking/Fast" : "Attacking/Slow")));
    ASSERT_TRUE(s.Press(kHome + (defence == Others::Enums::Defence::high ? "Defending/High" : "Defending/Deep")));
    EXPECT_EQ(home->Attack(), attack);
    EXPECT_EQ(home->Defence(), defence);
}

TEST_F(TeamManagement, ATextThatIsNoMemberNameIsIgnored) {
    const Formation before = home->Formation()->name;
    host::Node& choice = *NodeAt(kHome + "Formation/Choices/FourFourTwo");
    // The handlers read the choice from the text of the node's ID child, so changing that text is
    // enough to send a name the enum lacks.
    choice.FindChild("ID")->GetComponent<host::ui::Text>()->SetValue("FiveFourOne");
    // Calls the handler directly with the altered node, so the test covers how the text is read
    // and not how a click arrives.
    s.Manager().ChangeHomeTeamFormation(choice);
    EXPECT_EQ(home->Formation()->name, before);
    // Still a single child, so no second formation was built before the name was turned down.
    EXPECT_EQ(home->FormationRoot()->ChildCount(), 1u);

    const auto attack = home->Attack();
    host::Node& tactic = *NodeAt(kHome + "Attacking/Fast");
    // The member is spelt fast, so the capital letter alone makes this text no member name: the
    // match is case-sensitive.
    tactic.FindChild("ID")->GetComponent<host::ui::Text>()->SetValue("Fast");
    s.Manager().ChangeHomeTeamAttackTactics(tactic);
    EXPECT_EQ(home->Attack(), attack);
}

// Only the user's own team can be managed: the computer's half is covered by its click blocker,
// whichever side the computer plays.
TEST(TeamManagementBlockers, CoverTheComputersHalfOnEitherSide) {
    for (const auto side : {Others::Enums::Side::home, Others::Enums::Side::away}) {
        const bool userHome = side == Others::Enums::Side::home;
        SCOPED_TRACE(userHome ? "the user plays at home" : "the user plays away");
        // Made inside the loop, so the first match is torn down before the one for the other side
        // begins.
        GameSession s;
        ASSERT_TRUE(s.ToMatchInPlay(side));
        ASSERT_TRUE(s.Pause());
        ASSERT_TRUE(s.Press("GamePaused/TeamManagement"));
        const std::string users = userHome ? kHome : "TeamManagementMenu/Away/";
        const std::string computers = userHome ? "TeamManagementMenu/Away/" : kHome;
        EXPECT_FALSE(s.Shown(users + "ClickBlocker"));
        EXPECT_TRUE(s.Shown(computers + "ClickBlocker"));
        Entities::Stadium& stadium = *Entities::Stadium::Instance();
        Entities::Team& user = userHome ? *stadium.HomeTeam() : *stadium.AwayTeam();
        Entities::Team& computer = userHome ? *stadium.AwayTeam() : *stadium.HomeTeam();
        ASSERT_TRUE(user.IsUserControlled());
        ASSERT_FALSE(computer.IsUserControlled());

        // The computer's players and formation stay as they are.
        const int computerFirst = computer.Players()[1]->id;
        const Formation computerFormation = computer.Formation()->name;
        // Press reports false when the click does not get through, so here a refusal is the
        // expected result. The ids and formation are checked as well, in case a refused press
        // still had an effect.
        EXPECT_FALSE(s.Press(computers + "FirstEleven/Row1"));
        EXPECT_FALSE(s.Press(computers + "FirstEleven/Row4"));
        // Asks for a formation other than the computer's present one; asking for the same one
        // would leave nothing to see if the press got through.
        EXPECT_FALSE(
            s.Press(computers + "Formation/Choices/" +
                    std::string(computerFormation == Formation::FourFourTwo ? "FourThreeThree" : "FourFourTwo")));
        EXPECT_EQ(computer.Players()[1]->id, computerFirst);
        EXPECT_EQ(computer.Formation()->name, computerFormation);

        // The user's own half answers.
        const int userFirst = user.Players()[1]->id;
        ASSERT_TRUE(s.Press(users + "FirstEleven/Row1"));
        ASSERT_TRUE(s.Press(users + "FirstEleven/Row4"));
        ASSERT_TRUE(s.Press(users + "Swap"));
        // The same two row numbers that were refused on the other half now work: the footballer
        // from index 1 is found at index 4.
        EXPECT_EQ(user.Players()[4]->id, userFirst);
    }
}

}  // namespace
