// The game offline: every file of one build, cached under that build's name. A page is served
// only from the cache it started with, so two builds never mix; a new build is fetched in the
// background and takes over at the next start, when no page of the old one is open.
// scripts/web fills in the build's name (a hash of its files) and its file list.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'inkfall-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('inkfall-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // The game's own files only; the promotion feed and its pictures go to the network.
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1) || 'inkfall.html';
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then(
    (hit) => hit || fetch(request)));
});
