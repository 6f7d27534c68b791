// Keeps a copy of the game's files so that a game once loaded plays offline. The build stamps its version into
// CACHE, so a new build replaces the old copy.
const CACHE = 'brevalo-@VERSION@';
const FILES = ['./', 'index.html', 'brevalo.js', 'brevalo.wasm', 'brevalo.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('brevalo-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The stored copy first (the page's query string is its settings, not another file), the network otherwise.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.open(CACHE).then((c) =>
    c.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request))));
});
