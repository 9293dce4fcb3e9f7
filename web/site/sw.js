// Keeps the whole app on the device once it has loaded, so it starts with no network.
// The cache name carries a digest of the files, written in at build time: a new build
// installs beside the old one and removes it once active.
const CACHE = "cargas-@CARGAS_CACHE_VERSION@";
const FILES = [
@CARGAS_CACHED_FILES@];

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache, so a new version never stores an old file.
  const fresh = FILES.map((f) => new Request(f, { cache: "reload" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("cargas-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Cached files first; anything else from the network, falling back to the cached page.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) =>
        hit || fetch(event.request).catch(() => cache.match("./")))));
});
