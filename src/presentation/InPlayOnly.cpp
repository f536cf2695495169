/*
 * Each tick sets every direct child active or inactive from the match phase; a null or destroyed
 * stadium, or one without a current state, counts as not in play.
 */
#include "presentation/InPlayOnly.h"

#include "host/Node.h"
#include "match/Stadium.h"

namespace {

bool MatchInPlay() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium || stadium->GetNode().IsDestroyed() || !stadium->CurrentStatePointer()) return false;
    return stadium->Phase() != Entities::MatchPhase::loading && stadium->Phase() != Entities::MatchPhase::fullTime;
}

}  // namespace

void InPlayOnly::Tick() {
    const bool shown = MatchInPlay();
    host::Node& node = GetNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) node.Child(i)->SetActive(shown);
}
