#include "match/MatchSetup.h"

#include "statemachine/Errors.h"

namespace Managers {
namespace {

MatchSetup*& CurrentSetup() {
    static MatchSetup* current = nullptr;
    return current;
}

}  // namespace

MatchSetup* MatchSetup::Current() { return CurrentSetup(); }
void MatchSetup::SetCurrent(MatchSetup* setup) { CurrentSetup() = setup; }

namespace Configuration {

const MatchParameters& Tuning() { return Checked(MatchSetup::Current()).Tuning(); }
float AiTickInterval(Others::Enums::Difficulty difficulty) {
    return Checked(MatchSetup::Current()).AiTickInterval(difficulty);
}
host::Template* PlayerTemplate() { return Checked(MatchSetup::Current()).PlayerTemplate(); }

}  // namespace Configuration

}  // namespace Managers
