/*
 * Works out directions, tangents and projections for the AI, and draws random names and speeds
 * from the game's shared random source.
 */
#include "common/Utilities.h"

#include <cctype>
#include <cmath>

#include "host/Random.h"

namespace Others {

float Utilities::AngleDir(Vec3 fwd, Vec3 targetDir, Vec3 up) {
    // With up along +y and fwd along +z, a target along +x gives 1. A target directly behind gives
    // 0, like one straight ahead.
    const float d = host::Dot(host::Cross(fwd, targetDir), up);
    if (d > 0.0f) return 1.0f;
    if (d < 0.0f) return -1.0f;
    return 0.0f;
}

bool Utilities::GetTangentPoints(Vec3 c, float r, Vec3 p, Vec3& t1, Vec3& t2) {
    const Vec3 d = p - c;
    const float s = d.SqrMagnitude();
    // Past this test s is above zero, so the division below is defined.
    if (s <= r * r) return false;
    const float b = std::sqrt(std::fabs(s - r * r));
    const float k = 1.0f / s;
    // With c at the origin, r = 3 and p = (5, 0, 0), s is 25 and b is 4, giving the points x =
    // 1.8, z = 2.4 and z = -2.4.
    t1.x = c.x + k * ((d.x * r - b * d.z) * r);
    t1.z = c.z + k * ((d.z * r + b * d.x) * r);
    t2.x = c.x + k * ((d.x * r + b * d.z) * r);
    t2.z = c.z + k * ((d.z * r - b * d.x) * r);
    return true;
}

Vec3 Utilities::OrthPoint(Vec3 from, Vec3 target, Vec3 point) {
    const Vec3 line = target - from;
    const Vec3 toPoint = point - from;
    const Vec3 u = line.Normalized();
    const float dist = toPoint.Magnitude();
    const float angle = host::AngleDegrees(line, toPoint);
    // Beyond 90 degrees the cosine is negative, so the foot falls behind `from`.
    return from + u * (dist * host::Cos(angle * 0.017453292f));
}

std::string Utilities::RandomString(int size, bool lowerCase) {
    // Drawn from the game's seeded source rather than a clock-seeded generator per call, so that
    // names made in the same instant differ and a seed gives the same league.
    std::string out;
    // A negative size would turn into a huge unsigned number here; it yields an empty string
    // instead.
    out.reserve(size > 0 ? static_cast<std::size_t>(size) : 0);
    for (int i = 0; i < size; ++i) {
        const int code = host::GameRandom().Range(65, 91);
        out.push_back(static_cast<char>(lowerCase ? std::tolower(code) : code));
    }
    return out;
}

float Utilities::SpeedByDifficulty(Enums::Difficulty difficulty, float normalSpeed, float sprintSpeed) {
    switch (difficulty) {
        case Enums::Difficulty::easy:
            return normalSpeed;
        case Enums::Difficulty::normal:
            return host::GameRandom().Value() <= 0.5f ? normalSpeed : sprintSpeed;
        case Enums::Difficulty::hard:
            break;
    }
    return sprintSpeed;
}

}  // namespace Others
