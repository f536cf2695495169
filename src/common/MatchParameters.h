#pragma once
// The tuning of the match AI and the intervals of its periodic ticks. Plain value records: readers
// get copies from the game manager. Distances are in metres, speeds in metres per second, times
// in seconds; names ending in Sq hold squared distances.

#include "common/Enums.h"
#include "common/Range.h"
#include "common/RefereeParameters.h"
#include "common/SomeParameters.h"

namespace Managers {

// Gaps between the lines of a formation, along the pitch.
struct FormationComponentsDistanceParameters {
    float ballAndAttackersDistance = 0.0f;
    float attackersAndMidfieldersDistance = 0.0f;
    float midfieldersAndDefendersDistance = 0.0f;
};

struct FormationTacticsComponentsDistanceParameters {
    FormationComponentsDistanceParameters slowAttackingComponentParameters;
    FormationComponentsDistanceParameters normalAttackingComponentParameters;
    FormationComponentsDistanceParameters fastAttackingComponentParameters;
    FormationComponentsDistanceParameters deepDefendingComponentParameters;
    FormationComponentsDistanceParameters normalDefendingComponentParameters;
    FormationComponentsDistanceParameters highDefendingComponentParameters;
};

// Where each line may stand, as distances from the team's own goal.
struct FormationParameters {
    Others::Range attackingPlayersRoot;
    Others::Range defendingPlayersRoot;
    Others::Range midfieldersPlayersRoot;
};

struct FormationAttackingTacticsParameters {
    FormationParameters fastParameters;
    FormationParameters normalParameters;
    FormationParameters slowParameters;
};

struct FormationDefendingTacticsParameters {
    FormationParameters deepParameters;
    FormationParameters highParameters;
    FormationParameters normalParameters;
};

struct FormationTacticsParameters {
    FormationTacticsComponentsDistanceParameters formationTacticsComponentDistances;
    FormationAttackingTacticsParameters attackingParameters;
    FormationDefendingTacticsParameters defendingParameters;
};

struct MatchParameters {
    int ballArriveVelocity = 0;
    int ballKeeperRange = 0;
    int ballKickForce = 0;
    int ballRangeForKeeperChaseDown = 0;
    int shortPassDistanceRange = 0;
    int ballTendGoalDistance = 0;
    int keeperInterposeDist = 0;
    int keeperTendGoalSpeed = 0;
    float longBallVelocityScaleFactor = 0.0f;
    int maxDistanceFromHomePosition = 0;
    int maxShootDistance = 0;
    int minPassDistance = 0;
    int playerContainDistance = 0;
    float playerMoveFastSpeed = 0.0f;
    float playerMoveNormalSpeed = 0.0f;
    int playerSeperationDistance = 0;
    float randomShotProbability = 0.0f;
    float shotArriveVelocityMultiplier = 0.0f;
    float ballControlDist = 0.0f;
    float ballTackleDistance = 0.0f;
    Others::Range canPassWaitTimeRange;
    Others::Range slidingTackleDistanceRange;
    Others::Range standingTackleDistanceRange;
    FormationTacticsParameters formationTacticsParameters;
    SomeParameters lookAheadDistances;
    SomeParameters collisionAvoidanceForces;
    SomeParameters formationDifficultyMoveSpeeds;
    SomeParameters minSafetyDistancesSq;
    // The shoot-out: how fast a keeper throws himself across his goal, and the computer's skill
    // from the spot (0..1) by difficulty: how often its keeper reads the kick and how near the
    // post its kickers aim.
    float keeperDiveSpeed = 0.0f;
    SomeParameters penaltySkills;
    // The referee's (data/tuning.json keeps them in a section of their own).
    RefereeParameters referee;
};

// Seconds between two periodic AI ticks, per difficulty.
struct AIUpdateFrequency {
    float easyAIupdateFrequency = 0.0f;
    float normalAIupdateFrequency = 0.0f;
    float hardAIupdateFrequency = 0.0f;

    float For(Others::Enums::Difficulty difficulty) const {
        switch (difficulty) {
            case Others::Enums::Difficulty::easy:
                return easyAIupdateFrequency;
            case Others::Enums::Difficulty::hard:
                return hardAIupdateFrequency;
            case Others::Enums::Difficulty::normal:
                break;
        }
        return normalAIupdateFrequency;
    }
};

}  // namespace Managers
