'use strict';
// Keeps the game playable offline, one build at a time. web/make_site.py writes the build's
// list below: the files a first visit keeps (files) and the word pictures kept later
// (later), each with its SHA-256. A build is cached whole, every file checked against its
// hash, or not at all: a server that answers other bytes (a deploy while this worker
// installs) fails the install, and the build the server then has installs next.
// A new worker waits until no page runs the old one (only the player's yes at home skips
// that), and an old build's cache stays until no open page runs that build.
const LIST = /*LIST*/{};
const BUILD = LIST.build;
const PREFIX = 'mindgrid-build-';
const CACHE = PREFIX + BUILD;
const PAGES = 'mindgrid-pages'; // which build each open page runs: { client id: build }
const OLD_CACHES = ['mindgrid-files']; // the offline copy before builds were kept apart
const HASHED = /\.[0-9a-f]{16}\.[^/]+$/; // a name that changes with the file's bytes

const scope = self.registration.scope;
const urlOf = (path) => new URL(path, scope).href;
const hashes = new Map();
for (const [path, hash] of Object.entries({ ...LIST.files, ...LIST.later })) hashes.set(urlOf(path), hash);
const pageUrl = urlOf('index.html');

async function sha256(buffer) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A copy of the response if its bytes are the listed ones, else null.
async function verified(response, url) {
  if (!response || response.status !== 200) return null;
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== hashes.get(url)) return null;
  return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
}

// The listed file from another build's cache (files that did not change are not fetched
// again), else from the network; null when neither has the listed bytes.
async function find(url) {
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX) || name === CACHE) continue;
    const copy = await verified(await (await caches.open(name)).match(url), url);
    if (copy) return copy;
  }
  // A hashed name never changes its bytes, so the browser's own cache may answer it.
  return verified(await fetch(url, { cache: HASHED.test(url) ? 'default' : 'no-cache' }), url);
}

async function keep(cache, url) {
  if (await cache.match(url)) return true; // checked when it was put
  const copy = await find(url);
  if (copy) await cache.put(url, copy);
  return !!copy;
}

// A few at a time, so a phone's connection is not flooded; the urls that were not kept.
async function keepAll(cache, urls) {
  const missed = [];
  let next = 0;
  await Promise.all(Array.from({ length: 6 }, async () => {
    while (next < urls.length) {
      const url = urls[next++];
      if (!(await keep(cache, url))) missed.push(url);
    }
  }));
  return missed;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      const missed = await keepAll(await caches.open(CACHE), Object.keys(LIST.files).map(urlOf));
      if (missed.length) throw new Error(`the server has other bytes for ${missed.join(', ')}`);
    } catch (e) {
      await caches.delete(CACHE);
      throw new Error(`build ${BUILD} not kept: ${e.message || e}`);
    }
  })());
});

// --- the pages and their builds --------------------------------------------------------
let pagesQueue = Promise.resolve();
// Runs change(pages) with the stored list and stores it again; one change at a time.
function withPages(change) {
  const run = pagesQueue.then(async () => {
    const store = await caches.open(PAGES);
    const hit = await store.match('pages');
    const pages = hit ? await hit.json() : {};
    const result = await change(pages);
    await store.put('pages', new Response(JSON.stringify(pages), { headers: { 'Content-Type': 'application/json' } }));
    return result;
  });
  pagesQueue = run.catch(() => {});
  return run;
}

const notePage = (id, build) => withPages((pages) => { pages[id] = build; });

// Drops the pages that closed and the caches of builds no open page runs. Nothing goes
// while a newer worker installs or waits: its cache is being filled or is ready.
async function tidy() {
  const reg = self.registration;
  if (reg.installing || reg.waiting) return;
  await withPages(async (pages) => {
    const open = new Set((await self.clients.matchAll({ type: 'window', includeUncontrolled: true })).map((c) => c.id));
    for (const id of Object.keys(pages)) if (!open.has(id)) delete pages[id];
    const used = new Set([CACHE, ...Object.values(pages).map((build) => PREFIX + build)]);
    for (const name of await caches.keys())
      if ((name.startsWith(PREFIX) && !used.has(name)) || OLD_CACHES.includes(name)) await caches.delete(name);
  });
}

// Pages that loaded from the network (a first visit) come under this worker only when every
// open page has started and runs this build: no page changes hands while it loads.
async function claimIfSafe() {
  const open = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const pages = await withPages((p) => ({ ...p }));
  if (open.length && open.every((c) => pages[c.id] === BUILD)) await self.clients.claim();
}

self.addEventListener('activate', (event) => {
  event.waitUntil(tidy().then(claimIfSafe));
});

self.addEventListener('message', (event) => {
  const data = event.data || {};
  if (data === 'keep-all' || data.type === 'keep-all') {
    // The word pictures of every episode, for an installed game.
    event.waitUntil((async () => {
      const missed = await keepAll(await caches.open(CACHE), Object.keys(LIST.later).map(urlOf));
      if (missed.length) console.warn(`not kept for offline play: ${missed.join(', ')}`);
    })().catch((e) => console.warn(`not kept for offline play: ${e}`)));
  } else if (data.type === 'loaded' && event.source) {
    // A page whose game started, and the build it runs.
    event.source.postMessage({ type: 'build', build: BUILD });
    event.waitUntil(notePage(event.source.id, String(data.build)).then(tidy).then(claimIfSafe)
      .catch((e) => console.warn(`pages not noted: ${e}`)));
  } else if (data.type === 'take-over') {
    // The player said yes at home: that page reloads into this build.
    self.skipWaiting();
  }
});

// --- answers -----------------------------------------------------------------------------
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const bare = url.origin + url.pathname;
  if (request.mode === 'navigate') {
    if (bare === scope || bare === pageUrl) event.respondWith(page(event));
  } else if (hashes.has(bare)) {
    event.respondWith(listed(event, bare));
  } else if (HASHED.test(url.pathname)) {
    // A file of an older build, for a page that still runs it.
    event.respondWith(caches.match(bare).then((hit) => hit || fetch(request)));
  }
});

async function page(event) {
  const hit = await (await caches.open(CACHE)).match(pageUrl);
  if (!hit) return fetch(event.request);
  if (event.resultingClientId) event.waitUntil(notePage(event.resultingClientId, BUILD).then(tidy).catch(() => {}));
  return hit;
}

async function listed(event, url) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(url);
  if (hit) return hit;
  // A later picture (or a file the browser dropped): kept if it has the listed bytes.
  const response = await fetch(event.request);
  event.waitUntil(verified(response.clone(), url).then((copy) => copy && cache.put(url, copy)).catch(() => {}));
  return response;
}
