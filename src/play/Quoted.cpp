/*
 * Wraps a text in quotes for messages: 40 bytes stay whole, 41 are cut.
 */
#include "play/Quoted.h"

namespace Touchline {

std::string Quoted(std::string_view text) {
    if (text.size() <= kEchoedPrefix) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kEchoedPrefix)) + "...\" (" + std::to_string(text.size()) + " characters)";
}

}  // namespace Touchline
