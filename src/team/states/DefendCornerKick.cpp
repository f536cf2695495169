/*
 * Puts each player on his defensive corner spot and makes that his home too, then orders all of
 * them idle. Defend takes over once play resumes.
 */
#include "team/states/DefendCornerKick.h"

#include "player/states/Idle.h"
#include "team/states/Defend.h"

namespace States::Team {

void DefendCornerKick::Enter() {
    for (Entities::Player* p : Owner().Players()) {
        const Vec3 spot = Checked(p->FormationPositions().defendCornerKick).Position();
        p->SetHomePosition(spot);
        p->SetPosition(spot);
    }
    OrderEveryPlayer<States::Player::Idle>();
}

void DefendCornerKick::CustomExecute() {
    if (InPlay()) Owner().ChangeState<Defend>();
}

}  // namespace States::Team
