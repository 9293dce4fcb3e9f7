// Keeps the whole app on the device once it has loaded, so it starts with no network.
// Files carry a digest of their content in their names, so a file kept under a name is
// never stale: installing a version takes every file some earlier copy already holds (the
// page puts what it fetched into this version's copy before it registers this worker)
// and fetches only the rest, through the browser's ordinary cache. The cache name carries
// a digest of the whole file list, written in at build time.
const VERSION = "@CARGAS_CACHE_VERSION@";
const CACHE = `cargas-${VERSION}`;
const FILES = [
@CARGAS_CACHED_FILES@
];
// The page itself has no digest in its name: a new version asks the server whether it
// changed rather than trusting a copy the browser may hold.
const PAGE = "./";

async function fill() {
  const cache = await caches.open(CACHE);
  const others = (await caches.keys()).filter((n) => n.startsWith("cargas-") && n !== CACHE);
  await Promise.all(FILES.map(async (file) => {
    if (await cache.match(file)) return;
    if (file !== PAGE) {
      for (const name of others) {
        const kept = await (await caches.open(name)).match(file);
        if (kept) return cache.put(file, kept);
      }
    }
    const response = await fetch(file, file === PAGE ? { cache: "no-cache" } : {});
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    // A page of another version would ask for files this copy does not hold; the
    // browser tries the install again at a later visit.
    if (file === PAGE && !(await response.clone().text()).includes(`"version":"${VERSION}"`)) {
      throw new Error("the page is of another version");
    }
    return cache.put(file, response);
  }));
}

self.addEventListener("install", (event) => {
  // The first version takes over at once; a later one waits until the page accepts it.
  event.waitUntil(fill().then(async () => {
    if (!self.registration.active) await self.skipWaiting();
  }));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("cargas-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Kept files first; the page from the copy too, so the app starts at once, offline or
// not; anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const page = request.mode === "navigate";
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(page ? PAGE : request, { ignoreSearch: true }).then((hit) =>
        hit || fetch(request).catch(() => (page ? cache.match(PAGE) : Response.error())))));
});
