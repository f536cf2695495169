/*
 * Looks up the current scene's setup and forwards three of its values as free functions, going
 * through Checked on each call and keeping no copy between calls.
 */
#include "match/MatchSetup.h"

#include "host/Scene.h"
#include "statemachine/Errors.h"

namespace Managers {
MatchSetup* MatchSetup::Current() { return host::Scene::CurrentSingle<MatchSetup>(); }

namespace Configuration {

const MatchParameters& Tuning() { return Checked(MatchSetup::Current()).Tuning(); }
float AiTickInterval(Others::Enums::Difficulty difficulty) {
    return Checked(MatchSetup::Current()).AiTickInterval(difficulty);
}
host::Template* PlayerTemplate() { return Checked(MatchSetup::Current()).PlayerTemplate(); }

}  // namespace Configuration

}  // namespace Managers
