/*
 * Puts outside text in quotes for a message, cut before it is escaped, so the limit counts raw
 * characters.
 */
#include "play/Quoted.h"

#include "host/text/Printable.h"

namespace Touchline {

std::string Quoted(std::string_view text) {
    using host::text::Printable;
    if (text.size() <= kEchoedPrefix) return "\"" + Printable(text) + "\"";
    return "\"" + Printable(text.substr(0, kEchoedPrefix)) + "...\" (" + std::to_string(text.size()) + " characters)";
}

}  // namespace Touchline
