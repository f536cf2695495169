#pragma once
// Timed inputs from a file, for the headless program and tests:
// {"events": [{"at": 1.0, "tapKey": "Space", "for": 0.1}, {"at": 2.0, "pressButton": "Submit"},
//             {"at": 2.5, "releaseButton": "Submit"}, {"at": 3.0, "axis": "Horizontal", "value": -1},
//             {"at": 4.0, "pressKey": "X"}, {"at": 4.2, "releaseKey": "X"}, {"at": 5.0, "pointer": "down"}]}
// Times are unscaled seconds since the scene began.

#include "content/DataFile.h"
#include "host/input/InputScript.h"

namespace Content {

host::input::InputScript ReadInputScript(const DataValue& root);
host::input::InputScript LoadInputScript(const std::string& fileName);

}  // namespace Content
