/*
 * Turns the parsed league file into country, competition and club records, and along the way
 * collects the art rules those clubs are drawn with. ReadClubs walks the tree from countries down
 * to clubs, ReadClub fills one team and adds its crest and kit rules to the art list shared by the
 * whole read, and ReadPlayer handles one footballer. A value that breaks a rule ends the read with
 * a DataError, so a caller gets a complete league or none. LoadClubs wraps this with a one-entry
 * cache, guarded by a mutex and keyed by file name and text.
 */
#include "content/ClubData.h"

#include <memory>
#include <mutex>
#include <set>

namespace Content {
namespace {

using namespace Others::Enums;
using host::resources::Kind;
using host::resources::Rule;
using League = Managers::League::Team;

// A colour as text, checked: the rules take colours as text.
std::string ColourText(const DataValue& v) {
    // The parsed colour is used only as a test; the text goes on exactly as the file wrote it.
    std::string text = v.String();
    if (!host::resources::ParseColour(text)) v.Fail("must be a colour \"#rrggbb\"");
    return text;
}

// Both ends count as valid: 0.5 and 1.0 pass, 0.49 throws.
float Skill(const DataValue& v) { return v.FloatIn(0.5f, 1.0f); }

// The id is the footballer's index in the squad, so reordering the file's players changes their
// ids.
Managers::League::Player ReadPlayer(const DataValue& v, int id) {
    v.OnlyKeys({"name", "surname", "position", "role", "boot", "hair", "kitTuck", "skin", "socks", "foot",
                "acceleration", "accuracy", "power", "speed", "stamina", "tackling"});
    Managers::League::Player p;
    p.name = v["name"].String();
    p.surname = v["surname"].String();
    if (p.name.empty() || p.surname.empty()) v.Fail("a footballer needs a name and a surname");
    p.jearsyname = p.surname;
    p.id = id;
    p.position = v["position"].Enum<Position>();
    p.role = v["role"].Enum<Role>();
    // The role implies a line of the pitch, and the file states that line too. Refusing a mismatch
    // here means later code can rely on either field without comparing them.
    if (PositionOf(*p.role) != *p.position)
        v["role"].Fail("is not a place of the line \"" + v["position"].String() + "\"");
    p.boot = v["boot"].Enum<Boot>();
    p.hair = v["hair"].Enum<Hair>();
    p.kitTuck = v["kitTuck"].Enum<KitTuck>();
    p.skin = v["skin"].Enum<Skin>();
    p.socks = v["socks"].Enum<Socks>();
    p.foot = v["foot"].Enum<PreferredFoot>();
    p.acceleration = Skill(v["acceleration"]);
    p.accuracy = Skill(v["accuracy"]);
    // Energy is no key of the file: everybody starts full, and OnlyKeys above refuses an "energy"
    // entry.
    p.energy = 1.0f;
    p.power = Skill(v["power"]);
    p.speed = Skill(v["speed"]);
    p.stamina = Skill(v["stamina"]);
    p.tackling = Skill(v["tackling"]);
    // Worked out from the six skills, so it has to come after they are read; the file cannot set
    // it.
    p.rating = Managers::League::Player::Rating(p.acceleration, p.accuracy, p.power, p.speed, p.stamina, p.tackling);
    return p;
}

struct KitLook {
    std::string pattern;
    std::string main, second, shorts, socks;
};

// Reads one kit. The colours come back as checked text, ready to be put into rules.
KitLook ReadKit(const DataValue& v) {
    v.OnlyKeys({"pattern", "colours", "shorts", "socks"});
    KitLook kit;
    kit.pattern = v["pattern"].String();
    // AddKitArt draws whatever is neither stripes nor hoops as a plain shirt, so without this test
    // a misspelt pattern would pass there unnoticed.
    if (kit.pattern != "solid" && kit.pattern != "stripes" && kit.pattern != "hoops")
        v["pattern"].Fail("\"" + kit.pattern + "\" is not one of: solid, stripes, hoops");
    const DataValue colours = v["colours"];
    if (colours.Size() != 2) colours.Fail("a kit has two colours, its main one and its second");
    kit.main = ColourText(colours.At(0));
    kit.second = ColourText(colours.At(1));
    kit.shorts = ColourText(v["shorts"]);
    kit.socks = ColourText(v["socks"]);
    return kit;
}

Rule Picture(std::string path, std::string pattern, std::vector<std::string> colours, std::string text = "") {
    return {std::move(path), Kind::picture, std::move(pattern), std::move(colours), std::move(text)};
}

Rule Texture(std::string path, std::string pattern, std::vector<std::string> colours,
             std::vector<std::pair<std::string, float>> numbers) {
    return {std::move(path), Kind::texture, std::move(pattern), std::move(colours), "", std::move(numbers)};
}

// A kit folder's pictures and textures, in the shapes of the colour teams' kits of resources.json:
// the shirt for the kit screen, the field players' shirt and shorts with their trim, hooped or
// topped socks, and the keeper's kit in his own colour over the club's shorts.
void AddKitArt(std::vector<Rule>& art, const std::string& root, const std::string& caption, const KitLook& kit,
               const std::string& keeper) {
    // The pictures have their own shape names, such as "shirtStripes", while the field texture
    // below takes the pattern word itself.
    const std::string shirt = kit.pattern == "stripes" ? "shirtStripes"
                              : kit.pattern == "hoops" ? "shirtHoops"
                                                       : "shirt";
    // The same picture is listed under two paths, for example "Kits/Kelwick United/Home" and
    // "Kits/Kelwick United/Home/Image".
    for (const std::string& path : {root, root + "/Image"})
        art.push_back(Picture(path, shirt, {kit.main, kit.second}, caption));
    art.push_back(Texture(root + "/Field/Kit", kit.pattern, {kit.main, kit.second, kit.shorts},
                          {{"shorts", 0.25f}, {"trim", 1.0f}, {"shortsColour", 2.0f}}));
    // The sock's second colour is the shirt's main one, unless the socks already have it. With a
    // red and white kit, white socks get red and red socks get white, so the two never carry the
    // same text unless the kit's own two colours do.
    art.push_back(Texture(root + "/Field/Socks", "solid", {kit.socks, kit.socks == kit.main ? kit.second : kit.main},
                          {{"top", 0.14f}}));
    art.push_back(Texture(root + "/Keeper/Kit", "solid", {keeper, kit.shorts}, {{"shorts", 0.25f}, {"trim", 1.0f}}));
    art.push_back(Texture(root + "/Keeper/Socks", "solid", {keeper}, {}));
}

// Adds thirteen rules to the art for a good club: one crest, then six for each of the two kits
// (two pictures and four textures). A throw part way leaves some of them in the list, which
// ReadClubs then drops with everything else.
League ReadClub(const DataValue& v, int id, std::vector<Rule>& art) {
    v.OnlyKeys({"name", "shortName", "crest", "colours", "attack", "defence", "formation", "kits", "players"});
    League team;
    team.name = v["name"].String();
    // The name becomes one folder level in "Logos/" and "Kits/" paths; a slash in it would split
    // that level in two.
    if (team.name.empty() || team.name.find('/') != std::string::npos)
        v["name"].Fail("a club's name is not empty and has no \"/\" (it names the club's art)");
    team.shortName = v["shortName"].String();
    if (team.shortName.size() != 3) v["shortName"].Fail("a short name has three letters");
    team.id = id;
    team.attack = v["attack"].Enum<Attack>();
    team.defence = v["defence"].Enum<Defence>();
    team.formation = v["formation"].Enum<Formation>();
    team.logo = "Logos/" + team.name;
    const DataValue colours = v["colours"];
    if (colours.Size() != 2) colours.Fail("a club has two colours");
    art.push_back(
        Picture(team.logo, "crest", {ColourText(colours.At(0)), ColourText(colours.At(1))}, v["crest"].String()));

    const DataValue kits = v["kits"];
    kits.OnlyKeys({"home", "away", "keepers"});
    const DataValue keepers = kits["keepers"];
    if (keepers.Size() != 2) keepers.Fail("the keepers have a colour for each kit");
    const std::string root = "Kits/" + team.name;
    // The kits are stored home first, then away. Each kitRoot must stay the same path as the root
    // given to AddKitArt below, or the kit would point at a folder without rules.
    for (const auto& [kind, folder] : {std::pair{Kit::home, "/Home"}, std::pair{Kit::away, "/Away"}}) {
        Managers::League::Kit kit;
        kit.kit = kind;
        kit.kitRoot = root + folder;
        team.kits.push_back(std::move(kit));
    }
    AddKitArt(art, root + "/Home", "Home", ReadKit(kits["home"]), ColourText(keepers.At(0)));
    AddKitArt(art, root + "/Away", "Away", ReadKit(kits["away"]), ColourText(keepers.At(1)));

    const DataValue players = v["players"];
    if (players.Size() < 11) players.Fail("a squad has at least eleven footballers");
    if (players.Size() > 22) players.Fail("a squad has at most twenty-two footballers");
    for (std::size_t i = 0; i < players.Size(); ++i)
        team.players.push_back(ReadPlayer(players.At(i), static_cast<int>(i)));
    // The size test above guarantees that there is a first player to look at. That player also has
    // id 0.
    if (team.players[0].position != Position::goalkeeper) players.At(0).Fail("the first of a squad keeps goal");
    return team;
}

}  // namespace

Clubs ReadClubs(const DataValue& root) {
    root.OnlyKeys({"countries"});
    Clubs clubs;
    // One set serves all countries and competitions, because art paths are built from the club's
    // name alone: two clubs of one name would claim the same paths.
    std::set<std::string> names;
    const DataValue countries = root["countries"];
    if (countries.Size() == 0) countries.Fail("the league needs a country");
    for (std::size_t c = 0; c < countries.Size(); ++c) {
        const DataValue cv = countries.At(c);
        cv.OnlyKeys({"name", "competitions"});
        Managers::League::Country country;
        country.name = cv["name"].String();
        // Ids are indexes within the parent and start again at 0 there. A club's id therefore
        // identifies it only together with its competition and country.
        country.id = static_cast<int>(c);
        const DataValue competitions = cv["competitions"];
        if (competitions.Size() == 0) competitions.Fail("a country needs a competition");
        for (std::size_t k = 0; k < competitions.Size(); ++k) {
            const DataValue kv = competitions.At(k);
            kv.OnlyKeys({"name", "clubs"});
            Managers::League::Competition competition;
            competition.name = kv["name"].String();
            competition.id = static_cast<int>(k);
            const DataValue list = kv["clubs"];
            // Two sides are chosen from the first competition, and each browse starts at its first club.
            if (list.Size() < 2) list.Fail("a competition needs two clubs");
            for (std::size_t t = 0; t < list.Size(); ++t) {
                League team = ReadClub(list.At(t), static_cast<int>(t), clubs.art);
                // The name is copied into the set before the team is moved away on the next line.
                if (!names.insert(team.name).second) list.At(t)["name"].Fail("another club has this name");
                competition.teams.push_back(std::move(team));
            }
            country.competitions.push_back(std::move(competition));
        }
        clubs.countries.push_back(std::move(country));
    }
    return clubs;
}

// Each caller gets its own copy of the league, so changing it does not touch the kept one.
Clubs LoadClubs(const std::string& fileName) {
    // The league and the resource catalogue each read the clubs as a game starts: the last file
    // read is kept with its text, and read again only where the text differs.
    struct Kept {
        std::string name;
        std::string text;
        std::shared_ptr<const Clubs> clubs;
    };
    static std::mutex mutex;
    static Kept kept;
    std::string display;
    // The file is read on every call, even when the league is kept; that is how a changed text is
    // noticed, and why a file that has gone missing still throws.
    std::string text = DataFile::ReadText(fileName, display);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (kept.clubs && kept.name == display && kept.text == text) return *kept.clubs;
    }
    // Parsing happens outside the lock, so two threads that both miss may both parse, and the
    // later one's result is kept. If it throws, the earlier entry stays as it was.
    auto clubs = std::make_shared<const Clubs>(ReadClubs(DataFile::FromText(display, text).Root()));
    const std::lock_guard<std::mutex> lock(mutex);
    // The name and text are moved out here, but the shared pointer is copied, so the return below
    // still has its league.
    kept = {std::move(display), std::move(text), clubs};
    return *clubs;
}

}  // namespace Content
