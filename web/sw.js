// The service worker of the page (web/stage.py fills in the build and its files): it
// keeps every file of one build in a cache of that build's name, so a second visit plays
// without the network. The page itself is asked for on the network first (a new build is
// seen at once) and taken from the cache when there is no network; the versioned files
// never change, so they come from the cache whenever it has them. A new build's worker
// caches its own files, takes over, and deletes every other build's cache.
'use strict';
const CACHE = 'flingkeep-{{VERSION}}';
const FILES = {{FILES}};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('flingkeep-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

async function pageFirstFromNetwork(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put('flingkeep.html', response.clone());
    return response;
  } catch (error) {
    const cached = await cache.match('flingkeep.html');
    if (cached) return cached;
    throw error;
  }
}

async function fromCacheFirst(request) {
  const cached = await caches.match(request, { ignoreSearch: true });
  return cached ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? pageFirstFromNetwork(request) : fromCacheFirst(request));
});
