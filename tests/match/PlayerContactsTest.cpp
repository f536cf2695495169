// Opponents' bodies meeting: each meeting told once, as it begins.

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "match/PlayerContacts.h"

namespace {

using Entities::PlayerContacts;
using host::Vec3;

constexpr float kReach = 0.7f;

TEST(PlayerContacts, EachMeetingIsToldOnceAsItBegins) {
    const std::array<int, 3> players{};  // their addresses tell them apart
    struct Step {
        const char* name;
        float apart;  // between the home player and the away one, along x
        bool meets;
    };
    // clang-format off
    const Step steps[] = {
        {"far apart",                                   5.0f,  false},
        {"closing in",                                  0.9f,  false},
        {"touching: they meet",                         0.6f,  true},
        {"still touching",                              0.3f,  false},
        {"a step back, not yet parted",                 0.9f,  false},
        {"in again within the same meeting",            0.5f,  false},
        {"parted",                                      1.2f,  false},
        {"touching again: a new meeting",               0.65f, true},
    };
    // clang-format on
    PlayerContacts contacts;
    for (const Step& s : steps) {
        const std::vector<PlayerContacts::Body> home{{&players[0], {0, 0, 10}}, {&players[1], {30, 0, -10}}};
        const std::vector<PlayerContacts::Body> away{{&players[2], {s.apart, 0, 10}}};
        const auto& met = contacts.Meet(home, away, kReach);
        if (s.meets) {
            EXPECT_EQ(met, (std::vector<std::pair<int, int>>{{0, 0}})) << s.name;
        } else {
            EXPECT_TRUE(met.empty()) << s.name;
        }
    }
}

TEST(PlayerContacts, BodiesTouchAlongTheGroundAndAStoppageEndsEveryMeeting) {
    const std::array<int, 4> players{};
    // One pair apart only in height (a header's jump), one farther than the reach along the ground.
    const std::vector<PlayerContacts::Body> home{{&players[0], {0, 0, 0}}, {&players[1], {20, 0, 0}}};
    const std::vector<PlayerContacts::Body> away{{&players[2], {0.2f, 1.5f, 0.2f}}, {&players[3], {20, 0, 0.75f}}};
    PlayerContacts contacts;
    EXPECT_EQ(contacts.Meet(home, away, kReach), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_TRUE(contacts.Meet(home, away, kReach).empty());
    contacts.Clear();
    EXPECT_EQ(contacts.Meet(home, away, kReach), (std::vector<std::pair<int, int>>{{0, 0}}));
}

}  // namespace
