/*
 * Puts the state of the running game into one line of text. TraceLine first asks CurrentMatch for
 * a match; without one, the line just names the current state of the game manager. In a match it
 * appends the clock, the ball, a section for each user-controlled team and the player in
 * possession. The game passed in supplies only the time: the stadium, ball and manager come from
 * their global instances, and nothing is kept between calls.
 */
#include "Trace.h"

#include <fmt/format.h>

#include "content/GameScene.h"
#include "game/GameManager.h"
#include "host/Scene.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "play/MatchObserver.h"
#include "player/Player.h"
#include "player/SteeringBehavioursController.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/KickBall.h"
#include "player/states/SavePenalty.h"
#include "player/states/TakePenalty.h"
#include "statemachine/State.h"
#include "team/Team.h"

namespace Touchline {

const Entities::Stadium* CurrentMatch() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    // A stadium can still be registered while its node is destroyed or a team is absent. Callers
    // rely on this check: TraceLine uses both teams without testing them again.
    if (!stadium || stadium->GetNode().IsDestroyed() || !stadium->HomeTeam() || !stadium->AwayTeam()) return nullptr;
    return stadium;
}

// Padded to eight characters so that lines align: 3.14159 becomes four spaces and 3.14.
std::string Seconds(double time) { return fmt::format("{:8.2f}", time); }

namespace {

// Leaves out the height, y; it serves velocities as well as positions.
std::string Where(host::Vec3 p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.z); }

std::string Who(const Entities::Player& p) { return fmt::format("{} {}", p.kitNumber, p.surname); }

// The player a user steers: the one of his team that answers the stick and buttons.
const Entities::Player* SteeredPlayer(const Entities::Team& team) {
    for (const Entities::Player* p : team.Players()) {
        // The first player found in one of these five states is taken. With none, the result is
        // null and TraceLine reports nobody to steer.
        if (p->IsCurrentState<States::Player::ChaseBall>() || p->IsCurrentState<States::Player::ControlBall>() ||
            p->IsCurrentState<States::Player::KickBall>() || p->IsCurrentState<States::Player::TakePenalty>() ||
            p->IsCurrentState<States::Player::SavePenalty>()) {
            return p;
        }
    }
    return nullptr;
}

}  // namespace

std::string TraceLine(Content::Game& game) {
    const Entities::Stadium* stadium = CurrentMatch();
    if (!stadium) {
        const auto* manager = Managers::GameManager::Instance();
        const State* state = manager ? manager->CurrentStatePointer() : nullptr;
        return fmt::format("{}  trace menu {}", Seconds(game.Scene().GetTime().unscaledTime),
                           state ? state->FullTypeName() : "none");
    }
    const Entities::Ball* ball = Entities::Ball::Instance();
    std::string line =
        fmt::format("{}  trace {} {}", Seconds(game.Scene().GetTime().unscaledTime),
                    Clock(stadium->Minutes(), stadium->Seconds()), Others::Enums::ToString(stadium->MatchStatus()));
    if (ball) line += " ball " + Where(ball->Position());
    for (const Entities::Team* team : {stadium->HomeTeam(), stadium->AwayTeam()}) {
        if (!team->IsUserControlled()) continue;
        const char* side = team == stadium->HomeTeam() ? "home" : "away";
        const Entities::Player* you = SteeredPlayer(*team);
        if (!you) {
            line += fmt::format(" | you ({}): nobody to steer", side);
            continue;
        }
        // In the penalties the goal is the stadium's shoot-out goal, whichever team the user has;
        // otherwise it is the opponents' goal.
        const Entities::Goal* goal = stadium->TimeInPlay() == Others::Enums::TimeInPlay::penaltiesTime
                                         ? stadium->ShootOutGoal()
                                         : Checked(team->Opponents()).Goal();
        const host::Vec3 velocity = const_cast<Entities::Player*>(you)->SteeringBehavioursController().Velocity();
        // substr(14) cuts the first 14 characters of the state's name and throws std::out_of_range
        // on a shorter one, so the names of player states must be at least that long.
        line +=
            fmt::format(" | you ({}): {} {} velocity {} {}", side, Who(*you), Where(you->Position()), Where(velocity),
                        you->CurrentStatePointer() ? you->CurrentStatePointer()->FullTypeName().substr(14) : "");
        if (goal) {
            // The stick direction is (-Vertical, 0, Horizontal) in the world.
            const host::Vec3 d = (goal->Position() - you->Position()).Flat().Normalized();
            // Solves the stick mapping for the push: Horizontal is d.z and Vertical is -d.x. A
            // goal straight along +x gives d = (1, 0, 0), so Vertical is -1.00 and Horizontal has
            // no share.
            line += fmt::format(", goal: Horizontal {:.2f} Vertical {:.2f} ({:.0f} m)", d.z, -d.x,
                                host::Distance(goal->Position().Flat(), you->Position()));
        }
    }
    const Entities::Player* carrier = stadium->HomeTeam()->ControllingPlayer();
    const char* carrierSide = "home";
    // The comma puts both assignments under the if. The side also becomes "away" when neither team
    // has the ball, but then it is not printed.
    if (!carrier) carrier = stadium->AwayTeam()->ControllingPlayer(), carrierSide = "away";
    line += carrier ? fmt::format(" | ball with {} {}", carrierSide, Who(*carrier)) : std::string(" | ball loose");
    return line;
}

}  // namespace Touchline
