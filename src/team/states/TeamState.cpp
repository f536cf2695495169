/*
 * Reads the pass button from the stadium's command slot 0.
 */
#include "team/states/TeamState.h"

namespace States::Team {

bool PassButtonDown() { return Checked(Entities::Stadium::Instance()).Command(0).passDown; }

}  // namespace States::Team
