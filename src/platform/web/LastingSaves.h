#pragma once
// Saves/ in the browser's lasting storage. The page's files live in memory; Saves/ is mounted on
// IndexedDB (Emscripten's IDBFS) and read back from it before the game starts (apps/web/page/pre.js).
// Every file the game replaces there is copied out to IndexedDB at once, so that the settings,
// the counters and the achievements survive a reload, a closed tab or a restarted phone.

namespace platform::web {

// From now on every replaced file under Saves/ is written through to IndexedDB. Writes that come
// while one is under way are gathered into the next.
void WriteSavesThrough();
// Copies in flight or waiting; the tests wait for none.
int SavesPending();

}  // namespace platform::web
