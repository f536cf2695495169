/*
 * Turns a parsed tuning document into a filled Tuning record, checking it on the way. ReadTuning
 * takes the root object and hands the nested objects to readers of their own, which name the keys
 * they accept, read each value and return a record by value. Limits on a single value stand at the
 * line that reads it; rules that compare two values come after both have been read. The readers
 * share no state, so a result depends only on the value passed in. Several records are filled by
 * position, and the order differs from one record to the next.
 */
#include "content/TuningData.h"

namespace Content {
namespace {

// The record is filled by position in the order easy, hard, normal, which is not the order of the
// key list. {"easy": 1, "normal": 2, "hard": 3} therefore becomes {1, 3, 2}. All three are floats,
// so a changed order would still compile and swap two difficulties.
Managers::SomeParameters ReadSome(const DataValue& v) {
    v.OnlyKeys({"easy", "normal", "hard"});
    return {v["easy"].Float(), v["hard"].Float(), v["normal"].Float()};
}

// One share from 0 to 1 per difficulty.
Managers::SomeParameters ReadShares(const DataValue& v) {
    v.OnlyKeys({"easy", "normal", "hard"});
    // Same positional order as ReadSome: easy, hard, normal.
    return {v["easy"].FloatIn(0.0f, 1.0f), v["hard"].FloatIn(0.0f, 1.0f), v["normal"].FloatIn(0.0f, 1.0f)};
}

// Filled by position too, from the ball back towards the defenders.
Managers::FormationComponentsDistanceParameters ReadGaps(const DataValue& v) {
    v.OnlyKeys({"ballAndAttackersDistance", "attackersAndMidfieldersDistance", "midfieldersAndDefendersDistance"});
    return {v["ballAndAttackersDistance"].Float(), v["attackersAndMidfieldersDistance"].Float(),
            v["midfieldersAndDefendersDistance"].Float()};
}

// Each band is a pair of ends read by Range(). The positions are attackers, defenders,
// midfielders, so the defenders come before the midfielders here, unlike the order in ReadGaps.
Managers::FormationParameters ReadBands(const DataValue& v) {
    v.OnlyKeys({"attackingPlayersRoot", "defendingPlayersRoot", "midfieldersPlayersRoot"});
    return {v["attackingPlayersRoot"].Range(), v["defendingPlayersRoot"].Range(), v["midfieldersPlayersRoot"].Range()};
}

// Builds the record in two ways: the six sets of distances are assigned by member name, the two
// groups of bands by position.
Managers::FormationTacticsParameters ReadTactics(const DataValue& v) {
    v.OnlyKeys({"formationTacticsComponentDistances", "attackingParameters", "defendingParameters"});
    Managers::FormationTacticsParameters t;
    const DataValue gaps = v["formationTacticsComponentDistances"];
    gaps.OnlyKeys({"slowAttackingComponentParameters", "normalAttackingComponentParameters",
                   "fastAttackingComponentParameters", "deepDefendingComponentParameters",
                   "normalDefendingComponentParameters", "highDefendingComponentParameters"});
    // A reference, so that the assignments below land in t; a copy would be thrown away with its
    // contents.
    auto& d = t.formationTacticsComponentDistances;
    d.slowAttackingComponentParameters = ReadGaps(gaps["slowAttackingComponentParameters"]);
    d.normalAttackingComponentParameters = ReadGaps(gaps["normalAttackingComponentParameters"]);
    d.fastAttackingComponentParameters = ReadGaps(gaps["fastAttackingComponentParameters"]);
    d.deepDefendingComponentParameters = ReadGaps(gaps["deepDefendingComponentParameters"]);
    d.normalDefendingComponentParameters = ReadGaps(gaps["normalDefendingComponentParameters"]);
    d.highDefendingComponentParameters = ReadGaps(gaps["highDefendingComponentParameters"]);
    const DataValue attacking = v["attackingParameters"];
    attacking.OnlyKeys({"fastParameters", "normalParameters", "slowParameters"});
    // By position: fast, normal, slow.
    t.attackingParameters = {ReadBands(attacking["fastParameters"]), ReadBands(attacking["normalParameters"]),
                             ReadBands(attacking["slowParameters"])};
    const DataValue defending = v["defendingParameters"];
    defending.OnlyKeys({"deepParameters", "highParameters", "normalParameters"});
    // By position: deep, high, normal. This is not the deep, normal, high order of the distances
    // above, so the two lists can't be copied from one another.
    t.defendingParameters = {ReadBands(defending["deepParameters"]), ReadBands(defending["highParameters"]),
                             ReadBands(defending["normalParameters"])};
    return t;
}

// A positive interval: a tick period of zero or less would run the AI every frame.
float PositiveSeconds(const DataValue& v) {
    const float s = v.Float();
    // Zero is refused along with negative numbers. Fail is called on the value itself, so the
    // error can point at the interval that caused it.
    if (s <= 0.0f) v.Fail("must be more than 0 seconds");
    return s;
}

// The key list and the reads below have to be kept in step. A name added only to the list would be
// accepted and then ignored; a name added only to the reads would be refused whenever the file
// contains it. The referee member is not filled here but by ReadTuning.
Managers::MatchParameters ReadMatchParameters(const DataValue& v) {
    v.OnlyKeys({"ballArriveVelocity",
                "ballKeeperRange",
                "ballKickForce",
                "ballRangeForKeeperChaseDown",
                "shortPassDistanceRange",
                "ballTendGoalDistance",
                "keeperInterposeDist",
                "keeperTendGoalSpeed",
                "longBallVelocityScaleFactor",
                "maxDistanceFromHomePosition",
                "maxShootDistance",
                "minPassDistance",
                "playerContainDistance",
                "playerMoveFastSpeed",
                "playerMoveNormalSpeed",
                "playerSeperationDistance",
                "randomShotProbability",
                "shotArriveVelocityMultiplier",
                "ballControlDist",
                "ballTackleDistance",
                "canPassWaitTimeRange",
                "slidingTackleDistanceRange",
                "standingTackleDistanceRange",
                "formationTacticsParameters",
                "lookAheadDistances",
                "collisionAvoidanceForces",
                "formationDifficultyMoveSpeeds",
                "minSafetyDistancesSq",
                "keeperDiveSpeed",
                "penaltySkills"});
    Managers::MatchParameters p;
    p.ballArriveVelocity = v["ballArriveVelocity"].IntIn(0, 100);
    p.ballKeeperRange = v["ballKeeperRange"].IntIn(0, 100);
    // The lower limit is 1, not 0 as in the lines around it, so a kick always has some force.
    p.ballKickForce = v["ballKickForce"].IntIn(1, 100);
    p.ballRangeForKeeperChaseDown = v["ballRangeForKeeperChaseDown"].IntIn(0, 200);
    p.shortPassDistanceRange = v["shortPassDistanceRange"].IntIn(0, 200);
    p.ballTendGoalDistance = v["ballTendGoalDistance"].IntIn(0, 200);
    p.keeperInterposeDist = v["keeperInterposeDist"].IntIn(0, 50);
    p.keeperTendGoalSpeed = v["keeperTendGoalSpeed"].IntIn(0, 50);
    // The lower limit stays above zero, so the factor can shrink a velocity but not cancel it.
    p.longBallVelocityScaleFactor = v["longBallVelocityScaleFactor"].FloatIn(0.01f, 100.0f);
    p.maxDistanceFromHomePosition = v["maxDistanceFromHomePosition"].IntIn(0, 200);
    p.maxShootDistance = v["maxShootDistance"].IntIn(0, 200);
    p.minPassDistance = v["minPassDistance"].IntIn(0, 200);
    p.playerContainDistance = v["playerContainDistance"].IntIn(0, 50);
    p.playerMoveFastSpeed = v["playerMoveFastSpeed"].FloatIn(0.1f, 50.0f);
    p.playerMoveNormalSpeed = v["playerMoveNormalSpeed"].FloatIn(0.1f, 50.0f);
    p.playerSeperationDistance = v["playerSeperationDistance"].IntIn(0, 50);
    p.randomShotProbability = v["randomShotProbability"].FloatIn(0.0f, 1.0f);
    p.shotArriveVelocityMultiplier = v["shotArriveVelocityMultiplier"].FloatIn(0.0f, 100.0f);
    p.ballControlDist = v["ballControlDist"].FloatIn(0.0f, 10.0f);
    p.ballTackleDistance = v["ballTackleDistance"].FloatIn(0.0f, 10.0f);
    p.canPassWaitTimeRange = v["canPassWaitTimeRange"].Range();
    p.slidingTackleDistanceRange = v["slidingTackleDistanceRange"].Range();
    p.standingTackleDistanceRange = v["standingTackleDistanceRange"].Range();
    p.formationTacticsParameters = ReadTactics(v["formationTacticsParameters"]);
    p.lookAheadDistances = ReadSome(v["lookAheadDistances"]);
    p.collisionAvoidanceForces = ReadSome(v["collisionAvoidanceForces"]);
    p.formationDifficultyMoveSpeeds = ReadSome(v["formationDifficultyMoveSpeeds"]);
    p.minSafetyDistancesSq = ReadSome(v["minSafetyDistancesSq"]);
    p.keeperDiveSpeed = v["keeperDiveSpeed"].FloatIn(0.1f, 50.0f);
    p.penaltySkills = ReadShares(v["penaltySkills"]);
    // Each speed has passed its own limits by now, but the pair may still clash: fast 4 and normal
    // 5 both lie between 0.1 and 50, yet are refused together. Equal speeds pass. The error is
    // reported at the fast speed's key.
    if (p.playerMoveFastSpeed < p.playerMoveNormalSpeed) {
        v["playerMoveFastSpeed"].Fail("must not be below playerMoveNormalSpeed");
    }
    // Checks the lower end of the pair only: 0 to 1.5 passes, -0.1 to 1.5 does not.
    if (p.canPassWaitTimeRange.min < 0.0f) v["canPassWaitTimeRange"].Fail("must not be negative");
    return p;
}

// Works like ReadMatchParameters, with the same need to keep the key list and the reads in step.
Managers::RefereeParameters ReadReferee(const DataValue& v) {
    v.OnlyKeys({"fromBehindAngle", "fastTackleSpeed", "recklessSpeed", "dangerousSpeed", "obviousChanceDistance",
                "contactDistance", "chargeSpeed", "shoulderDistance", "throughBallReach", "throughBallLead",
                "advantageDistance", "advantageSeconds", "mistimedTackleChances", "chasingBackFactor", "wallDistance",
                "wallMaxDistance", "freeKickShootDistance"});
    Managers::RefereeParameters p;
    p.fromBehindAngle = v["fromBehindAngle"].FloatIn(0.0f, 180.0f);
    p.fastTackleSpeed = v["fastTackleSpeed"].FloatIn(0.0f, 50.0f);
    p.recklessSpeed = v["recklessSpeed"].FloatIn(0.0f, 50.0f);
    p.dangerousSpeed = v["dangerousSpeed"].FloatIn(0.0f, 50.0f);
    p.obviousChanceDistance = v["obviousChanceDistance"].FloatIn(0.0f, 120.0f);
    p.contactDistance = v["contactDistance"].FloatIn(0.1f, 5.0f);
    p.chargeSpeed = v["chargeSpeed"].FloatIn(0.0f, 50.0f);
    // The one limit in this reader that goes below zero, so a negative setting is legal here.
    p.shoulderDistance = v["shoulderDistance"].FloatIn(-10.0f, 30.0f);
    p.throughBallReach = v["throughBallReach"].FloatIn(0.0f, 60.0f);
    p.throughBallLead = v["throughBallLead"].FloatIn(0.0f, 60.0f);
    p.advantageDistance = v["advantageDistance"].FloatIn(0.0f, 120.0f);
    p.advantageSeconds = v["advantageSeconds"].FloatIn(0.0f, 30.0f);
    p.mistimedTackleChances = ReadShares(v["mistimedTackleChances"]);
    p.chasingBackFactor = v["chasingBackFactor"].FloatIn(0.0f, 10.0f);
    p.wallDistance = v["wallDistance"].FloatIn(1.0f, 30.0f);
    p.wallMaxDistance = v["wallMaxDistance"].FloatIn(0.0f, 120.0f);
    p.freeKickShootDistance = v["freeKickShootDistance"].FloatIn(0.0f, 120.0f);
    // Compared once both are read. With recklessSpeed at 7, a dangerousSpeed of 7 passes and 6
    // fails.
    if (p.dangerousSpeed < p.recklessSpeed) v["dangerousSpeed"].Fail("must not be below recklessSpeed");
    return p;
}

}  // namespace

// Takes a value that is already parsed, so it can check tuning that did not come from a file;
// LoadTuning adds the loading.
Tuning ReadTuning(const DataValue& root) {
    root.OnlyKeys({"loadWaitTime", "aiUpdateFrequencies", "matchParameters", "referee"});
    Tuning t;
    t.loadWaitTime = root["loadWaitTime"].IntIn(0, 3600);
    const DataValue ai = root["aiUpdateFrequencies"];
    ai.OnlyKeys({"easyAIupdateFrequency", "normalAIupdateFrequency", "hardAIupdateFrequency"});
    // By position: easy, normal, hard. ReadSome puts hard second, so the two lists are not
    // interchangeable.
    t.aiUpdateFrequencies = {PositiveSeconds(ai["easyAIupdateFrequency"]),
                             PositiveSeconds(ai["normalAIupdateFrequency"]),
                             PositiveSeconds(ai["hardAIupdateFrequency"])};
    t.matchParameters = ReadMatchParameters(root["matchParameters"]);
    // Has to follow the line above, which replaces the whole of matchParameters, its referee
    // member included. In the other order the referee's values would be overwritten by the
    // defaults of a fresh record.
    t.matchParameters.referee = ReadReferee(root["referee"]);
    return t;
}

// The loaded file is a temporary that lives until the full expression ends, so its root stays
// usable for the whole of ReadTuning.
Tuning LoadTuning(const std::string& fileName) { return ReadTuning(DataFile::Load(fileName).Root()); }

}  // namespace Content
