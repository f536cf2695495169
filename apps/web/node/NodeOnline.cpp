// The game under node has no connection of its own to a relay: `play --online` is the desktop
// program's (the page plays online through the browser's WebSocket).

#include "OnlinePeer.h"

namespace Touchline {

int PlayOnline(const CLI::App& command, const OnlinePeerOptions&, const std::optional<Script>&) {
    return Fail(command, "this build plays no online matches: the desktop program does", kExitUsage);
}

}  // namespace Touchline
