'use strict';
// Keeps the game playable offline. Each file is cached under its path and content hash
// (web/make_site.py writes the lists below), so a new version fetches only what changed
// and drops what is gone. The first visit keeps the program, the page, the fonts, the
// interface pictures, the sounds and the first episode; later episodes' pictures are kept
// when they are first shown, and all of them once the page asks (an installed game).
const FILES = /*FILES*/{};
const LATER = /*LATER*/{};
const VERSION = /*VERSION*/'';
const CACHE = 'mindgrid-files';

const scopeUrl = (path) => new URL(path, self.registration.scope).href;
const keyOf = (path, hash) => `${scopeUrl(path)}?v=${hash}`;
const known = new Map();
for (const [path, hash] of Object.entries({ ...FILES, ...LATER })) known.set(scopeUrl(path), keyOf(path, hash));
known.set(self.registration.scope, keyOf('index.html', FILES['index.html']));

async function keep(cache, path, hash) {
  const key = keyOf(path, hash);
  if (await cache.match(key)) return;
  const response = await fetch(scopeUrl(path), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  await cache.put(key, response);
}

async function keepAll(list) {
  const cache = await caches.open(CACHE);
  const entries = Object.entries(list);
  let next = 0;
  // A few at a time, so a phone's connection is not flooded.
  await Promise.all(Array.from({ length: 6 }, async () => {
    while (next < entries.length) {
      const [path, hash] = entries[next++];
      await keep(cache, path, hash);
    }
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepAll(FILES).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = new Set(known.values());
    for (const request of await cache.keys()) if (!wanted.has(request.url)) await cache.delete(request);
    for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'keep-all') event.waitUntil(keepAll(LATER));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const bare = url.origin + url.pathname;
  const key = known.get(bare) || (request.mode === 'navigate' && bare.startsWith(self.registration.scope) ? known.get(self.registration.scope) : null);
  if (!key) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && response.status === 200) await cache.put(key, response.clone());
    return response;
  })());
});
