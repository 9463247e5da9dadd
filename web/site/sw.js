// Keeps this build's files so that the installed game starts with no
// network. The page and the game come from the cache first (they are this
// build's exact files); everything else, the services' API above all, goes
// to the network and is never kept.
"use strict";
const CACHE = "tidelorn-@VERSION@";
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("tidelorn-") && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const path = new URL(req.url).pathname;
  if (!path.startsWith(scope.pathname)) return;
  const name = path.slice(scope.pathname.length) || "./";
  if (!FILES.includes(name)) return;
  // The page itself: the network when it answers (a newer build), else the
  // kept one; the hashed files never change, so the kept copy is the file.
  if (name === "./" || name === "index.html") {
    event.respondWith(fetch(req).then((r) => (r.ok ? r : caches.match(name))).catch(() => caches.match(name)));
  } else {
    event.respondWith(caches.match(name).then((r) => r || fetch(req)));
  }
});
