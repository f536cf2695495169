// libFuzzer target: the reader of scripts and replays on arbitrary bytes. It must accept the text
// or refuse it with the line and the reason, within its limits of size and line length, and its
// messages must carry no control character to the terminal.
// Seeds: fuzz/corpus/script (hand-written scripts and the lines of a replay).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "play/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto script = Touchline::ParseScript(in, error);
    if (!script) {
        for (const char c : error) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();  // reached the terminal
        }
    }
    return 0;
}
