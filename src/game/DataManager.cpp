/*
 * Builds a league of random countries, competitions, teams and players, and passes the user's
 * settings to and from the settings file. When useRandomData is set, OnCreate starts a chain of
 * constructors: a country makes its competitions, a competition its teams and a team its players,
 * each child taking its index in the parent as its id. The draws come from one shared random
 * source, so adding, dropping or moving a draw shifts the values that later draws receive.
 * Settings take no part in this and go straight through SettingsFile.
 */
#include "game/DataManager.h"

#include <cmath>

#include "common/Utilities.h"
#include "game/SettingsFile.h"
#include "host/Log.h"
#include "host/Random.h"

namespace Managers {
namespace {

using namespace Others::Enums;

// The upper end is left out for whole numbers: Draw(0, 3) gives 0, 1 or 2. The argument types pick
// the overload, so both ends must be written alike; Draw(0, 1.0f) would be ambiguous.
int Draw(int min, int max) { return host::GameRandom().Range(min, max); }
float Draw(float min, float max) { return host::GameRandom().Range(min, max); }

// A name of random capital letters whose length is drawn from [min, max).
std::string RandomName(int minLength, int maxLength) {
    return Others::Utilities::RandomString(Draw(minLength, maxLength), false);
}

// Nearest whole number, halves to the even neighbour, whatever the floating-point environment.
float RoundHalfToEven(float value) {
    const float below = std::floor(value);
    // Since below is the floor, the fraction is never negative, even for a negative value: -2.5
    // gives -3 and 0.5.
    const float fraction = value - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    // Only exact halves get here. 72.5 has 72 below it, which is even, so the result is 72; 73.5
    // has 73 below it and goes up to 74.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

}  // namespace

// Entries are appended while the index is below a fresh draw from the range, drawn again before
// every iteration; so the count lies in [min, max - 1] with small counts the likelier.

int DataManager::Range::Draw() const { return host::GameRandom().Range(min, max); }

// The statement order is the order of the draws. Kit number, position and role are not set here
// and keep their initial values.
DataManager::Player::Player(int id_) {
    name = RandomName(5, 10);
    surname = RandomName(5, 10);
    jearsyname = name;
    acceleration = Draw(0.5f, 1.0f);
    accuracy = Draw(0.5f, 1.0f);
    energy = 1.0f;
    id = id_;
    power = Draw(0.5f, 1.0f);
    speed = Draw(0.5f, 1.0f);
    stamina = Draw(0.5f, 1.0f);
    tackling = Draw(0.5f, 1.0f);
    RandomlySelectBoot();
    RandomlySelectHair();
    RandomlySelectKitTuck();
    RandomlySelectSkin();
    RandomlySocksType();
    RandomlySelectFoot();
    // Must come after the six skills are drawn. Energy is not part of the rating.
    rating = Rating(acceleration, accuracy, power, speed, stamina, tackling);
}

// Takes over names, skills, rating, kit number, id, position and role. The looks and the preferred
// foot are not carried over: they stay as a default-made Player has them. The rating is copied,
// not worked out again.
DataManager::Player DataManager::Player::CopyOf(const Player& plyr) {
    Player copy;
    copy.name = plyr.name;
    copy.surname = plyr.surname;
    copy.jearsyname = plyr.jearsyname;
    copy.acceleration = plyr.acceleration;
    copy.accuracy = plyr.accuracy;
    copy.energy = plyr.energy;
    copy.kitNumber = plyr.kitNumber;
    copy.id = plyr.id;
    copy.rating = plyr.rating;
    copy.power = plyr.power;
    copy.position = plyr.position;
    copy.role = plyr.role;
    copy.speed = plyr.speed;
    copy.stamina = plyr.stamina;
    copy.tackling = plyr.tackling;
    return copy;
}

// The mean of the six skills as a whole percentage. Six skills of 0.75 add up to 4.5, and 450 / 6
// gives 75. Skills drawn from 0.5 to 1 keep the result between 50 and 100.
float DataManager::Player::Rating(float acceleration, float accuracy, float power, float speed, float stamina,
                                  float tackling) {
    // Float sums depend on the order of the additions, so regrouping them could move a result
    // across a half and change the rating by one.
    float sum = acceleration;
    sum += accuracy;
    sum += power;
    sum += speed;
    sum += stamina;
    sum += tackling;
    const float percent = sum * 100.0f / 6.0f;
    return RoundHalfToEven(percent);
}

// In the choices below an unlisted draw leaves the field as it is.

void DataManager::Player::RandomlySelectBoot() {
    switch (Draw(0, 3)) {
        case 0:
            boot = Boot::yellow;
            break;
        case 1:
            boot = Boot::blue;
            break;
        default:
            break;
    }
}

void DataManager::Player::RandomlySelectHair() {
    switch (Draw(0, 3)) {
        case 0:
            hair = Hair::longHair;
            break;
        case 1:
            hair = Hair::none;
            break;
        default:
            break;
    }
}

void DataManager::Player::RandomlySelectKitTuck() {
    switch (Draw(0, 3)) {
        case 0:
            kitTuck = KitTuck::tucked;
            break;
        case 1:
            kitTuck = KitTuck::untucked;
            break;
        default:
            break;
    }
}

void DataManager::Player::RandomlySelectSkin() {
    switch (Draw(0, 3)) {
        case 0:
            skin = Skin::dark;
            break;
        case 1:
            skin = Skin::light;
            break;
        default:
            break;
    }
}

void DataManager::Player::RandomlySocksType() {
    switch (Draw(0, 3)) {
        case 0:
            socks = Socks::normalSocks;
            break;
        case 1:
            socks = Socks::shortSocks;
            break;
        default:
            break;
    }
}

void DataManager::Player::RandomlySelectFoot() {
    // Unlike the choices above, the default case assigns: 0 and 2 both mean left, so the foot is
    // set on every draw.
    switch (Draw(0, 3)) {
        case 1:
            foot = PreferredFoot::right;
            break;
        default:
            foot = PreferredFoot::left;
            break;
    }
}

DataManager::Team::Team(int id_) {
    id = id_;
    name = RandomName(5, 10);
    // With the upper end left out, Draw(3, 4) can only give 3. The name has at least five letters,
    // so the short name is its first three.
    shortName = name.substr(0, static_cast<std::size_t>(Draw(3, 4)));
    switch (id) {
        case 0:
            logo = "Logos/BlackTeam";
            break;
        case 1:
            logo = "Logos/BlueTeam";
            break;
        case 2:
            logo = "Logos/GreenTeam";
            break;
        case 3:
            logo = "Logos/RedTeam";
            break;
        case 6:
            logo = "Logos/WhiteTeam";
            break;
        // Ids without a case, such as 4, 5 or 7, leave the logo at its initial value.
        default:
            break;
    }
    RandomlySelectAttack();
    RandomlySelectDefence();
    RandomlySelectFormation();
    RandomlySelectKits(id);
    const Range squad{16, 22};
    // The draw is at least 16, so the first sixteen players are certain. A seventeenth (i = 16)
    // needs a draw of 17 or more, and i = 21 can't pass, as 21 is the highest draw: a squad has 16
    // to 21 players, with ids equal to their indexes.
    for (int i = 0; i < squad.Draw(); ++i) players.emplace_back(i);
}

void DataManager::Team::RandomlySelectAttack() {
    switch (Draw(0, 3)) {
        case 0:
            attack = Attack::fast;
            break;
        case 1:
            attack = Attack::normal;
            break;
        default:
            attack = Attack::slow;
            break;
    }
}

void DataManager::Team::RandomlySelectDefence() {
    switch (Draw(0, 3)) {
        case 0:
            defence = Defence::deep;
            break;
        case 1:
            defence = Defence::normal;
            break;
        default:
            defence = Defence::high;
            break;
    }
}

void DataManager::Team::RandomlySelectFormation() {
    // Four outcomes, 0 to 3; the default case stands for 3.
    switch (Draw(0, 4)) {
        case 0:
            formation = Formation::FourFourTwo;
            break;
        case 1:
            formation = Formation::FourOneTwoOneTwo;
            break;
        case 2:
            formation = Formation::FourThreeThree;
            break;
        default:
            formation = Formation::FourTwoThreeOne;
            break;
    }
}

void DataManager::Team::RandomlySelectKits(int id_) {
    // The kit colours by id differ from the logos'. Other ids draw again from [0, 5) until they
    // land on a colour, so such teams are never white.
    const char* colour = nullptr;
    while (!colour) {
        switch (id_) {
            case 0:
                colour = "/BlackTeam";
                break;
            case 1:
                colour = "/BlueTeam";
                break;
            case 2:
                colour = "/GreenTeam";
                break;
            case 4:
                colour = "/RedTeam";
                break;
            case 5:
                colour = "/WhiteTeam";
                break;
            default:
                // Changes only the local copy, not the team's own id. A draw of 3 has no case, so
                // the loop goes round again: id 7 might draw 3, then 4, and end up red.
                id_ = Draw(0, 5);
                break;
        }
    }
    // The colour brings its own leading slash, so id 0 gives "Kits/BlackTeam/Home" and
    // "Kits/BlackTeam/Away".
    const std::string root = std::string("Kits") + colour;
    kits.push_back(Kit{Others::Enums::Kit::home, root + "/Home", {}, {}, {}});
    kits.push_back(Kit{Others::Enums::Kit::away, root + "/Away", {}, {}, {}});
}

DataManager::Competition::Competition(int id_, Range teamsRange) {
    id = id_;
    name = RandomName(teamsRange.min, teamsRange.max);
    // With a range of {2, 5} the first two teams are certain, a third needs a draw of 3 or 4, a
    // fourth a draw of 4, and a fifth is impossible.
    for (int i = 0; i < teamsRange.Draw(); ++i) teams.emplace_back(i);
}

DataManager::Country::Country(int id_, Range competitionsRange, Range teamsRange) {
    id = id_;
    name = RandomName(5, 10);
    for (int i = 0; i < competitionsRange.Draw(); ++i) competitions.emplace_back(i, teamsRange);
}

// Only stores the configuration; generation waits for OnCreate. The parameter is taken by value so
// that its countries can be moved instead of copied.
DataManager::DataManager(Configuration configuration)
    : useRandomData(configuration.useRandomData),
      countriesRange(configuration.countriesRange),
      competitionsRange(configuration.competitionsRange),
      teamsRange(configuration.teamsRange),
      countries(std::move(configuration.countries)) {}

DataManager::~DataManager() {
    if (instance == this) instance = nullptr;
}

void DataManager::OnCreate() {
    instance = this;
    // Generated countries are appended, so any records already in the list stay in front of them.
    // With the flag off the list is used as given.
    if (useRandomData) GenerateRandomData(countriesRange, competitionsRange, teamsRange);
}

void DataManager::GenerateRandomData(Range countriesRange_, Range competitionsRange_, Range teamsRange_) {
    // Drawn once, before the loop, so small counts are not favoured as they are in the
    // constructors: {3, 6} gives 3, 4 or 5. Ids start at 0 even if the list already holds
    // countries.
    const int count = countriesRange_.Draw();
    for (int i = 0; i < count; ++i) countries.emplace_back(i, competitionsRange_, teamsRange_);
}

Settings DataManager::GetGameSettings() {
    std::vector<std::string> corrections;
    const std::optional<Settings> stored = SettingsFile::Read(SettingsFile::kPath, &corrections);
    // Runs before the fallback to the defaults, so the reader's notes reach the log whether or not
    // it returned any settings.
    for (const std::string& line : corrections) host::Log::Write(SettingsFile::kPath.string() + ": " + line);
    return stored.value_or(SettingsFile::Defaults());
}

// Catches nothing, so a failed write reaches the caller as an exception.
void DataManager::SaveGameSettings(Settings settings) { SettingsFile::Write(settings); }

}  // namespace Managers
