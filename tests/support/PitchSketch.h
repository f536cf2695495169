#pragma once
// A top-down sketch of the pitch in text, for looking at a situation while writing a test.

#include <string>

namespace Entities {
class Stadium;
}

std::string SketchPitch(const Entities::Stadium& stadium, int columns = 70, int rows = 24);
