/*
 * Turns each shirt into one colour seen from afar, scores how far two such colours are apart, and
 * uses the score to pick default kits. ChooseDefaultKits works out which user holds which side,
 * then hands the away team and the home kit's folder to AwayKitAgainst, which loads the looks and
 * compares them. Wherever a team, kit or texture is not found, the answer falls back to the away
 * kit.
 */
#include "game/KitChoice.h"

#include <algorithm>
#include <cmath>

namespace Managers {
namespace {

using host::resources::Colour;
using Others::Enums::Kit;
using Others::Enums::Side;

// Two kits apart by at least this much lightness, and this much colour (the distance between the
// two colours over the largest there is), are told apart at a glance.
constexpr float kLightnessApart = 0.2f;
constexpr float kColourApart = 0.25f;

float ColourDistance(Colour a, Colour b) {
    const float dr = static_cast<float>(a.r - b.r), dg = static_cast<float>(a.g - b.g),
                db = static_cast<float>(a.b - b.b);
    // The divisor is the distance from black to white, so the result runs from 0 to 1.
    return std::sqrt(dr * dr + dg * dg + db * db) / (255.0f * std::sqrt(3.0f));
}

// How well two kits are told apart: at least 1 when they do not clash.
float Contrast(Colour a, Colour b) {
    // The smaller ratio decides, so a large difference in one measure cannot make up for a small
    // one in the other. Pure red and pure blue lie 0.82 apart in colour, but their lightness is
    // 0.21 and 0.07: 0.14 / 0.2 gives 0.7, a clash.
    return std::min(std::fabs(Lightness(a) - Lightness(b)) / kLightnessApart, ColourDistance(a, b) / kColourApart);
}

const std::string* KitRoot(const League::Team& team, Kit kit) {
    for (const auto& k : team.kits) {
        if (k.kit == kit) return &k.kitRoot;
    }
    return nullptr;
}

}  // namespace

float Lightness(Colour c) {
    return (0.2126f * static_cast<float>(c.r) + 0.7152f * static_cast<float>(c.g) + 0.0722f * static_cast<float>(c.b)) /
           255.0f;
}

bool KitsClash(Colour a, Colour b) { return Contrast(a, b) < 1.0f; }

Colour KitAppearance(const std::string& pattern, Colour main, Colour second) {
    if (pattern != "stripes" && pattern != "hoops") return main;
    // The sum is taken as int, so it cannot overflow a byte, and the 1 rounds halves up: 0 and 255
    // give 128.
    const auto mix = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
    return {mix(main.r, second.r), mix(main.g, second.g), mix(main.b, second.b), 255};
}

std::optional<Colour> KitAppearance(const std::string& kitRoot) {
    const auto shirt = host::resources::Resources::LoadTexture(kitRoot + "/Field/Kit");
    if (!shirt || shirt->colours.empty()) return std::nullopt;
    const Colour main = shirt->colours[0];
    // A shirt with one colour is mixed with itself, which leaves it unchanged.
    return KitAppearance(shirt->pattern, main, shirt->colours.size() > 1 ? shirt->colours[1] : main);
}

Kit AwayKitAgainst(Colour homeKit, Colour awayKit, Colour otherKit) {
    if (!KitsClash(homeKit, awayKit)) return Kit::away;
    // The other kit may clash too; it only has to score strictly higher, so a tie keeps the away
    // kit.
    return Contrast(homeKit, otherKit) > Contrast(homeKit, awayKit) ? Kit::home : Kit::away;
}

Kit AwayKitAgainst(const League::Team& away, const std::string& homeKitRoot) {
    const auto home = KitAppearance(homeKitRoot);
    const std::string* awayRoot = KitRoot(away, Kit::away);
    const std::string* otherRoot = KitRoot(away, Kit::home);
    if (!home || !awayRoot) return Kit::away;
    const auto awayLook = KitAppearance(*awayRoot);
    const auto otherLook = otherRoot ? KitAppearance(*otherRoot) : std::nullopt;
    if (!awayLook || !otherLook) return Kit::away;
    return AwayKitAgainst(*home, *awayLook, *otherLook);
}

void ChooseDefaultKits(UserController& one, UserController& two, const League::Team* oneTeam,
                       const League::Team* twoTeam) {
    UserController* home = one.side == Side::home ? &one : two.side == Side::home ? &two : nullptr;
    UserController* away = one.side == Side::away ? &one : two.side == Side::away ? &two : nullptr;
    const League::Team* homeTeam = home == &one ? oneTeam : home == &two ? twoTeam : nullptr;
    const League::Team* awayTeam = away == &one ? oneTeam : away == &two ? twoTeam : nullptr;
    if (home) home->selectedTeamKit = Kit::home;
    if (!away) return;
    // Set before the comparison, so this choice stands when no user holds the home side or a team
    // is missing.
    away->selectedTeamKit = Kit::away;
    const std::string* homeRoot = homeTeam ? KitRoot(*homeTeam, Kit::home) : nullptr;
    if (awayTeam && homeRoot) away->selectedTeamKit = AwayKitAgainst(*awayTeam, *homeRoot);
}

}  // namespace Managers
