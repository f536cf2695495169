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
