// The page's service worker: it keeps one build's files so that the game starts without the
// network, from the first visit on.
//
// Each build has its own cache, named after the build. A new build's worker fetches its files
// while the old one goes on serving, then waits: a page that is open keeps the build it
// started with, so no game ever changes version under the player. The new build takes over at
// the next start: by itself once the app was closed, or, for a page reloaded in place, when the
// page asks before it loads the game (see index.html). It then drops the older caches. The
// game's store lives in IndexedDB, which no worker touches.
"use strict";

const BUILD = "@BUILD@";
const CACHE = "fourfall-" + BUILD;
const FILES = [
  "index.html",
  "fourfall.js",
  "fourfall.wasm",
  "fourfall.data",
  "manifest.webmanifest",
  "icons/icon-192.png",
  "icons/icon-512.png",
  "icons/icon-maskable-192.png",
  "icons/icon-maskable-512.png",
];

self.addEventListener("install", (event) => {
  // On a first visit the page has put the two large files it fetched into this build's cache
  // already (see index.html): only the others are fetched, so the visit moves the game once.
  // Those are revalidated against the server, so that a file the browser holds from before is
  // not kept in place of this build's.
  event.waitUntil(
    caches.open(CACHE).then(async (cache) => {
      const kept = await Promise.all(FILES.map((file) => cache.match(file)));
      const missing = FILES.filter((file, i) => !kept[i]);
      return cache.addAll(missing.map((file) => new Request(file, { cache: "no-cache" })));
    }),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("fourfall-") && name !== CACHE).map((name) => caches.delete(name)))),
  );
});

// Sent by a page that is starting and finds this worker waiting.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const file = url.pathname.slice(scope.pathname.length) || "index.html";
  if (!FILES.includes(file)) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(file))
      .then((kept) => kept || fetch(request)),
  );
});
