// The page's service worker: keeps every file of this copy of the site (but the icons of an
// installed app) in a cache made when it installs, so that the game plays offline once loaded,
// and answers from that cache first.
//
// One site may hold several copies of the game under their own paths (a stable and a test copy,
// say): each copy's cache is named by the copy's scope and its build's version, and a copy
// deletes only its own older caches. A new build is installed whole or not at all: every file is
// fetched afresh and checked against the list below, and a file that does not match (a server
// half-way through an update) fails the install, which leaves the old build in place. The new
// build takes over once no page of the old one is open, so a page never mixes two builds' files.
//
// The first install comes right after the page has loaded those files: it takes each from the
// browser's HTTP cache where that holds it as the list has it, and asks the server only for the
// others, so that a first visit fetches each file once.
const version = '@CACHE_VERSION@';
// Each file of the build with its digest, as a fetch checks it ("sha256-" and the digest).
const files = [
    @FILES@
];
const scope = self.registration.scope;
const ownCaches = `plinkets ${scope} `; // this copy's caches: this, then the version
const cacheName = ownCaches + version;

// A file of the build as the list has it: from the HTTP cache if it holds this file (an older
// build's fails the check), else from the server.
async function fetchChecked(name, integrity) {
    const fetchOk = async (cache) => {
        const answer = await fetch(new Request(name, { cache, integrity }));
        if (!answer.ok) throw new TypeError(`${name}: ${answer.status}`);
        return answer;
    };
    try {
        return await fetchOk('force-cache');
    } catch {
        return fetchOk('no-cache');
    }
}

self.addEventListener('install', (event) => {
    // Every file is fetched and checked before any is kept; names with the same contents (the
    // page's address and index.html) are fetched once, and each keeps its own copy.
    const first = new Map(); // integrity -> the first name that has it
    for (const [name, integrity] of files) if (!first.has(integrity)) first.set(integrity, name);
    event.waitUntil(Promise.all([...first].map(([integrity, name]) => fetchChecked(name, integrity)))
        .then(async (answers) => {
            const byIntegrity = new Map([...first.keys()].map((integrity, at) => [integrity, answers[at]]));
            const cache = await caches.open(cacheName);
            await Promise.all(files.map(([name, integrity]) => cache.put(name, byIntegrity.get(integrity).clone())));
        })
        .catch((error) => caches.delete(cacheName).then(() => { throw error; })));
});

// Caches named before they carried their copy's scope: "plinkets-" and a version, one for every
// copy of that build on the site. This copy's files go from there, and the cache once it is empty.
async function leaveUnscopedCache(name) {
    const cache = await caches.open(name);
    await Promise.all(files.map(([file]) => cache.delete(new URL(file, scope).href)));
    if (!(await cache.keys()).length) await caches.delete(name);
}

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.map((name) => {
            if (name.startsWith(ownCaches) && name !== cacheName) return caches.delete(name);
            return name.startsWith('plinkets-') ? leaveUnscopedCache(name) : null;
        })))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((answer) => answer ?? fetch(event.request)));
});
