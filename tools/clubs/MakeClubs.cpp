// touchline_clubs: makes the league the game ships, data/clubs.json: fictional countries,
// competitions, clubs and footballers with names built from syllable tables, each club with its
// colours, crest, kits, tactics and a squad whose starters fit its formation. It draws from a fixed
// seed, so running it again gives the same file; `touchline_clubs check FILE` says whether FILE is
// what it makes.
//
//   touchline_clubs write data/clubs.json
//   touchline_clubs check data/clubs.json

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "common/Enums.h"
#include "content/DataFile.h"
#include "game/KitChoice.h"
#include "host/Random.h"

namespace {

using namespace Others::Enums;

host::Random rng(20240624);

int Draw(int min, int max) { return rng.Range(min, max); }
template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Draw(0, static_cast<int>(list.size())))];
}
bool Chance(float p) { return rng.Value() < p; }

// --- Names ----------------------------------------------------------------------------------

// The sound of one country: the syllables its words are made of and the endings its places and
// families take, the words its clubs put before or after a town's name, and the look of its people.
struct Style {
    std::vector<std::string> starts;       // first syllables
    std::vector<std::string> middles;      // syllables inside a word
    std::vector<std::string> places;       // endings of a town's name
    std::vector<std::string> givenStarts;  // first syllables of a first name
    std::vector<std::string> given;        // endings of a first name
    std::vector<std::string> families;     // endings of a surname
    std::vector<std::string> before;       // words before a town in a club's name ("FK")
    std::vector<std::string> after;        // words after it ("Rovers")
    std::vector<std::string> divisions;    // the competitions, top first, with {} for the country
    std::string countryEnding;
    std::array<float, 3> skins;  // shares of dark, light and white
};

const std::vector<Style>& Styles() {
    static const std::vector<Style> styles = {
        // Moors and harbours.
        {{"Bren", "Ash", "Kel", "Hal", "Mar", "Stan", "Wex", "Thorn", "Dun", "Fal", "Grey", "Orm", "Pen", "Rad", "Tam"},
         {"ing", "ley", "ow", "er", "ton", "ber", "mer", "wen"},
         {"moor", "ford", "bury", "wick", "ham", "stow", "mouth", "dale", "field", "wold"},
         {"Al", "Ben", "Col", "Ed", "Har", "Jas", "Kit", "Tom", "Wil", "Ros", "Nor", "Os", "Art", "Dal", "Fen"},
         {"den", "ric", "win", "ley", "mond", "ald", "ry", "by", "an", "ton"},
         {"man", "ridge", "wood", "ley", "ton", "by", "well", "ford"},
         {},
         {"Athletic", "Rovers", "Town", "United", "Albion", "Wanderers", "City", "Borough", "Harriers"},
         {"{} Premier Division", "{} First Division"},
         "land",
         {0.3f, 0.2f, 0.5f}},
        // Sun and vineyards.
        {{"Var", "Cal", "Ser", "Mon", "Lu", "Vel", "Cor", "Pra", "Tor", "Al", "Bel", "Ri", "San", "Ven", "Oro"},
         {"ra", "di", "ve", "la", "ri", "to", "ne", "ca"},
         {"ento", "ara", "ona", "ello", "ino", "ada", "ano", "ezza"},
         {"Lu", "Ma", "Gi", "Ric", "Ste", "Fa", "Vi", "Al", "Da", "En", "Pa", "Ro", "Se", "To"},
         {"io", "ano", "el", "ino", "ar", "en", "ico", "aldo", "rco", "nzo", "rio", "dro", "vio", "nio", "lvo"},
         {"ini", "elli", "oni", "ardo", "esi", "anti", "ucci", "ero", "rini", "netti", "relli", "sso", "zzi"},
         {"Sporting", "Atletico", "Union", "Racing", "Club"},
         {"Calcio", "Sportiva"},
         {"Liga {}", "{} Serie Due"},
         "ona",
         {0.3f, 0.5f, 0.2f}},
        // Forests and fjords.
        {{"Sk", "Hv", "Tor", "Berg", "Lund", "Vik", "Ny", "Ros", "Eld", "Fjel", "Sol", "Hal", "Ul", "Ask"},
         {"e", "a", "vi", "ste", "lo", "ne", "ra"},
         {"stad", "vik", "dal", "heim", "by", "sund", "berg", "holm"},
         {"Ei", "Ha", "Sve", "Bjo", "Ol", "Kn", "Tor", "Ar", "Le", "Ma", "Sig", "Ul", "Ro"},
         {"var", "ild", "mund", "ar", "rik", "in", "ulf", "nar", "gurd", "lf", "nne"},
         {"sen", "rud", "dahl", "berg", "stad", "lie", "vold", "heim"},
         {"FK", "IF", "SK"},
         {"IF", "BK", "FK"},
         {"{} Eliteserie", "{} Andre Serie"},
         "mark",
         {0.2f, 0.2f, 0.6f}},
        // Plains and rivers.
        {{"Kra", "Vol", "Dor", "Zel", "Mir", "Bor", "Lev", "Tar", "Rad", "Yar", "Sla", "Vel", "Pol", "Zor"},
         {"a", "o", "i", "e", "ov", "en", "is"},
         {"ograd", "ava", "ovo", "ets", "ino", "ica", "opol", "ansk"},
         {"Bo", "Mi", "Vla", "Dra", "Sta", "Ni", "Ra", "Ti", "Zo", "Le", "Iv", "Pe", "Du"},
         {"an", "il", "ek", "ir", "oslav", "imir", "dan", "ran", "slav", "mir", "jan", "ko", "rek", "sa"},
         {"ov", "enko", "ic", "ski", "ak", "in", "evic", "uk"},
         {"FK", "Lokomotiva", "Metalurg"},
         {"Sport"},
         {"{} Superliga", "{} Prva Liga"},
         "ia",
         {0.2f, 0.4f, 0.4f}},
    };
    return styles;
}

