#pragma once
// The achievements list: every achievement the game has, with how far the person has come towards
// it and the day it was won, as the achievements service keeps them. It opens when something asks
// the service to show its list (the main menu's Achievements) and closes on its Back button.

#include <array>
#include <string>

#include "host/Component.h"

namespace host {
class Node;
namespace services {
class AchievementsService;
}
}  // namespace host

class Achievements;
class TouchDetection;

class AchievementsPage : public host::Component {
public:
    static constexpr std::size_t kRows = 15;

    // The service and the counters outlive the component.
    AchievementsPage(host::services::AchievementsService& service, const Achievements& counters)
        : service_(service), counters_(counters) {}

    void Tick() override;

    // The rows' texts as they stand now, one row an achievement in the game's order.
    struct Row {
        std::string title;     // "Score 5 goals"
        std::string progress;  // "3 / 5"
        std::string won;       // "Won 2 January 2027", "Won" (a day not known) or empty
        bool isWon = false;
    };
    std::array<Row, kRows> Rows() const;

    host::Node* page = nullptr;      // shown and hidden; its rows are "Card/Row1" ... "Card/Row15"
    TouchDetection* back = nullptr;  // closes the page

private:
    void Fill();

    host::services::AchievementsService& service_;
    const Achievements& counters_;
    int requestsSeen_ = 0;
};
