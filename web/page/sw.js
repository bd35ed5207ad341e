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

const EPISODES = LIST.episodes || []; // the later pictures, one list per episode
const OFFLINE_TEXTS = LIST.offline || {}; // language code -> what an offline answer says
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
  // What the page has fetched is in the browser's own cache: taken from there whatever its
  // age, since the hash says whether it is this build's, so a first visit downloads each
  // file once (the page, fetched at the site's address, may be there under that one too).
  // Other bytes there, or none, and the network is asked.
  for (const candidate of url === pageUrl ? [url, scope] : [url]) {
    const copy = await fetch(candidate, { cache: 'only-if-cached', mode: 'same-origin' })
      .then((r) => verified(r, url), () => null);
    if (copy) return copy;
  }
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
    else if (bare.startsWith(scope)) event.respondWith(network(request));
  } else if (hashes.has(bare)) {
    event.respondWith(listed(event, bare));
  } else if (HASHED.test(url.pathname)) {
    // A file of an older build, for a page that still runs it.
    event.respondWith(caches.match(bare).then((hit) => hit || network(request)));
  } else if (bare.startsWith(scope)) {
    // Anything else of the site: the network, or the offline page when it cannot answer.
    event.respondWith(network(request));
  }
});

// The answer for a file neither the cache nor the network can give: a page that says so
// in the player's language (the one the game last saved, else the browser's), never the
// browser's own error. A picture asked for gets it too, and fails to decode as it should.
function offline() {
  const codes = Object.keys(OFFLINE_TEXTS);
  const wanted = (self.navigator.languages || [self.navigator.language || 'en']).map((l) => String(l).slice(0, 2).toUpperCase());
  const code = wanted.find((c) => OFFLINE_TEXTS[c]) || 'EN';
  const table = JSON.stringify(OFFLINE_TEXTS).replace(/</g, '\\u003c');
  const html = `<!doctype html><html lang="${code.toLowerCase()}"><meta charset="utf-8">` +
    '<meta name="viewport" content="width=device-width,initial-scale=1"><title>Mindgrid</title>' +
    '<body style="margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;' +
    'background:#1e2a44;color:#fff;font:700 22px/1.3 system-ui,sans-serif;text-align:center;padding:24px;box-sizing:border-box">' +
    `<p id="offline">${OFFLINE_TEXTS[code] || ''}</p><script>(() => { const t = ${table}; let c = null;` +
    "try { c = localStorage.getItem('mindgrid.lang'); } catch (e) {}" +
    "if (c && t[c]) document.getElementById('offline').textContent = t[c]; })();</script></body></html>";
  return new Response(html, { status: 503, headers: { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' } });
}

async function network(request) {
  try {
    return await fetch(request);
  } catch (e) {
    return offline();
  }
}

async function page(event) {
  const hit = await (await caches.open(CACHE)).match(pageUrl);
  if (!hit) return network(event.request);
  if (event.resultingClientId) event.waitUntil(notePage(event.resultingClientId, BUILD).then(tidy).catch(() => {}));
  return hit;
}

async function listed(event, url) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(url);
  if (hit) return hit;
  // A later picture (or a file the browser dropped): kept if it has the listed bytes, and
  // the rest of its episode with it, so an episode once opened plays offline whole.
  let response;
  try {
    response = await fetch(event.request);
  } catch (e) {
    return offline();
  }
  event.waitUntil(verified(response.clone(), url).then((copy) => copy && cache.put(url, copy)).catch(() => {}));
  const episode = EPISODES.find((names) => names.some((name) => urlOf(name) === url));
  if (episode) event.waitUntil(keepEpisode(cache, episode));
  return response;
}

const episodesKept = new Set(); // by their first picture, while this worker lives
async function keepEpisode(cache, names) {
  if (episodesKept.has(names[0])) return;
  episodesKept.add(names[0]);
  const missed = await keepAll(cache, names.map(urlOf)).catch(() => names);
  if (missed.length) {
    episodesKept.delete(names[0]); // tried again when the episode next shows a picture
    console.warn(`episode not kept whole for offline play: ${missed.length} pictures missed`);
  }
}
