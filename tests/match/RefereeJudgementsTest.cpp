// The referee's judgements, each on a table of situations built by hand.

#include <gtest/gtest.h>

#include "match/RefereeJudgements.h"

namespace {

using host::Vec3;
namespace Rules = Entities::Rules;

// The expected calls in the tables below are worked out against these numbers, so moving one can
// change the right answer for rows on either side of it. Parameters not set here keep the defaults
// of RefereeParameters.
Managers::RefereeParameters Laws() {
    Managers::RefereeParameters p;
    // Measured from straight behind the victim. The offset {0.8, 0, -1.5} is about 28 degrees off
    // his back and counts as from behind; {1.5, 0, -0.5} is about 72 degrees off and does not.
    p.fromBehindAngle = 60.0f;
    p.fastTackleSpeed = 6.0f;
    // With the next threshold this grades the card for a missed challenge from behind: at 5 none,
    // at 8 a yellow, at 11 a red.
    p.recklessSpeed = 7.5f;
    p.dangerousSpeed = 10.0f;
    // The two last-defender rows differ only in distance, 20 and 50, so they fall on either side
    // of this limit and only the nearer one expects a yellow.
    p.obviousChanceDistance = 30.0f;
    p.chargeSpeed = 5.0f;
    p.advantageDistance = 45.0f;
    p.advantageSeconds = 3.0f;
    return p;
}

// One challenge and the call expected for it. Kind and card are separate expectations because the
// same foul can carry different cards: fromBehind appears with none, yellow and red.
struct ChallengeCase {
    const char* name;
    // A negative z is behind him and an x alone is square to his side. It must not be zero, as the
    // tackler's direction of running is taken from it.
    Vec3 tacklerOffset;  // from the victim, who faces +z
    float speed;         // the tackler's, towards the victim
    // ballFirst matters when the tackle is not won: from the front at 5, a miss with ballFirst
    // true is no foul, while the same miss with it false is manBeforeBall.
    bool sliding, ballFirst, won, lastDefender, runningAtGoal;
    float distanceToGoal;
    Rules::FoulKind kind;
    Rules::Card card;
};

// clang-format off
const ChallengeCase kChallenges[] = {
    // name                                        offset         speed slide  ball1st won   last   runs   toGoal
    {"fair tackle from the front",                 {0, 0, 1.5f},  5.0f, false, true,  true,  false, false, 60,
     Rules::FoulKind::none, Rules::Card::none},
    {"fair sliding tackle from the side",          {1.5f, 0, 0},  8.0f, true,  true,  true,  false, false, 60,
     Rules::FoulKind::none, Rules::Card::none},
    {"missed standing tackle from the front",      {0, 0, 1.5f},  5.0f, false, true,  false, false, false, 60,
     Rules::FoulKind::none, Rules::Card::none},
    {"man before the ball",                        {0, 0, 1.5f},  5.0f, false, false, false, false, false, 60,
     Rules::FoulKind::manBeforeBall, Rules::Card::none},
    {"from behind, missing the ball",              {0, 0, -1.5f}, 5.0f, false, true,  false, false, false, 60,
     Rules::FoulKind::fromBehind, Rules::Card::none},
    {"within sixty degrees of the back",           {0.8f, 0, -1.5f}, 5.0f, false, true, false, false, false, 60,
     Rules::FoulKind::fromBehind, Rules::Card::none},
    {"beyond sixty degrees of the back",           {1.5f, 0, -0.5f}, 5.0f, false, true, false, false, false, 60,
     Rules::FoulKind::none, Rules::Card::none},
    {"fast slide that misses, from the side",      {1.5f, 0, 0},  7.0f, true,  true,  false, false, false, 60,
     Rules::FoulKind::fastAndMissed, Rules::Card::none},
    {"slow slide that misses",                     {1.5f, 0, 0},  4.0f, true,  true,  false, false, false, 60,
     Rules::FoulKind::none, Rules::Card::none},
    {"reckless: lunging in from behind at speed",  {0, 0, -1.5f}, 8.0f, true,  true,  false, false, false, 60,
     Rules::FoulKind::fromBehind, Rules::Card::yellow},
    {"from behind at speed on his feet: a yellow", {0, 0, -1.5f}, 8.0f, false, true,  false, false, false, 60,
     Rules::FoulKind::fromBehind, Rules::Card::yellow},
    {"from behind at a jog: no card",              {0, 0, -1.5f}, 5.0f, false, true,  false, false, false, 60,
     Rules::FoulKind::fromBehind, Rules::Card::none},
    {"dangerous: sliding from behind very fast",   {0, 0, -1.5f}, 11.0f, true, true,  false, false, false, 60,
     Rules::FoulKind::fromBehind, Rules::Card::red},
    {"last defender on a forward running at goal", {0, 0, 1.5f},  5.0f, false, false, false, true,  true,  20,
     Rules::FoulKind::manBeforeBall, Rules::Card::yellow},
    {"last defender, forward far from goal",       {0, 0, 1.5f},  5.0f, false, false, false, true,  true,  50,
     Rules::FoulKind::manBeforeBall, Rules::Card::none},
    {"a fair tackle earns no card however fast",   {0, 0, -1.5f}, 11.0f, true, true,  true,  true,  true,  10,
     Rules::FoulKind::none, Rules::Card::none},
};
// clang-format on

TEST(RefereeJudgements, ChallengesAreJudgedByHowTheyTakeTheManAndWhatCardTheyEarn) {
    for (const ChallengeCase& t : kChallenges) {
        Rules::Challenge c;
        c.victimPosition = {10, 0, 20};
        c.victimFacing = {0, 0, 1};
        c.tacklerPosition = c.victimPosition + t.tacklerOffset;
        // Needs both positions set first. For the offset {0, 0, -1.5} at speed 8 the difference is
        // {0, 0, 1.5}, its unit vector {0, 0, 1}, and the velocity {0, 0, 8}: straight at the
        // victim's back.
        c.tacklerVelocity = (c.victimPosition - c.tacklerPosition).Normalized() * t.speed;
        c.sliding = t.sliding;
        c.ballFirst = t.ballFirst;
        c.won = t.won;
        c.lastDefender = t.lastDefender;
        c.victimRunningAtGoal = t.runningAtGoal;
        c.victimDistanceToGoal = t.distanceToGoal;
        const Rules::FoulCall call = Rules::JudgeChallenge(c, Laws());
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the row's
        // name tells which situation failed.
        EXPECT_EQ(call.kind, t.kind) << t.name;
        EXPECT_EQ(call.card, t.card) << t.name;
    }
}

// Unlike a challenge, a charge gives its velocity as a whole vector, so a row can also run
// alongside the victim or away from him.
struct ChargeCase {
    const char* name;
    Vec3 chargerOffset;  // from the victim, who faces +z
    // What counts is the speed towards the victim along the ground. From the side, {0, 0, 7}
    // closes at 0 and is fair. {-3, -6, 0} is about 6.7 long, above chargeSpeed, but closes at
    // only 3 along the ground, so it is fair too.
    Vec3 chargerVelocity;
    // Without the ball there is no charge to call: the run from behind at 8 that earns a yellow
    // against the man on the ball is expected to be nothing here.
    bool victimHasBall;
    Rules::FoulKind kind;
    Rules::Card card;
};

// clang-format off
const ChargeCase kCharges[] = {
    {"running into the man on the ball from the side", {0.7f, 0, 0},  {-6, 0, 0},  true,  Rules::FoulKind::charge, Rules::Card::none},
    {"head on at speed",                               {0, 0, 0.7f},  {0, 0, -6},  true,  Rules::FoulKind::charge, Rules::Card::none},
    {"from behind at a sprint: reckless",              {0, 0, -0.7f}, {0, 0, 8},   true,  Rules::FoulKind::charge, Rules::Card::yellow},
    {"from the side at a sprint: no card",             {0.7f, 0, 0},  {-8, 0, 0},  true,  Rules::FoulKind::charge, Rules::Card::none},
    {"at a jog: shoulder to shoulder is fair",         {0.7f, 0, 0},  {-3, 0, 0},  true,  Rules::FoulKind::none,   Rules::Card::none},
    {"fast but alongside him, not at him",             {0.7f, 0, 0},  {0, 0, 7},   true,  Rules::FoulKind::none,   Rules::Card::none},
    {"fast but running away from him",                 {0.7f, 0, 0},  {7, 0, 0},   true,  Rules::FoulKind::none,   Rules::Card::none},
    {"into a man without the ball",                    {0, 0, -0.7f}, {0, 0, 8},   false, Rules::FoulKind::none,   Rules::Card::none},
    {"only the speed along the ground counts",         {0.7f, 0, 0},  {-3, -6, 0}, true,  Rules::FoulKind::none,   Rules::Card::none},
};
// clang-format on

TEST(RefereeJudgements, AChargeAtSpeedIntoTheManOnTheBallIsAFoul) {
    for (const ChargeCase& t : kCharges) {
        Rules::Charge c;
        c.victimPosition = {-10, 0, 30};
        c.victimFacing = {0, 0, 1};
        c.chargerPosition = c.victimPosition + t.chargerOffset;
        c.chargerVelocity = t.chargerVelocity;
        c.victimHasBall = t.victimHasBall;
        const Rules::FoulCall call = Rules::JudgeCharge(c, Laws());
        EXPECT_EQ(call.kind, t.kind) << t.name;
        EXPECT_EQ(call.card, t.card) << t.name;
    }
}

struct OffsideCase {
    const char* name;
    float receiverZ;  // the one team-mate; the team attacks +z
    float ballZ;
    // In no particular order: the second-last opponent is found by position, not by place in the
    // list. In {35, 45, 20} he is the one at 35, though he is listed first.
    std::vector<float> opponentsZ;  // the keeper among them
    bool offside;
};

// With opponents at {50, 25, 20} the line is at 25: a receiver at 30 is past it and offside, one
// at exactly 25 is not. With the ball at 35 the receiver at 30 is onside even though he is past
// the line.
const std::vector<OffsideCase> kOffsides = {
    {"beyond the second-last defender", 30, 10, {50, 25, 20}, true},
    {"level with the second-last defender is onside", 25, 10, {50, 25, 20}, false},
    {"in his own half", -5, -20, {-3, -4, 50}, false},
    {"behind the ball", 30, 35, {50, 25, 20}, false},
    {"the keeper out of his goal is the second-last opponent: goal-side of him", 33, 10, {35, 45, 20}, false},
    {"the keeper out of his goal is the second-last opponent: past him", 40, 10, {35, 45, 20}, true},
    {"behind the second-last defender", 20, 10, {50, 25, 22}, false},
};

TEST(RefereeJudgements, OffsidePositionsFollowTheSecondLastOpponentTheBallAndTheHalfwayLine) {
    for (const OffsideCase& t : kOffsides) {
        Rules::OffsidePicture picture;
        picture.attackDirection = 1.0f;
        picture.ball = {0, 0, t.ballZ};
        picture.teamMates = {{5, 0, t.receiverZ}};
        for (float z : t.opponentsZ) picture.opponents.push_back({0, 0, z});
        // The picture holds a single team-mate, so a list that is not empty can only mean him.
        EXPECT_EQ(!Rules::OffsidePositions(picture).empty(), t.offside) << t.name;
        // The same picture seen from the other end.
        Rules::OffsidePicture mirrored = picture;
        // Turning the attack round and negating every z keeps all the relations: 30 past a line at
        // 25 becomes -30 past -25 for a side attacking -z. All four changes belong together;
        // leaving one out would make a different situation with a different answer.
        mirrored.attackDirection = -1.0f;
        mirrored.ball.z = -mirrored.ball.z;
        for (Vec3& p : mirrored.teamMates) p.z = -p.z;
        for (Vec3& p : mirrored.opponents) p.z = -p.z;
        EXPECT_EQ(!Rules::OffsidePositions(mirrored).empty(), t.offside) << t.name << " (mirrored)";
    }
}

// The answer is a list of indices into teamMates, compared in order. The second-last opponent
// stands at 30, so the men at 40 and 45 are named, indices 1 and 3. The attack direction is not
// set here, and the expected answer relies on its default being towards +z.
TEST(RefereeJudgements, OnlyTheTeamMatesInAnOffsidePositionAreNamed) {
    Rules::OffsidePicture picture;
    picture.ball = {0, 0, 0};
    picture.teamMates = {{0, 0, 10}, {0, 0, 40}, {0, 0, 20}, {0, 0, 45}};
    picture.opponents = {{0, 0, 52}, {0, 0, 30}, {0, 0, 25}};
    EXPECT_EQ(Rules::OffsidePositions(picture), (std::vector<int>{1, 3}));
}

TEST(RefereeJudgements, AdvantageIsPlayedOnlyForASideThatKeepsTheBallNearGoal) {
    struct Case {
        const char* name;
        // Filled by position in the rows: whether the ball was kept, the distance to goal, whether
        // it would be a penalty, and the card. A field added in between would shift the values
        // after it.
        Rules::AdvantageSituation s;
        bool plays;
    };
    // The first row plays on, and most of the others change one thing from it. 30 is within
    // advantageDistance and 80 beyond it; the penalty row is nearer still, at 10, and is refused
    // all the same.
    const Case cases[] = {
        {"kept the ball, attacking", {true, 30.0f, false, Rules::Card::none}, true},
        {"lost the ball", {false, 30.0f, false, Rules::Card::none}, false},
        {"kept it in his own half", {true, 80.0f, false, Rules::Card::none}, false},
        {"a penalty is never waved on", {true, 10.0f, true, Rules::Card::none}, false},
        {"a yellow card waits for the next stoppage", {true, 30.0f, false, Rules::Card::yellow}, true},
        {"a sending-off stops play", {true, 30.0f, false, Rules::Card::red}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Rules::PlaysAdvantage(c.s, Laws()), c.plays) << c.name;

    struct Review {
        float seconds;
        bool kept;
        Rules::AdvantageVerdict verdict;
    };
    // Losing the ball calls play back only while the time is running: at 2.9 s it does, at 3.5 s
    // the advantage has already been had. Exactly 3.0 s counts as time up, so the limit itself
    // belongs to hadAdvantage.
    const Review reviews[] = {
        {1.0f, true, Rules::AdvantageVerdict::waiting},       {1.0f, false, Rules::AdvantageVerdict::callBack},
        {2.9f, false, Rules::AdvantageVerdict::callBack},     {3.0f, true, Rules::AdvantageVerdict::hadAdvantage},
        {3.5f, false, Rules::AdvantageVerdict::hadAdvantage},
    };
    for (const Review& r : reviews) {
        // These rows have no name, so the message gives their two inputs instead.
        EXPECT_EQ(Rules::ReviewAdvantage(r.seconds, r.kept, Laws()), r.verdict) << r.seconds << " s, kept " << r.kept;
    }
}

}  // namespace
