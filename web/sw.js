// Keeps a copy of the game's files so that a game once loaded plays offline. The build stamps its version into
// CACHE and the files' names (the big ones carry their content's hash), so a new build is a new copy. The page
// has already put the big files it fetched into the copy: only what is missing is fetched here, past the
// browser's HTTP cache (a host's max-age must not hand an old index.html to a new version).
const CACHE = 'brevalo-@VERSION@';
const FILES = ['./', 'index.html', '@PAGE@', '@LOADER@', '@JS@', '@WASM@', '@DATA@', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'icon-maskable-192.png', 'icon-maskable-512.png'];

async function fill() {
  const cache = await caches.open(CACHE);
  await Promise.all(FILES.map(async (f) => {
    const url = new URL(f, self.registration.scope).href;
    if (await cache.match(url)) return;
    const response = await fetch(url, { cache: 'reload' });
    if (!response.ok) throw new Error(f + ': ' + response.status);
    await cache.put(url, response);
  }));
}

self.addEventListener('install', (e) => {
  e.waitUntil(fill().then(() => self.skipWaiting()));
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