bool Vowel(char c) {
    return std::string_view("aeiouy").find(static_cast<char>(std::tolower(c))) != std::string_view::npos;
}

// Whether two syllables read well together: no two vowels meeting at the join and no three
// consonants in a row there.
bool Joins(const std::string& a, const std::string& b) {
    const char last = a.back(), first = b.front();
    if (Vowel(last) && Vowel(first)) return false;
    if (Vowel(last) || Vowel(first)) return true;
    const bool twoBefore = a.size() >= 2 && !Vowel(a[a.size() - 2]);
    const bool twoAfter = b.size() >= 2 && !Vowel(b[1]);
    return !twoBefore && !twoAfter;
}

std::string Word(const std::vector<std::string>& starts, const std::vector<std::string>& middles, int count,
                 const std::vector<std::string>& endings) {
    for (int tries = 0;; ++tries) {
        // Tables where no middle syllable meets an ending well make shorter words instead.
        if (tries == 1000) count = 0;
        std::string word = Pick(starts);
        bool good = true;
        for (int i = 0; i <= count && good; ++i) {
            const std::string& next = i < count ? Pick(middles) : Pick(endings);
            good = Joins(word, next);
            word += next;
        }
        if (!good) continue;
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        return word;
    }
}

// Names a made-up word must not take: places and clubs a person would know, which syllables can
// fall into by chance.
bool Reserved(const std::string& word) {
    static const std::set<std::string> known = {
        "Milan",     "Torino",   "Verona",  "Bologna",  "Parma",   "Roma",     "Lazio",     "Genoa",     "Monaco",
        "Malaga",    "Sevilla",  "Porto",   "Benfica",  "Celta",   "Lille",    "Lyon",      "Bergen",    "Molde",
        "Rosenborg", "Brann",    "Viking",  "Lund",     "Malmo",   "Odense",   "Aalborg",   "Dinamo",    "Spartak",
        "Partizan",  "Ajax",     "Everton", "Fulham",   "Burnley", "Watford",  "Bury",      "Stockport", "Ashford",
        "Kelso",     "Stanford", "Oxford",  "Bradford", "Salford", "Hereford", "Guildford", "Redditch"};
    return known.count(word) > 0;
}

