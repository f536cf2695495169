#pragma once
// The match on the screens and in the speakers: at the end of every frame it reads what the
// match told in that frame (match/MatchEvents.h) and does what the interface and the sound make
// of it: the loading panel and its start prompt, the game-on bar with its clock and score, the
// pause menu with the statistics and the team-management screen, the end of a period, the
// shoot-out's score, the full-time screen; the crowd while the ball is in play, the kicks and
// the goals. It is the one place that calls the interface and the sound for the match.

#include <string>

#include "host/Component.h"
#include "match/MatchEvents.h"

namespace Entities {
class Stadium;
}

class TeamManagementScreen;

class MatchPresentation : public host::Component {
public:
    void FrameEnd() override;

    // The pause menu's team-management screen, which a pause fills; may be null.
    TeamManagementScreen* teamManagement = nullptr;

private:
    void Tell(Entities::Stadium& stadium, const Entities::MatchEvent& event);
    void Leave(Entities::Stadium& stadium, Entities::MatchPhase phase, Others::Enums::MatchStatus status);
    void Enter(Entities::Stadium& stadium, Entities::MatchPhase phase, Others::Enums::MatchStatus status);
    // Every frame of a match: the clock of the game-on bar, the debug texts emptied.
    void ShowClock(const Entities::Stadium& stadium);
    // The pause menu at the end of a period, with the resume caption for what comes next.
    void ShowEndOfPeriod(Entities::Stadium& stadium);
    // The pause menu, filled with this match's figures and both teams, under `title`.
    void ShowPauseMenu(Entities::Stadium& stadium, const std::string& title, const std::string& clock);
    void ShowShootOutScore(const Entities::Stadium& stadium);
    // The small score box of a stoppage, with this moment's score and clock, or hidden.
    void ShowStoppageBox(const Entities::Stadium& stadium, bool shown);

    // The shoot-out's instructions for the person's kick or save, shown while it waits.
    void ShowPenaltyHelp(const Entities::Stadium& stadium);

    // The crowd of the match: heard from the first kick-off until the match is gone, its level
    // following the play.
    void KeepTheCrowd(const Entities::Stadium& stadium);
    // How far into the match's play the ball is near a goal, 0 (the middle third) to 1.
    static float NearGoal(const Entities::Stadium& stadium);

    const Entities::Stadium* crowdFor_ = nullptr;  // the match whose kick-off started the crowd
    // Each layer's own volume, the loudest it gets (the murmur, its bed, the chants).
    float crowdVolume_ = -1.0f;
    float bedVolume_ = -1.0f;
    float chantVolume_ = -1.0f;
    // How stirred the crowd is by a chance or a goal, 0 to 1, settling by itself.
    float excitement_ = 0.0f;
    double crowdClock_ = 0.0;  // seconds the crowd has been heard, for its slow drifts
    host::Node* stoppageBox_ = nullptr;
    host::Node* penaltyHelp_ = nullptr;
    bool lookedForPenaltyHelp_ = false;
    bool lookedForStoppageBox_ = false;
};
