#pragma once
// What a watcher would check of the footballers' bodies in a seeded match, measured with the
// bodies posed frame by frame: how still a planted foot stands on the grass at jog and at sprint,
// how near the kicking boot is to the ball at the frame of each kick, and whether a ball a keeper
// holds is drawn in his hands.

#include <cstdint>
#include <string>
#include <vector>

struct FootSkate {
    double meanSpeed = 0.0;  // metres per second over the ground, averaged over frames
    int frames = 0;          // frames in which a foot stayed planted from the frame before
};

struct MotionMeasures {
    FootSkate jog, sprint;
    std::vector<double> kickDistances;  // boot's striking point to the ball's centre, one a kick
    int kicks = 0;                      // kicks of the ball by a foot
    int throwIns = 0;                   // balls thrown
    int kicksUnseen = 0;                // kicks and throws no body was seen to make
    int heldFrames = 0;                 // frames in which a keeper held the ball
    double heldBallGap = 0.0;           // largest distance from the drawn ball to his palms then
    std::string firstError;             // what stopped the match early, if anything

    double WorstKick() const;
};

// Plays the seeded match for at most `maxFrames` frames (0: to its end) with the bodies posed.
MotionMeasures MeasureMotion(std::uint64_t seed, int maxFrames);
std::string Describe(const MotionMeasures& m);