std::string UniqueWord(std::set<std::string>& used, const Style& style, int middles,
                       const std::vector<std::string>& endings) {
    for (;;) {
        const std::string word = Word(style.starts, style.middles, middles, endings);
        if (word.size() < 4 || word.size() > 10 || Reserved(word) || used.count(word)) continue;
        used.insert(word);
        return word;
    }
}

// --- Colours --------------------------------------------------------------------------------

struct Colour {
    const char* name;
    const char* hex;
    bool light;
};

const std::vector<Colour> kDark = {
    {"navy", "#1a2a6c", false},   {"maroon", "#7a1f2b", false}, {"black", "#1b1b1b", false},
    {"forest", "#1e5631", false}, {"royal", "#1f4fbf", false},  {"claret", "#6d1a36", false},
    {"purple", "#4b2c83", false}, {"red", "#c8102e", false},    {"teal", "#00676f", false},
    {"green", "#1e8c3a", false},  {"brown", "#5a3a22", false},
};
const std::vector<Colour> kLight = {
    {"white", "#f2f2f2", true},  {"sky", "#7ec8ee", true},  {"yellow", "#f5d000", true}, {"amber", "#ffb000", true},
    {"silver", "#c9ccd1", true}, {"lime", "#b5e061", true}, {"cream", "#efe3c2", true},  {"pink", "#f4a6c1", true},
};
const std::vector<Colour> kKeeper = {
    {"keeperYellow", "#e8e337", true}, {"keeperOrange", "#ff7f11", true}, {"keeperGreen", "#2ecc71", true},
    {"keeperGrey", "#6f7a80", false},  {"keeperCyan", "#00bcd4", true},   {"keeperViolet", "#9b59b6", false},
};

struct KitLook {
    std::string pattern;  // solid, stripes or hoops
    Colour main, second, shorts, socks;
};

// A kit whose main colour is light when `light`, with a second colour of the other kind.
KitLook MakeKit(bool light, const Colour* avoid) {
    const auto& mains = light ? kLight : kDark;
    const auto& seconds = light ? kDark : kLight;
    Colour main = Pick(mains);
    while (avoid && std::string_view(main.hex) == avoid->hex) main = Pick(mains);
    const Colour second = Pick(seconds);
    const int r = Draw(0, 10);
    KitLook kit{r < 6 ? "solid" : r < 9 ? "stripes" : "hoops", main, second, second, main};
    if (Chance(0.3f)) kit.shorts = main;
    if (Chance(0.3f)) kit.socks = second;
    return kit;
}

// The colour a kit shows from afar, as the game judges a clash.
host::resources::Colour Look(const KitLook& k) {
    return Managers::KitAppearance(k.pattern, *host::resources::ParseColour(k.main.hex),
                                   *host::resources::ParseColour(k.second.hex));
}

// Whether two clubs, each at home to the other, are told apart in the kits the game gives them.
bool TellApart(const std::pair<KitLook, KitLook>& home, const std::pair<KitLook, KitLook>& away) {
    const auto homeKit = Look(home.first);
    const auto choice = Managers::AwayKitAgainst(homeKit, Look(away.second), Look(away.first));
    return !Managers::KitsClash(homeKit, Look(choice == Kit::home ? away.first : away.second));
}

std::string KitJson(const KitLook& k) {
    return fmt::format(R"({{"pattern": "{}", "colours": ["{}", "{}"], "shorts": "{}", "socks": "{}"}})", k.pattern,
                       k.main.hex, k.second.hex, k.shorts.hex, k.socks.hex);
}

// --- Squads ---------------------------------------------------------------------------------

