#pragma once
// The score of a penalty shoot-out: five kicks a side taken alternately, then one each until a
// round separates the sides; it is over as soon as one side cannot be caught.

#include <string>
#include <vector>

#include "common/Enums.h"

namespace Entities {

enum class PenaltyOutcome { scored, saved, missed };

struct PenaltyKick {
    Others::Enums::Side side = Others::Enums::Side::none;
    std::string taker;  // "First Surname"
    PenaltyOutcome outcome = PenaltyOutcome::missed;
};

class ShootOutTally {
public:
    static constexpr int kRounds = 5;

    // A new shoot-out in which `first` kicks first.
    void Start(Others::Enums::Side first);
    bool Started() const { return first_ != Others::Enums::Side::none; }
    void Record(const PenaltyKick& kick);

    Others::Enums::Side First() const { return first_; }
    // The side whose turn it is.
    Others::Enums::Side NextSide() const;
    int Taken(Others::Enums::Side side) const;
    int Scored(Others::Enums::Side side) const;
    bool Decided() const;
    // The side that won, once decided; none before.
    Others::Enums::Side Winner() const;
    const std::vector<PenaltyKick>& Kicks() const { return kicks_; }

private:
    Others::Enums::Side Second() const;

    Others::Enums::Side first_ = Others::Enums::Side::none;
    std::vector<PenaltyKick> kicks_;
};

const char* OutcomeName(PenaltyOutcome outcome);

}  // namespace Entities
