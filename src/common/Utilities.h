#pragma once
// Geometric helpers of the AI and the random names of the league.

#include <string>

#include "common/Enums.h"
#include "host/Math.h"

namespace Others {

using host::Vec3;

struct Utilities {
    // 1 or -1 for the side of `fwd`, about `up`, on which `targetDir` lies; 0 when along `fwd`.
    static float AngleDir(Vec3 fwd, Vec3 targetDir, Vec3 up);

    // The two tangent points, in the ground plane, of the circle (centre c, radius r) seen from p.
    // False, leaving t1 and t2 untouched, when p lies on or inside the circle; the vertical offset
    // between p and c counts in that test. The heights of t1 and t2 are not written.
    static bool GetTangentPoints(Vec3 c, float r, Vec3 p, Vec3& t1, Vec3& t2);

    // The foot of the perpendicular from `point` onto the line from `from` towards `target`.
    static Vec3 OrthPoint(Vec3 from, Vec3 target, Vec3 point);

    // The speed a player runs at by difficulty, the one rule every part of the AI follows: easy
    // runs at normal pace, hard sprints, normal does either with equal chance (one draw from the
    // game's random source, made only on normal).
    static float SpeedByDifficulty(Enums::Difficulty difficulty, float normalSpeed, float sprintSpeed);

    // `size` random capital letters from the game's random source, lowered when asked.
    static std::string RandomString(int size, bool lowerCase);

    // Integer forms test min < value < max, float forms min <= value <= max, whatever the name.
    static bool InBetweenExclusive(int value, int min, int max) { return min < value && value < max; }
    static bool InBetweenInclusive(int value, int min, int max) { return min < value && value < max; }
    static bool InBetweenExclusive(float value, float min, float max) { return min <= value && value <= max; }
    static bool InBetweenInclusive(float value, float min, float max) { return min <= value && value <= max; }
};

}  // namespace Others
