/*
 * Gathers the widgets of the game's screens into plain records, so that other code can reach them
 * by field instead of searching the scene. On creation the manager registers itself with the
 * scene, finds its panels by tag, then collects the scene's named references and passes them to
 * FillRecords. That walks the records with RecordReader, which builds a dotted key for each field
 * and looks it up. Later the manager answers for panels by tag and keeps track of the two home
 * players picked for a substitution.
 */
#include "presentation/GUIManager.h"

#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/References.h"
#include "statemachine/Errors.h"

namespace Managers {
namespace {

// Reads the widgets of one record from the references under `prefix` + "." + field.
class RecordReader {
public:
    // The references are held, not copied, so a reader must not outlive them. The readers here
    // live only within FillRecords.
    RecordReader(const host::ui::References& refs, std::string prefix) : refs_(refs), prefix_(std::move(prefix)) {}

    // Only lengthens the key and looks nothing up: `root / "PauseMenuGUI" / "pauseMenuBasicGUI"`
    // reads under "PauseMenuGUI.pauseMenuBasicGUI".
    RecordReader operator/(const std::string& field) const { return {refs_, Key(field)}; }
    // Items take their number in brackets with no dot before it, so row 2 of "reserves" is
    // "reserves[2]" and its name is "reserves[2].name".
    RecordReader Item(std::size_t index) const { return {refs_, prefix_ + "[" + std::to_string(index) + "]"}; }
    // Asks for the record's own key, not for one of its fields. The lists use it to find their
    // end.
    bool Exists() const { return refs_.Has(prefix_); }

