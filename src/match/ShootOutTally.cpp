/*
 * Works out each answer from one list of kicks, counting afresh at every call, so the turn, the
 * goals and the winner cannot disagree with the kicks recorded. Start names the first side and
 * empties the list; until then nothing counts as started or decided.
 */
#include "match/ShootOutTally.h"

namespace Entities {

using Others::Enums::Side;

void ShootOutTally::Start(Side first) {
    first_ = first;
    kicks_.clear();
}

void ShootOutTally::Record(const PenaltyKick& kick) { kicks_.push_back(kick); }

Side ShootOutTally::Second() const { return first_ == Side::home ? Side::away : Side::home; }

// Level counts give the turn to the first side: after one kick to none the second is due, after
// one each the first again.
Side ShootOutTally::NextSide() const { return Taken(first_) > Taken(Second()) ? Second() : first_; }

int ShootOutTally::Taken(Side side) const {
    int n = 0;
    for (const PenaltyKick& k : kicks_) n += k.side == side ? 1 : 0;
    return n;
}

int ShootOutTally::Scored(Side side) const {
    int n = 0;
    for (const PenaltyKick& k : kicks_) n += k.side == side && k.outcome == PenaltyOutcome::scored ? 1 : 0;
    return n;
}

bool ShootOutTally::Decided() const {
    if (!Started()) return false;
    const int takenFirst = Taken(first_), takenSecond = Taken(Second());
    const int scoredFirst = Scored(first_), scoredSecond = Scored(Second());
    // After three kicks each at 3-0, the trailing side can reach only 0 + 2, so it is decided.
    // After five each, any gap decides.
    if (takenFirst <= kRounds && takenSecond <= kRounds) {
        // Within the five rounds: over once the kicks a side has left cannot make up the gap.
        return scoredFirst + (kRounds - takenFirst) < scoredSecond ||
               scoredSecond + (kRounds - takenSecond) < scoredFirst;
    }
    // Sudden death: only a completed round can separate the sides.
    return takenFirst == takenSecond && scoredFirst != scoredSecond;
}

Side ShootOutTally::Winner() const {
    if (!Decided()) return Side::none;
    return Scored(Side::home) > Scored(Side::away) ? Side::home : Side::away;
}

const char* OutcomeName(PenaltyOutcome outcome) {
    switch (outcome) {
        case PenaltyOutcome::scored:
            return "scored";
        case PenaltyOutcome::saved:
            return "saved";
        case PenaltyOutcome::missed:
            return "missed";
    }
    return "";
}

}  // namespace Entities
