/*
 * Gives each enumeration a table of member and text pairs, and converts between the two by walking
 * that table. ToString goes from member to text and TryParse from text to member; Parse wraps
 * TryParse and, on failure, uses MemberList to build the message it throws. The conversions are
 * templates that find their table through EnumNames<E>, so a new enumeration needs its own
 * specialisation before any of them compiles for it. A new member needs a row in the table and a
 * larger count, as nothing ties the table to the enumeration itself.
 */
#pragma once
// The game's shared enumerations, with conversion to and from their member names (exact case).

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Others::Enums {

// Each enumeration here is a scoped one over a 32-bit integer, so casting any such integer to it
// is well defined even when no member has that value. Code that receives a cast value must
// therefore expect one without a name.
enum class Attack : std::int32_t { slow = 0, normal = 1, fast = 2 };
enum class BallKickType : std::int32_t { shortBall = 0, longBall = 1 };
// The member for no device is 2 here, so a zero-initialised value means keyboard. Hair and Tackle
// differ: there none is 0.
enum class ControllingDevice : std::int32_t { keyboard = 0, joystick = 1, none = 2 };
enum class Boot : std::int32_t { red = 0, blue = 1, yellow = 2 };
// Zero is normal here but slow in Attack, where normal is 1. The two cannot be converted to each
// other by number.
enum class Defence : std::int32_t { normal = 0, deep = 1, high = 2 };
enum class Decision : std::int32_t { pass = 0, shoot = 1 };
enum class Difficulty : std::int32_t { easy = 0, normal = 1, hard = 2 };
enum class Formation : std::int32_t { FourOneTwoOneTwo = 0, FourTwoThreeOne = 1, FourFourTwo = 2, FourThreeThree = 3 };
enum class Hair : std::int32_t { none = 0, shortHair = 1, longHair = 2 };
// Has the same members and values as Decision but is a separate type, so the compiler refuses to
// mix the two without a cast.
enum class KickDecision : std::int32_t { pass = 0, shoot = 1 };
enum class KickType : std::int32_t { shortPass = 0, longPass = 1, shot = 2 };
enum class Kit : std::int32_t { away = 0, home = 1 };
enum class KitTuck : std::int32_t { tucked = 0, untucked = 1 };
enum class MatchHalf : std::int32_t { firstHalf = 0, secondHalf = 1 };
// The numbers follow the order in which the members are written, not the course of a match:
// prepareForCornerKick (1) comes after cornerKick (0), while prepareForFreeKick (11) comes before
// freeKick (12). Don't compare statuses with < or > to learn what comes first.
enum class MatchStatus : std::int32_t {
    cornerKick = 0,
    prepareForCornerKick = 1,
    prepareForGoalKick = 2,
    prepareforkickoff = 3,
    prepareForThrowIn = 4,
    throwIn = 5,
    on = 6,
    ended = 7,
    waitForGameOn = 8,
    goal = 9,
    goalKick = 10,
    // The referee's restarts: a free kick or a penalty called, then staged and waiting to be taken.
    prepareForFreeKick = 11,
    freeKick = 12,
    prepareForPenaltyKick = 13,
    penaltyKick = 14
};
enum class MatchType : std::int32_t { normalTimeOnly = 0, normalTimeAndAdditionalTimeOnly = 1 };
enum class Skin : std::int32_t { dark = 0, light = 1, white = 2 };
// away and home have the same numbers as in Kit, but none (2) has no counterpart there.
enum class Side : std::int32_t { away = 0, home = 1, none = 2 };
// The values are signed, with both at 0 between left and right, so they can't serve as an index
// into the name table, whose rows run left, right, both.
enum class PreferredFoot : std::int32_t { left = -1, right = 1, both = 0 };
enum class Position : std::int32_t { goalkeeper = 0, defender = 1, midfielder = 2, attacker = 3 };
// The order is load-bearing: PositionOf sorts roles into lines by comparing them, so each line's
// roles must stay together, from gk (0) through rb to lb (1 to 7) and rdm to lam (8 to 18) up to
// rw to ls (19 to 26). A new role belongs inside its line's run, and if it becomes the last of
// that run the bound in PositionOf must move to it.
enum class Role : std::int32_t {
    gk,
    rb,
    rwb,
    rcb,
    cb,
    lcb,
    lwb,
    lb,
    rdm,
    cdm,
    ldm,
    rcm,
    cm,
    lcm,
    rm,
    lm,
    ram,
    cam,
    lam,
    rw,
    lw,
    rf,
    cf,
    lf,
    rs,
    st,
    ls
};
enum class Socks : std::int32_t { normalSocks = 0, shortSocks = 1, longSocks = 2 };
enum class Tackle : std::int32_t { none = 0, standingTackle = 1, slidingTackle = 2 };
enum class TimeInPlay : std::int32_t { normalTime = 0, extraTime = 1, penaltiesTime = 2 };

// The line a place on the pitch belongs to.
constexpr Position PositionOf(Role role) {
    // The tests run upwards and each relies on the one before having failed. For example cam is
    // 17: not gk, above lb (7), but not above lam (18), so it is a midfielder; rw (19) passes
    // every bound and falls through to attacker.
    if (role == Role::gk) return Position::goalkeeper;
    if (role <= Role::lb) return Position::defender;
    if (role <= Role::lam) return Position::midfielder;
    return Position::attacker;
}

// Member names in declaration order, for each enumeration.
template <class E>
struct EnumNames;

// N is written by hand in each table. Too small a count does not compile, but too large a one
// does: the spare rows hold the value 0 and an empty name, and TryParse would then accept an empty
// text as that member.
template <class E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

// The primary template is only declared, so using a conversion on an enumeration without a
// specialisation stops the build instead of failing at run time.
template <>
struct EnumNames<Attack> {
    static constexpr NameTable<Attack, 3> table{
        {{Attack::slow, "slow"}, {Attack::normal, "normal"}, {Attack::fast, "fast"}}};
};
template <>
struct EnumNames<BallKickType> {
    static constexpr NameTable<BallKickType, 2> table{
        {{BallKickType::shortBall, "shortBall"}, {BallKickType::longBall, "longBall"}}};
};
template <>
struct EnumNames<ControllingDevice> {
    static constexpr NameTable<ControllingDevice, 3> table{{{ControllingDevice::keyboard, "keyboard"},
                                                            {ControllingDevice::joystick, "joystick"},
                                                            {ControllingDevice::none, "none"}}};
};
template <>
struct EnumNames<Boot> {
    static constexpr NameTable<Boot, 3> table{{{Boot::red, "red"}, {Boot::blue, "blue"}, {Boot::yellow, "yellow"}}};
};
template <>
struct EnumNames<Defence> {
    static constexpr NameTable<Defence, 3> table{
        {{Defence::normal, "normal"}, {Defence::deep, "deep"}, {Defence::high, "high"}}};
};
template <>
struct EnumNames<Decision> {
    static constexpr NameTable<Decision, 2> table{{{Decision::pass, "pass"}, {Decision::shoot, "shoot"}}};
};
template <>
struct EnumNames<Difficulty> {
    static constexpr NameTable<Difficulty, 3> table{
        {{Difficulty::easy, "easy"}, {Difficulty::normal, "normal"}, {Difficulty::hard, "hard"}}};
};
template <>
struct EnumNames<Formation> {
    // The texts are the identifiers, not the usual digits: "FourFourTwo" parses, "4-4-2" does not.
    static constexpr NameTable<Formation, 4> table{{{Formation::FourOneTwoOneTwo, "FourOneTwoOneTwo"},
                                                    {Formation::FourTwoThreeOne, "FourTwoThreeOne"},
                                                    {Formation::FourFourTwo, "FourFourTwo"},
                                                    {Formation::FourThreeThree, "FourThreeThree"}}};
};
template <>
struct EnumNames<Hair> {
    static constexpr NameTable<Hair, 3> table{
        {{Hair::none, "none"}, {Hair::shortHair, "shortHair"}, {Hair::longHair, "longHair"}}};
};
template <>
struct EnumNames<KickDecision> {
    static constexpr NameTable<KickDecision, 2> table{{{KickDecision::pass, "pass"}, {KickDecision::shoot, "shoot"}}};
};
template <>
struct EnumNames<KickType> {
    static constexpr NameTable<KickType, 3> table{
        {{KickType::shortPass, "shortPass"}, {KickType::longPass, "longPass"}, {KickType::shot, "shot"}}};
};
template <>
struct EnumNames<Kit> {
    static constexpr NameTable<Kit, 2> table{{{Kit::away, "away"}, {Kit::home, "home"}}};
};
template <>
struct EnumNames<KitTuck> {
    static constexpr NameTable<KitTuck, 2> table{{{KitTuck::tucked, "tucked"}, {KitTuck::untucked, "untucked"}}};
};
template <>
struct EnumNames<MatchHalf> {
    static constexpr NameTable<MatchHalf, 2> table{
        {{MatchHalf::firstHalf, "firstHalf"}, {MatchHalf::secondHalf, "secondHalf"}}};
};
template <>
struct EnumNames<MatchStatus> {
    // The text prepareforkickoff is all lower case, unlike its neighbours. As matching is exact,
    // "prepareForKickoff" is refused.
    static constexpr NameTable<MatchStatus, 15> table{{
        {MatchStatus::cornerKick, "cornerKick"},
        {MatchStatus::prepareForCornerKick, "prepareForCornerKick"},
        {MatchStatus::prepareForGoalKick, "prepareForGoalKick"},
        {MatchStatus::prepareforkickoff, "prepareforkickoff"},
        {MatchStatus::prepareForThrowIn, "prepareForThrowIn"},
        {MatchStatus::throwIn, "throwIn"},
        {MatchStatus::on, "on"},
        {MatchStatus::ended, "ended"},
        {MatchStatus::waitForGameOn, "waitForGameOn"},
        {MatchStatus::goal, "goal"},
        {MatchStatus::goalKick, "goalKick"},
        {MatchStatus::prepareForFreeKick, "prepareForFreeKick"},
        {MatchStatus::freeKick, "freeKick"},
        {MatchStatus::prepareForPenaltyKick, "prepareForPenaltyKick"},
        {MatchStatus::penaltyKick, "penaltyKick"},
    }};
};
template <>
struct EnumNames<MatchType> {
    static constexpr NameTable<MatchType, 2> table{
        {{MatchType::normalTimeOnly, "normalTimeOnly"},
         {MatchType::normalTimeAndAdditionalTimeOnly, "normalTimeAndAdditionalTimeOnly"}}};
};
template <>
struct EnumNames<Skin> {
    static constexpr NameTable<Skin, 3> table{{{Skin::dark, "dark"}, {Skin::light, "light"}, {Skin::white, "white"}}};
};
template <>
struct EnumNames<Side> {
    static constexpr NameTable<Side, 3> table{{{Side::away, "away"}, {Side::home, "home"}, {Side::none, "none"}}};
};
template <>
struct EnumNames<PreferredFoot> {
    // The rows follow the declaration, not the numbers, so MemberList gives "left, right, both"
    // for values -1, 1, 0.
    static constexpr NameTable<PreferredFoot, 3> table{
        {{PreferredFoot::left, "left"}, {PreferredFoot::right, "right"}, {PreferredFoot::both, "both"}}};
};
template <>
struct EnumNames<Position> {
    static constexpr NameTable<Position, 4> table{{{Position::goalkeeper, "goalkeeper"},
                                                   {Position::defender, "defender"},
                                                   {Position::midfielder, "midfielder"},
                                                   {Position::attacker, "attacker"}}};
};
template <>
struct EnumNames<Role> {
    // All 27 roles need a row, since a role left out would print as an empty text and could not be
    // parsed.
    static constexpr NameTable<Role, 27> table{{
        {Role::gk, "gk"},   {Role::rb, "rb"},   {Role::rwb, "rwb"}, {Role::rcb, "rcb"}, {Role::cb, "cb"},
        {Role::lcb, "lcb"}, {Role::lwb, "lwb"}, {Role::lb, "lb"},   {Role::rdm, "rdm"}, {Role::cdm, "cdm"},
        {Role::ldm, "ldm"}, {Role::rcm, "rcm"}, {Role::cm, "cm"},   {Role::lcm, "lcm"}, {Role::rm, "rm"},
        {Role::lm, "lm"},   {Role::ram, "ram"}, {Role::cam, "cam"}, {Role::lam, "lam"}, {Role::rw, "rw"},
        {Role::lw, "lw"},   {Role::rf, "rf"},   {Role::cf, "cf"},   {Role::lf, "lf"},   {Role::rs, "rs"},
        {Role::st, "st"},   {Role::ls, "ls"},
    }};
};
template <>
struct EnumNames<Socks> {
    static constexpr NameTable<Socks, 3> table{
        {{Socks::normalSocks, "normalSocks"}, {Socks::shortSocks, "shortSocks"}, {Socks::longSocks, "longSocks"}}};
};
template <>
struct EnumNames<Tackle> {
    static constexpr NameTable<Tackle, 3> table{
        {{Tackle::none, "none"}, {Tackle::standingTackle, "standingTackle"}, {Tackle::slidingTackle, "slidingTackle"}}};
};
template <>
struct EnumNames<TimeInPlay> {
    static constexpr NameTable<TimeInPlay, 3> table{{{TimeInPlay::normalTime, "normalTime"},
                                                     {TimeInPlay::extraTime, "extraTime"},
                                                     {TimeInPlay::penaltiesTime, "penaltiesTime"}}};
};

// A text that names no member of the enumeration.
class EnumParseError : public std::invalid_argument {
public:
    // Deriving from std::invalid_argument lets a caller catch this alone or with the other
    // standard exceptions, and what() returns the message.
    explicit EnumParseError(const std::string& message) : std::invalid_argument(message) {}
};

// The member's name; members without a name (values cast from integers) give "".
template <class E>
constexpr std::string_view ToString(E value) {
    // A linear search by value, so it works for tables with negative or unordered values. The view
    // returned points at a string literal and stays valid for the whole run.
    for (const auto& [member, name] : EnumNames<E>::table) {
        if (member == value) return name;
    }
    // An empty view, not an error: a caller that prints the result shows nothing where the name
    // would be.
    return {};
}

// The member named exactly `text` (case-sensitive), or nothing.
template <class E>
constexpr std::optional<E> TryParse(std::string_view text) {
    // Compares whole texts without trimming or folding case, so " home" and "Home" both miss
    // "home".
    for (const auto& [member, name] : EnumNames<E>::table) {
        if (name == text) return member;
    }
    return std::nullopt;
}

// All member names joined by ", ", for messages that list what is accepted.
template <class E>
std::string MemberList() {
    std::string out;
    for (const auto& [member, name] : EnumNames<E>::table) {
        // The separator goes in front of every name but the first, which is recognised by the
        // output still being empty. For Kit the result is "away, home".
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// The member named exactly `text`; EnumParseError naming the accepted members otherwise.
template <class E>
E Parse(std::string_view text) {
    // The test asks whether a member was found, not whether its value is non-zero, so a member
    // numbered 0, such as Kit::away, is returned like the rest.
    if (auto value = TryParse<E>(text)) return *value;
    // Parse<Kit>("Home") throws with the message "Home" is not one of: away, home. The view is
    // copied into a std::string first so that it can be joined with +.
    throw EnumParseError("\"" + std::string(text) + "\" is not one of: " + MemberList<E>());
}

}  // namespace Others::Enums