    template <class T>
    T* Get(const std::string& field) const {
        return refs_.Find<T>(Key(field));
    }
    host::Node* NodeAt(const std::string& field) const { return refs_.FindNode(Key(field)); }

private:
    // The root reader has an empty prefix; without this case its keys would begin with a dot.
    std::string Key(const std::string& field) const { return prefix_.empty() ? field : prefix_ + "." + field; }
    const host::ui::References& refs_;
    std::string prefix_;
};

PauseMenuTeamInfo ReadTeamInfo(const RecordReader& r) { return {r.Get<Picture>("logo"), r.Get<Text>("name")}; }

// The values fill the record by position, and all eight are texts, so swapping two would still
// compile and show a figure in the wrong place. Keep the order of the struct's members.
TeamStats ReadStats(const RecordReader& r) {
    return {r.Get<Text>("cornerKicks"), r.Get<Text>("possession"),  r.Get<Text>("shots"),    r.Get<Text>("throwIns"),
            r.Get<Text>("fouls"),       r.Get<Text>("yellowCards"), r.Get<Text>("redCards"), r.Get<Text>("offsides")};
}

// The order is above, below, normal, unlike ReadCustomGroup, which goes below, normal, above.
TacticsToggles ReadTactics(const RecordReader& r) {
    return {r.Get<Toggle>("aboveNormalToggle"), r.Get<Toggle>("belowNormalToggle"), r.Get<Toggle>("normalToggle")};
}

// Three pictures come first, then four texts. The compiler catches a mix-up between the two kinds,
// but not one within a kind.
TeamManagementPlayerInfo ReadPlayerRow(const RecordReader& r) {
    return {r.Get<Picture>("card"), r.Get<Picture>("position"), r.Get<Picture>("energy"), r.Get<Text>("id"),
            r.Get<Text>("number"),  r.Get<Text>("name"),        r.Get<Text>("rating")};
}

// Rows are numbered from 0; the list ends at the first number with no row.
std::vector<TeamManagementPlayerInfo> ReadRows(const RecordReader& list) {
    std::vector<TeamManagementPlayerInfo> rows;
    for (std::size_t i = 0; list.Item(i).Exists(); ++i) rows.push_back(ReadPlayerRow(list.Item(i)));
    return rows;
}

// Fills one side's record in place. The formation and squad parts are reached through a
// dereference and are not created here, so they must exist before this runs.
void ReadTeamHalf(const RecordReader& r, TeamTeamManagementInfo& half) {
    half.clickBlocker = r.NodeAt("clickBlocker");
    const RecordReader tactics = r / "tacticsManagementInfo";
    half.tacticsManagementInfo = {ReadTactics(tactics / "attackingToggles"), ReadTactics(tactics / "defendingToggles")};

    const RecordReader formation = r / "formationTeamManagementInfo";
    FormationTeamManagementUI& f = *half.formationTeamManagementInfo;
    f.formation = formation.Get<Picture>("formation");
    f.formationName = formation.Get<Text>("formationName");
    // Emptied first, so that filling the records again does not double the list.
    f.formations.clear();
    const RecordReader formations = formation / "formations";
    // A formation counts as present when its toggle is, not by a key of its own as the player rows
    // do. With toggles at 0, 1 and 3 the list stops after two.
    for (std::size_t i = 0; (formations.Item(i) / "formationToggle").Exists(); ++i) {
        const RecordReader item = formations.Item(i);
        f.formations.push_back({item.Get<Toggle>("formationToggle"), item.Get<Text>("id")});
    }

    const RecordReader squad = r / "squadTeamManagementInfo";
    SquadTeamManagementInfo& s = *half.squadTeamManagementInfo;
    s.swapButton = squad.Get<Button>("swapButton");
    // Each list is replaced whole, so rows from an earlier fill do not linger.
    s.firstEleven = ReadRows(squad / "firstEleven");
    s.substitutes = ReadRows(squad / "substitutes");
    s.reserves = ReadRows(squad / "reserves");
}

// Keys are matched as text, so "cherkmark" has to stay spelled as the scene's references spell it.
CustomToggle ReadCustomToggle(const RecordReader& r) { return {r.Get<Button>("button"), r.Get<Picture>("cherkmark")}; }

// The order is away, home, then no side.
SelectSidesCustomToggleGroups ReadSideRow(const RecordReader& r) {
    return {ReadCustomToggle(r / "awaySideSelectCustomToggle"), ReadCustomToggle(r / "homeSideSelectCustomToggle"),
            ReadCustomToggle(r / "noSideSelectCustomToggle")};
}

// Used for difficulty, half length, volume and rules alike, so a change of order here reaches all
// four settings.
CustomTogglesGroup ReadCustomGroup(const RecordReader& r) {
    return {ReadCustomToggle(r / "belowNormal"), ReadCustomToggle(r / "normal"), ReadCustomToggle(r / "aboveNormal")};
}

TeamMatchInfoObject ReadMatchInfo(const RecordReader& r) {
    return {r.Get<Picture>("logo"), r.Get<Text>("name"), r.Get<Text>("teamLineUp"), r.Get<Text>("positions")};
}

SelectTeamObject ReadSelectTeam(const RecordReader& r) {
    return {r.Get<Picture>("emblem"), r.Get<Text>("country"), r.Get<Text>("competition"), r.Get<Text>("team")};
}

TeamKitObject ReadKit(const RecordReader& r) {
    return {r.Get<Picture>("image"), r.Get<Text>("team"), r.Get<Text>("kit")};
}

}  // namespace

// Runs parallel to kPanelTags: entry i is the field that receives the panel with tag i. Adding,
// removing or moving a panel means changing both arrays alike.
const std::array<host::Node * GUIManager::*, 13> GUIManager::kPanelFields = {
    &GUIManager::gameOnMenuPanel,     &GUIManager::loadGamePanel,        &GUIManager::loadMatchPanel,
    &GUIManager::gamePausedPanel,     &GUIManager::matchInfoPanel,       &GUIManager::menuBackground,
    &GUIManager::selectKitsMenuPanel, &GUIManager::selectSidesMenuPanel, &GUIManager::selectTeamsMenuPanel,
    &GUIManager::startMenuPanel,      &GUIManager::settingsMenuPanel,    &GUIManager::teamManagementPanel,
    &GUIManager::fullTimePanel};

void GUIManager::OnCreate() {
    GetScene().SetSingle<GUIManager>(this);
    host::Scene& scene = GetScene();
    // The tags set the length of the loop and the fields are indexed without a check, so there
    // must be a field for every tag.
    for (std::size_t i = 0; i < kPanelTags.size(); ++i) this->*kPanelFields[i] = scene.FindWithTag(kPanelTags[i]);
    // The collected references are a temporary that lasts until this call returns, which is long
    // enough because the records keep the widgets and not the readers.
    FillRecords(host::ui::References::Collect(scene.Root()));
}

// Answers from the fields set in OnCreate without searching the scene again. A tag outside the
// table gives null.
host::Node* GUIManager::PanelByTag(std::string_view tag) const {
    for (std::size_t i = 0; i < kPanelTags.size(); ++i) {
        if (kPanelTags[i] == tag) return this->*kPanelFields[i];
    }
    return nullptr;
}

// The names given to the readers here and in the helpers above are the contract with the scene: a
// widget is found only under exactly that path. Most records are assigned whole, so a new fill
// replaces the old pointers.
void GUIManager::FillRecords(const host::ui::References& refs) {
    const RecordReader root(refs, "");

    const RecordReader gameOn = root / "GameOnGUI";
    // Filled by position, with away before home in both the logos and the names.
    gameOnUI = {gameOn.Get<Picture>("awayTeamLogo"),
                gameOn.Get<Picture>("homeTeamLogo"),
                gameOn.Get<Text>("additionalTime"),
                gameOn.Get<Text>("awayTeam"),
                gameOn.Get<Text>("homeTeam"),
                gameOn.Get<Text>("score"),
                gameOn.Get<Text>("time"),
                gameOn.Get<Text>("shootOutScore")};

    const RecordReader pause = root / "PauseMenuGUI";
    const RecordReader basic = pause / "pauseMenuBasicGUI";
    pauseMenuUI.pauseMenuBasicGUI = {basic.Get<Text>("pauseMenuScoreText"), basic.Get<Text>("pauseMenuTimeText"),
                                     ReadTeamInfo(basic / "awayTeamPauseMenuUI"),
                                     ReadTeamInfo(basic / "homeTeamPauseMenuUI")};
    const RecordReader buttons = pause / "pauseMenuButton";
    pauseMenuUI.pauseMenuButton = {buttons.Get<Button>("resumeButton"), buttons.Get<Button>("teamManagementButton"),
                                   buttons.Get<Button>("forfeitButton")};
    // Written through a dereference, so the stats record must already exist; this only sets its
    // contents, away side first.
    const RecordReader stats = pause / "pauseMenuTeamStats";
    *pauseMenuUI.pauseMenuTeamStats = {ReadStats(stats / "awayTeamStats"), ReadStats(stats / "homeTeamStats")};

    const RecordReader fullTime = root / "FullTimeGUI";
    fullTimeUI = {ReadTeamInfo(fullTime / "awayTeam"),   ReadTeamInfo(fullTime / "homeTeam"),
                  fullTime.Get<Text>("score"),           fullTime.Get<Text>("result"),
                  ReadStats(fullTime / "awayTeamStats"), ReadStats(fullTime / "homeTeamStats")};

    const RecordReader management = root / "PauseMenuTeamManagementGUI";
    ReadTeamHalf(management / "awayTeamUI", teamManagementUI.awayTeamUI);
    ReadTeamHalf(management / "homeTeamUI", teamManagementUI.homeTeamUI);

    const RecordReader prematch = root / "PrematchGUI";
    // Home comes before away here, the reverse of the pause and full-time records.
    prematchUI = {prematch.Get<Text>("difficultyText"), prematch.Get<Text>("halfLengthText"),
                  ReadMatchInfo(prematch / "homeTeamInfoUI"), ReadMatchInfo(prematch / "awayTeamInfoUI")};

    homeTeamSelectTeamUI = ReadSelectTeam(root / "HomeTeamSelectTeamUI");
    awaySelectTeamTeamUI = ReadSelectTeam(root / "AwaySelectTeamTeamUI");

    const RecordReader sides = root / "SelectSidesUI";
    selectSidesGUI = {ReadSideRow(sides / "playerOneToggleGroup"), ReadSideRow(sides / "playerTwoToggleGroup")};

    const RecordReader settings = root / "SettingUI";
    settingsInfo = {ReadCustomGroup(settings / "difficultyToggles"), ReadCustomGroup(settings / "halfLengthToggles"),
                    settings.Get<Toggle>("soundToggle"), ReadCustomGroup(settings / "volumeToggles"),
                    ReadCustomGroup(settings / "rulesToggles")};

    homeTeamKitUI = ReadKit(root / "HomeTeamKitUI");
    awayTeamKitUI = ReadKit(root / "AwayTeamKitUI");

    const RecordReader debug = root / "TeamsDebugInfo";
    // Both are texts, so only their position tells away from home.
    teamDebugInfo = {debug.Get<Text>("awayTeamDebugInfoText"), debug.Get<Text>("homeTeamDebugInfoText")};
}

// Called with the toggle the user clicked. Two slots hold the picks: the first click fills one, a
// click on another toggle fills the second, and clicking a held toggle again empties its slot.
void GUIManager::ProcessHomeTeamSubstitutionToggles(Toggle* selectedToggle) {
    if (!homeTeamFirstSelectedToggle) {
        homeTeamFirstSelectedToggle = selectedToggle;
    } else if (selectedToggle == homeTeamFirstSelectedToggle) {
        homeTeamFirstSelectedToggle = nullptr;
    } else if (!homeTeamSecondSelectedToggle) {
        homeTeamSecondSelectedToggle = selectedToggle;
    } else if (selectedToggle == homeTeamSecondSelectedToggle) {
        homeTeamSecondSelectedToggle = nullptr;
    } else {
        // A third pick replaces the second and leaves the first alone: after A and B, clicking C
        // switches B off and leaves A and C. B has to be switched off here, since the user did not
        // click it.
        homeTeamSecondSelectedToggle->SetIsOn(false);
        homeTeamSecondSelectedToggle = selectedToggle;
    }
    // Worked out afresh after each click, so the swap button shows only while both slots are
    // filled and hides again when one is emptied.
    const bool both = homeTeamFirstSelectedToggle && homeTeamSecondSelectedToggle;
    Checked(teamManagementUI.homeTeamUI.squadTeamManagementInfo->swapButton).GetNode().SetActive(both);
}

}  // namespace Managers