struct Slot {
    std::string role;      // "gk", "rcb", ...
    std::string position;  // "goalkeeper", "defender", ...
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The eleven places of a formation, read from its data file: a slot's name is its role, its line
// the position it plays.
std::vector<Slot> Slots(Formation formation) {
    const Content::DataFile file = Content::DataFile::Load("formations/" + std::string(ToString(formation)) + ".json");
    const Content::DataValue slots = file.Root()["slots"];
    std::vector<Slot> out;
    for (std::size_t i = 0; i < slots.Size(); ++i) {
        const std::string line = slots.At(i)["line"].String();
        const std::string position = line == "fixed"         ? "goalkeeper"
                                     : line == "defenders"   ? "defender"
                                     : line == "midfielders" ? "midfielder"
                                                             : "attacker";
        out.push_back({Lower(slots.At(i)["name"].String()), position});
    }
    return out;
}

std::string Skill() { return fmt::format("{:.2f}", 0.5f + 0.01f * static_cast<float>(Draw(0, 51))); }

std::string PlayerJson(const Style& style, const Slot& slot, std::set<std::string>& usedNames) {
    std::string name, surname;
    do {
        name = Word(style.givenStarts, style.middles, 0, style.given);
        surname = Word(style.starts, style.middles, Draw(0, 4) == 0 ? 1 : 0, style.families);
    } while (name.size() < 3 || name.size() > 9 || surname.size() < 4 || surname.size() > 11 ||
             usedNames.count(name + " " + surname));
    usedNames.insert(name + " " + surname);
    const float s = rng.Value();
    const char* skin = s < style.skins[0] ? "dark" : s < style.skins[0] + style.skins[1] ? "light" : "white";
    const int hair = Draw(0, 10);
    const char* boots[] = {"red", "blue", "yellow"};
    const char* socks[] = {"normalSocks", "normalSocks", "shortSocks", "longSocks"};
    return fmt::format(
        R"({{"name": "{}", "surname": "{}", "position": "{}", "role": "{}", "boot": "{}", "hair": "{}", )"
        R"("kitTuck": "{}", "skin": "{}", "socks": "{}", "foot": "{}", "acceleration": {}, "accuracy": {}, )"
        R"("power": {}, "speed": {}, "stamina": {}, "tackling": {}}})",
        name, surname, slot.position, slot.role, boots[Draw(0, 3)],
        hair < 4   ? "shortHair"
        : hair < 7 ? "none"
                   : "longHair",
        Chance(0.7f) ? "tucked" : "untucked", skin, socks[Draw(0, 4)], Chance(0.25f) ? "left" : "right", Skill(),
        Skill(), Skill(), Skill(), Skill(), Skill());
}

// The bench: a second keeper, then a defender, two midfielders and a forward; the reserves after.
const std::vector<Slot> kBench = {
    {"gk", "goalkeeper"}, {"cb", "defender"}, {"cm", "midfielder"}, {"rm", "midfielder"}, {"st", "attacker"}};
const std::vector<Slot> kReserves = {{"lb", "defender"}, {"cdm", "midfielder"}, {"cf", "attacker"}};

// --- The league -----------------------------------------------------------------------------

std::string Initials(const std::string& words) {
    std::string out;
    bool start = true;
    for (char c : words) {
        if (start && std::isalpha(static_cast<unsigned char>(c))) out += c;
        start = c == ' ';
    }
    return out;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Make() {
    std::ostringstream out;
    out << "// The league the game ships: made by touchline_clubs (tools/clubs) from its syllable tables.\n"
           "// Do not edit by hand: change the tool and run `touchline_clubs write data/clubs.json`.\n"
           "// Skills are in [0.5, 1] in the order the generated league draws them; a footballer's\n"
           "// position and role are the line and place he plays.\n";
    out << "{\"countries\": [\n";
    std::set<std::string> towns, countries, shortNames, playerNames;
    std::vector<std::pair<KitLook, KitLook>> kits;  // every club's home and away kits
    const std::vector<std::vector<int>> sizes = {{8, 6}, {8, 6}, {8}, {6}};
    for (std::size_t c = 0; c < Styles().size(); ++c) {
        const Style& style = Styles()[c];
        const std::string country = UniqueWord(countries, style, Draw(0, 2), {style.countryEnding});
        out << (c ? ",\n" : "") << "  {\"name\": \"" << country << "\", \"competitions\": [\n";
        for (std::size_t d = 0; d < sizes[c].size(); ++d) {
            out << (d ? ",\n" : "") << "    {\"name\": \"" << fmt::format(fmt::runtime(style.divisions[d]), country)
                << "\", \"clubs\": [\n";
            std::set<std::string> looks, openings;
            for (int t = 0; t < sizes[c][d]; ++t) {
                // Clubs of one competition begin differently, so that none is taken for another.
                std::string town;
                do {
                    town = UniqueWord(towns, style, Draw(0, 3) == 0 ? 1 : 0, style.places);
                } while (!openings.insert(town.substr(0, 3)).second);
                std::string name = town;
                const bool before = !style.before.empty() && (style.after.empty() || Chance(0.5f));
                if (before)
                    name = Pick(style.before) + " " + town;
                else if (!style.after.empty() && Chance(0.85f))
                    name = town + " " + Pick(style.after);
                std::string shortName = Upper(town.substr(0, 3));
                for (std::size_t k = 3; shortNames.count(shortName) && k < town.size(); ++k)
                    shortName = Upper(town.substr(0, 2)) + static_cast<char>(std::toupper(town[k]));
                shortNames.insert(shortName);

                // Home kits light or dark at random; the away kit is always of the other kind, so
                // that one of a club's two kits stands apart from any other club's kit.
                // Any two clubs of the league can meet: each pair is told apart whichever is at home.
                KitLook home, away;
                for (bool apart = false; !apart;) {
                    home = MakeKit(Chance(0.35f), nullptr);
                    if (looks.count(std::string(home.main.hex) + home.pattern + home.second.hex)) continue;
                    away = MakeKit(!home.main.light, &home.second);
                    apart = std::all_of(kits.begin(), kits.end(), [&](const auto& other) {
                        return TellApart(other, {home, away}) && TellApart({home, away}, other);
                    });
                }
                looks.insert(std::string(home.main.hex) + home.pattern + home.second.hex);
                kits.emplace_back(home, away);
                Colour keeper = Pick(kKeeper), keeperAway = Pick(kKeeper);
                while (std::string_view(keeperAway.hex) == keeper.hex) keeperAway = Pick(kKeeper);

                const std::string crestText = town.size() <= 8 ? Upper(town) : Initials(name);
                const std::string crestBelow = fmt::format("{}", 1870 + Draw(0, 60));
                const Formation formation = static_cast<Formation>(Draw(0, 4));
                const char* attacks[] = {"fast", "normal", "slow"};
                const char* defences[] = {"deep", "normal", "high"};

                out << (t ? ",\n" : "") << "      {\"name\": \"" << name << "\", \"shortName\": \"" << shortName
                    << "\", \"crest\": \"" << crestText << "|" << crestBelow << "\", \"colours\": [\"" << home.main.hex
                    << "\", \"" << home.second.hex << "\"],\n"
                    << "       \"attack\": \"" << attacks[Draw(0, 3)] << "\", \"defence\": \"" << defences[Draw(0, 3)]
                    << "\", \"formation\": \"" << ToString(formation) << "\",\n"
                    << "       \"kits\": {\"home\": " << KitJson(home) << ",\n"
                    << "                \"away\": " << KitJson(away) << ",\n"
                    << "                \"keepers\": [\"" << keeper.hex << "\", \"" << keeperAway.hex << "\"]},\n"
                    << "       \"players\": [\n";
                std::vector<Slot> squad = Slots(formation);
                squad.insert(squad.end(), kBench.begin(), kBench.end());
                const int reserves = Draw(1, 4);
                squad.insert(squad.end(), kReserves.begin(), kReserves.begin() + reserves);
                for (std::size_t p = 0; p < squad.size(); ++p) {
                    out << (p ? ",\n" : "") << "        " << PlayerJson(style, squad[p], playerNames);
                }
                out << "]}";
            }
            out << "]}";
        }
        out << "]}";
    }
    out << "]}\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "write" && mode != "check") {
        std::fprintf(stderr, "usage: touchline_clubs write|check FILE\n");
        return 2;
    }
    const std::string made = Make();
    if (mode == "write") {
        std::ofstream(argv[2], std::ios::binary) << made;
        return 0;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (shipped != made) {
        std::fprintf(stderr, "%s is not what touchline_clubs makes: run touchline_clubs write %s\n", argv[2], argv[2]);
        return 1;
    }
    return 0;
}
