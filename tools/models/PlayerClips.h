#pragma once
// Every clip of the footballer, in the order the model file lists them.

#include <vector>

#include "PlayerClip.h"

namespace Models::PlayerClips {

std::vector<PlayerClip::Clip> All();

// By family, each in its own file.
std::vector<PlayerClip::Clip> Locomotion();   // Walk, Jog, Sprint
std::vector<PlayerClip::Clip> Standing();     // Idle, Celebrate, Dismay
std::vector<PlayerClip::Clip> Goalkeeping();  // KeeperAlert, steps, dives, KeeperHold
std::vector<PlayerClip::Clip> Falls();        // Stumble, Roll, StandTackle, SlidingTackle
std::vector<PlayerClip::Clip> Kicks();        // Kick, Pass, LoftedPass, Shot, ThrowIn

}  // namespace Models::PlayerClips
