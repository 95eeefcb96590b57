// Keeps the page, its core and the search for use offline. Each build has
// its own cache, named by a hash of its files: a new build installs beside
// the old one and takes over only when the page asks (its "Reload").
"use strict";
const CACHE = "brammelot-@SITE_VERSION@";
const FILES = [@SITE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("brammelot-") && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
  if (event.data === "take over")
    self.skipWaiting();
});

// The page's own files come from the cache, so they always belong to one
// build; anything else goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin)
    return;
  const folder = request.mode === "navigate" && new URL(request.url).pathname.endsWith("/");
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(folder ? "index.html" : request, { ignoreSearch: true }))
    .then((kept) => kept ?? fetch(request)));
});
