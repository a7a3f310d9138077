// The page's service worker: keeps every file of the site in one cache made when it installs,
// so that the game plays offline once loaded, and answers from that cache first. A new build
// has a new version, whose install replaces the old cache whole.
const cacheName = 'plinkets-@CACHE_VERSION@';
const files = [
    @FILES@
];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith('plinkets-') &&
            name !== cacheName).map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((answer) => answer ?? fetch(event.request)));
});
