// Before the game's main(): Saves/ is kept in the browser's IndexedDB, and what it holds is read
// back in first, so that the game finds the settings and counters of the last visit.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/Saves");
  FS.mount(IDBFS, {}, "/Saves");
  addRunDependency("saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("touchline: what the browser kept of Saves/ could not be read: " + error);
    removeRunDependency("saves");
  });
});

// Reloading or closing the page during a match asks first: the match would be lost.
window.addEventListener("beforeunload", function (event) {
  if (!Module.calledRun || !Module._touchline_match_under_way || !Module._touchline_match_under_way()) return;
  event.preventDefault();
  event.returnValue = "";
});
