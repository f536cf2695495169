#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/UserCommand.h"

namespace {

using Others::UserCommand;

UserCommand Every() {
    UserCommand c;
    c.stickX = -1.0f;
    c.stickY = 0.6f;
    c.pass = c.passDown = c.shoot = c.shootDown = c.sprint = c.pause = c.start = c.screenPass = c.screenShoot = true;
    return c;
}

// Every command crosses its ten bytes unchanged, floats to the last bit.
TEST(UserCommand, ComesBackFromItsBytesAsItWas) {
    UserCommand tiny;
    tiny.stickX = std::numeric_limits<float>::denorm_min();
    tiny.stickY = -0.0f;
    UserCommand sprinting;
    sprinting.stickX = 0.3f;
    sprinting.sprint = true;
    sprinting.shootDown = true;
    for (const UserCommand& c : {UserCommand{}, Every(), tiny, sprinting}) {
        const UserCommand::Bytes bytes = c.Encode();
        const auto back = UserCommand::Decode(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c);
        EXPECT_EQ(std::signbit(back->stickY), std::signbit(c.stickY));
    }
}

// The bytes are the same on every platform: the stick's singles least significant byte first, the
// buttons' bits after.
TEST(UserCommand, HasOneByteFormEverywhere) {
    UserCommand c;
    c.stickX = 1.0f;       // 0x3f800000
    c.stickY = -0.5f;      // 0xbf000000
    c.passDown = true;     // bit 1
    c.sprint = true;       // bit 4
    c.screenShoot = true;  // bit 8
    const UserCommand::Bytes expected = {0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0xbf, 0x12, 0x01};
    EXPECT_EQ(c.Encode(), expected);
}

// What is not a command from outside is refused, not played.
TEST(UserCommand, RefusesBytesThatAreNoCommand) {
    const UserCommand::Bytes good = Every().Encode();
    const auto with = [&](std::size_t at, std::uint8_t value) {
        UserCommand::Bytes b = good;
        b[at] = value;
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    UserCommand notANumber;
    notANumber.stickX = nan;
    UserCommand tooFar;
    tooFar.stickY = 1.5f;
    const std::vector<std::uint8_t> shorter(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> longer(good.begin(), good.end());
    longer.push_back(0);
    EXPECT_FALSE(UserCommand::Decode(shorter));
    EXPECT_FALSE(UserCommand::Decode(longer));
    EXPECT_FALSE(UserCommand::Decode(notANumber.Encode())) << "a stick that is no number";
    EXPECT_FALSE(UserCommand::Decode(tooFar.Encode())) << "a stick beyond its end";
    EXPECT_FALSE(UserCommand::Decode(with(9, 0x02))) << "a bit that means nothing";
    EXPECT_FALSE(UserCommand::Decode(with(9, 0x80)));
    EXPECT_TRUE(UserCommand::Decode(good));
}

}  // namespace
