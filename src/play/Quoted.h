#pragma once
// A value from outside (an argument, a script word, a stored text) as a message echoes it: in
// quotes, and no longer than a short prefix, so that a huge token makes a short line, with its
// control characters escaped, so that none reaches the terminal.

#include <string>
#include <string_view>

namespace Touchline {

inline constexpr std::size_t kEchoedPrefix = 40;

// "text", or "first 40 characters..." (N characters) for a longer one.
std::string Quoted(std::string_view text);

}  // namespace Touchline
