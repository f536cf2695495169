#pragma once
// The referee: the room of the match that owns the Laws and nothing else. Once a frame, before the
// match controller's states, it reads the frame's events (tackles with their geometry, kicks with
// every player's place, touches, catches, restarts), judges them (match/RefereeJudgements.h) and
// publishes its calls as events: fouls, offsides, advantage, cards and players sent off. A free
// kick or a penalty it awards is called like any restart, by setting the status that asks for it
// (match/Restarts.h), and staged from the award it keeps.
//
// With the rules off it reads nothing and calls nothing: the match plays as it did before it
// had a referee.

#include <array>
#include <cstdint>
#include <vector>

#include "common/RefereeParameters.h"
#include "host/Math.h"
#include "match/MatchEvents.h"
#include "match/RefereeJudgements.h"

namespace Entities {

class Stadium;
class Team;
class Player;

class Referee {
public:
    bool RulesOn() const { return rulesOn_; }
    void SetRulesOn(bool on) { rulesOn_ = on; }

    // Reads the frame's events and makes the calls they earn.
    void Watch(Stadium& stadium, float frameSeconds);
    // A new match: no cards, no counts, nothing pending.
    void Reset();

    // The free kick or penalty the next stoppage stages: for whom, where, and whether the kick is
    // indirect (offside).
    struct Award {
        RestartKind kind = RestartKind::freeKick;
        Team* team = nullptr;
        host::Vec3 spot;
        bool indirect = false;
    };
    const Award& PendingAward() const { return award_; }

    // What each side was called for.
    struct Tally {
        int fouls = 0;
        int yellowCards = 0;
        int redCards = 0;
        int offsides = 0;
        int freeKicks = 0;  // awarded to the side
        int penalties = 0;  // awarded to the side
    };
    const Tally& TallyOf(const Team& team) const;
    // A player's cards so far, and whether he has left the pitch.
    int YellowCards(const Player& player) const;
    bool IsSentOff(const Player& player) const;
    // Players of a team not sent off.
    int OnThePitch(const Team& team) const;
    // The side that has too few players left to go on: it loses the match; null while both can.
    const Team* Abandoned() const { return abandoned_; }

    // Every player in an offside position at the last pass, waiting to see whether he plays the
    // ball (for the assistant's flag and the tests).
    const std::vector<const Player*>& OffsidePositions() const { return suspects_; }
    // Advantage being played: for whom, and for how long so far.
    const Team* AdvantageTo() const { return advantage_.active ? advantage_.team : nullptr; }

    // Folded into the match's digest.
    std::uint64_t Digest() const;

    // The least a side may play on with.
    static constexpr int kFewestPlayers = 7;

private:
    struct Booking {
        const Player* player = nullptr;
        int yellows = 0;
        bool sentOff = false;
    };
    struct PendingCard {
        const Player* player = nullptr;
        Rules::Card card = Rules::Card::none;
    };
    struct AdvantagePlay {
        bool active = false;
        const Team* team = nullptr;  // the fouled side
        Award award;
        float seconds = 0.0f;
        PendingCard card;
    };

    void OnKick(Stadium& stadium, const MatchEvent& e, const Event::Kick& kick);
    void OnPlayed(Stadium& stadium, const Player& player, host::Vec3 where);
    void OnTackle(Stadium& stadium, const Event::Tackle& tackle);
    void OnContact(Stadium& stadium, const Event::BodyContact& contact);
    // A foul called: counted, told, and punished by a free kick or a penalty (or advantage).
    void Punish(Stadium& stadium, const Player& offender, const Player& victim, host::Vec3 where,
                const Rules::FoulCall& call);
    void ReviewAdvantage(Stadium& stadium, float frameSeconds);
    void Call(Stadium& stadium, const Award& award, Others::Enums::MatchStatus status, WhistleFor why);
    void ShowCard(Stadium& stadium, const PendingCard& card);
    Booking& BookingOf(const Player& player);
    Tally& TallyOf(const Team& team);

    bool rulesOn_ = false;
    Award award_;
    struct TeamTally {
        const Team* team = nullptr;
        Tally tally;
    };
    std::array<TeamTally, 2> tallies_{};  // in the order the teams were first called for
    std::vector<Booking> bookings_;
    std::vector<const Player*> suspects_;
    const Team* suspectsTeam_ = nullptr;
    bool restartKickDue_ = false;  // the next kick takes a restart
    RestartKind restartDue_ = RestartKind::kickOff;
    AdvantagePlay advantage_;
    PendingCard cardDue_;  // an advantage's card, for the next stoppage
    const Team* abandoned_ = nullptr;
};

// Whether a point lies inside the penalty area in front of a goal at `goal` facing `forward`.
bool InsidePenaltyArea(host::Vec3 point, host::Vec3 goal, host::Vec3 forward);

}  // namespace Entities
