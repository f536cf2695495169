// The service worker: it keeps every file of the game, so that a game added to the home screen
// starts and plays with no network after the first visit. The build writes the version (which
// changes with any file) and the list of files in, so that a new build is a new worker whose
// cache replaces the old one.
const CACHE = "touchline-@VERSION@";
const FILES = ["./", "build.json", @FILES@];

// What the page already put into this cache (the module, the data and build.json, as it loaded
// them) is not downloaded again. The rest is asked of the server with the browser's own copy
// revalidated: what the browser already has of this build (the page itself) comes back as "not
// modified", not as a second download.
self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => Promise.all(FILES.map(async (file) => {
        if (await cache.match(file)) return;
        const response = await fetch(new Request(file, {cache: "no-cache"}));
        if (!response.ok) throw new Error(`${file}: ${response.status}`);
        await cache.put(file, response);
      })))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith("touchline-") && key !== CACHE)
                                      .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

// The game's own files from the cache (the address's query, such as ?seed=, does not matter),
// anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
});
