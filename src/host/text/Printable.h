#pragma once
// Text from outside (a file's keys and values, a script's words, a path) made safe to print on a
// terminal: control characters are written as escapes, so that none can move the cursor, change
// colours or cut a message short, and the rest is kept as it is.

#include <string>
#include <string_view>

namespace host::text {

// "\n", "\t", "\r", "\0", "\e" and "\xNN" for the other control characters (DEL included).
std::string Printable(std::string_view text);

}  // namespace host::text
