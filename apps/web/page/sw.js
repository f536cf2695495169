// The service worker: it keeps every file of the game, so that a game added to the home screen
// starts and plays with no network after the first visit. The build writes the version (which
// changes with any file) and the list of files in, so that a new build is a new worker whose
// cache replaces the old one.
const CACHE = "touchline-@VERSION@";
const FILES = ["./", "build.json", @FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: "reload"}))))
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
