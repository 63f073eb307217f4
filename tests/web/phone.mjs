// The web build as a phone player meets it, in headless Chromium on a phone-sized touch
// viewport: the back button walks the screens, a hidden page runs no frames, sound switched
// off stays off after a reload, and after a first visit the game starts and plays level 1 with
// the network off (the service worker). Then the load as a phone on Fast 4G: bytes and time to
// a running main menu.
//
//   node tests/web/phone.mjs SITE_DIR SHOT_DIR
//
// Prints one "N passed, N failed" line; exits non-zero on any failure.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { PHONE, launch, readStore, serve, sleep, tally } from './page.mjs';

const [siteDir, shotDir] = process.argv.slice(2);
if (!siteDir || !shotDir) {
  console.error('usage: node phone.mjs SITE_DIR SHOT_DIR');
  process.exit(2);
}
fs.mkdirSync(shotDir, { recursive: true });

const { check, finish } = tally();

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
}
const screenIs = (page, name, timeout = 10000) =>
  page.waitForFunction((n) => Module.inkfallScreenName === n, { timeout }, name).then(() => true, () => false);
const frames = (page) => page.evaluate(() => Module.inkfallFrames || 0);

// A tap at a point of the game's 1080 x 1920 screen.
async function tap(page, x, y) {
  const r = await page.evaluate(() => {
    const b = Module.canvas.getBoundingClientRect();
    return { x: b.x, y: b.y, w: b.width, h: b.height };
  });
  await page.touchscreen.tap(r.x + (x * r.w) / 1080, r.y + (y * r.h) / 1920);
  await sleep(300);
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The sample promotion feed of tools/promo and its pictures on another loopback port (so read
// across origins, as a real feed is), counting what the page asked for.
function serveFeed() {
  const sample = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../tools/promo/sample');
  const asked = [];
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://127.0.0.1').pathname);
    asked.push(name);
    const file = path.join(sample, name);
    if (!/^[a-z-]+\.(png|xml)$/.test(name) || !fs.existsSync(file)) { res.writeHead(404).end(); return; }
    let body = fs.readFileSync(file);
    if (name.endsWith('.xml')) body = body.toString().replaceAll('http://127.0.0.1:8765/', `${server.url}/`);
    res.writeHead(200, { 'Content-Type': name.endsWith('.xml') ? 'text/xml' : 'image/png', 'Access-Control-Allow-Origin': '*' });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    server.url = `http://127.0.0.1:${server.address().port}`;
    resolve({ url: server.url, asked, close: () => server.close() });
  }));
}

const server = await serve(siteDir);
const feed = await serveFeed();
const browser = await launch();
const log = [];
try {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));

  // ---- back: level -> grid -> menu, through the browser's own back
  await open(page, `${server.url}/inkfall.html?scene=1`);
  check(await screenIs(page, '1'), 'level 1 opens from the address');
  await page.evaluate(() => history.back());
  check(await screenIs(page, 'LevelMenu'), 'back from a level shows the level grid');
  await page.evaluate(() => history.back());
  check(await screenIs(page, 'MainMenu'), 'back from the grid shows the main menu');
  check(page.url().includes('/inkfall.html'), 'the page is still the game', page.url());

  // ---- a hidden page runs no frames, and the game waits paused when it shows again
  await open(page, `${server.url}/inkfall.html?scene=1`);
  await sleep(500);
  await setHidden(page, true);
  const hiddenAt = await frames(page);
  await sleep(1000);
  const stillAt = await frames(page);
  check(stillAt - hiddenAt <= 1, 'a hidden page runs no frames', `${stillAt - hiddenAt} frames while hidden`);
  await setHidden(page, false);
  await sleep(800);
  const back = await frames(page);
  check(back > stillAt + 10, 'frames run again when the page shows', `${back - stillAt} frames`);
  await page.screenshot({ path: path.join(shotDir, 'paused-after-hidden.png') });
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  check(audio !== 'running', 'the sound waits for a tap after the page was hidden', audio);

  // ---- without a worklet (none, or one that never loads) the sound goes through SDL's script
  // processor, and the game still starts
  for (const [what, take] of [
    ['no AudioWorkletNode', () => { delete window.AudioWorkletNode; }],
    ['a worklet that never loads', () => { AudioWorklet.prototype.addModule = () => new Promise(() => {}); }],
  ]) {
    const old = await browser.newPage();
    await old.setViewport(PHONE);
    await old.evaluateOnNewDocument(take);
    await open(old, `${server.url}/inkfall.html?scene=1`);
    await old.touchscreen.tap(200, 400);
    await sleep(500);
    const sound = await old.evaluate(() => [Module.inkfallSound, Module.inkfallSoundBlocks,
      Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode instanceof ScriptProcessorNode,
      Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state, Module.inkfallScreenName]);
    check(sound[0] === 'script processor' && sound[1] === 0 && sound[2] && sound[3] === 'running' && sound[4] === '1',
      `with ${what} the sound falls back to a script processor`, JSON.stringify(sound));
    await old.close();
  }

  // ---- sound off survives a reload
  await open(page, `${server.url}/inkfall.html?scene=MainMenu`);
  await sleep(500);
  await tap(page, 980, 100);  // the settings button, top right
  await page.screenshot({ path: path.join(shotDir, 'settings.png') });
  await tap(page, 790, 910);  // the sound switch
  await page.waitForFunction(() => Module.inkfallPersistIdle() && Module.inkfallPersisted > 0, { timeout: 20000 })
    .catch(() => {});
  await page.screenshot({ path: path.join(shotDir, 'settings-sound-off.png') });
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
  const store = await readStore(page);
  check(store.SoundOff === 1 && !store.MusicOff, 'sound off survives a reload, music stays on', JSON.stringify(store));

  // ---- offline: the service worker has the build
  const ready = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active))
    .catch(() => false);
  check(ready, 'the service worker is active after a first visit');
  await page.waitForFunction(async () => (await caches.keys()).some((k) => k.startsWith('inkfall-')),
    { timeout: 30000 }).catch(() => {});
  await page.setOfflineMode(true);
  await open(page, `${server.url}/inkfall.html?scene=1`).catch((e) => log.push('offline load: ' + e.message));
  const offlineLevel = await page.evaluate(() => window.Module && Module.inkfallScreenName).catch(() => null);
  const f0 = await frames(page).catch(() => 0);
  await sleep(700);
  const f1 = await frames(page).catch(() => 0);
  check(offlineLevel === '1' && f1 > f0, 'offline, the page reloads and plays level 1',
    `screen ${offlineLevel}, ${f1 - f0} frames`);
  await page.screenshot({ path: path.join(shotDir, 'offline-level1.png') });
  await page.setOfflineMode(false);

  // ---- turned on its side: the card over the paused game
  await open(page, `${server.url}/inkfall.html?scene=1`);
  await sleep(300);
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await sleep(800);
  const card = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  await page.screenshot({ path: path.join(shotDir, 'landscape.png') });
  check(card === 'flex', 'a phone on its side shows the turn card', card);
  await page.setViewport(PHONE);
  await sleep(500);
  await page.screenshot({ path: path.join(shotDir, 'portrait-again.png') });

  // ---- the promotion page from a feed on this machine, through the browser's fetch
  await open(page, `${server.url}/inkfall.html?scene=PromoDemo&feed=${encodeURIComponent(feed.url + '/feed.xml')}`);
  await page.evaluate(() => { Module.inkfallLog = []; });
  await sleep(7000);  // the pictures, then the page 3 s after them
  await page.screenshot({ path: path.join(shotDir, 'promotion.png') });
  const pictures = feed.asked.filter((n) => n.endsWith('.png'));
  check(feed.asked.includes('feed.xml') && pictures.includes('paper-sail.png'),
    'the game reads the promotion feed and its pictures in the browser', feed.asked.join(' '));
  check(!log.some((l) => /not loaded from/.test(l)), 'every promotion download arrived',
    log.filter((l) => /not loaded/.test(l)).join('; '));
  await page.close();

  // ---- the load on a phone's Fast 4G, nothing cached
  const cold = await (browser.createBrowserContext ? browser.createBrowserContext() : browser.createIncognitoBrowserContext());
  const phone = await cold.newPage();
  await phone.setViewport(PHONE);
  const cdp = await phone.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  // Fast 4G as the browser's developer tools define it: 9 Mbit/s down, 1.5 up, 60 ms (x 2.75).
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 165, downloadThroughput: (9000 * 1000) / 8 * 0.9, uploadThroughput: (1500 * 1000) / 8 * 0.9,
  });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const t0 = Date.now();
  await phone.goto(`${server.url}/inkfall.html`);
  await phone.waitForFunction(() => window.Module && Module.inkfallFrames > 0, { timeout: 120000, polling: 20 });
  const running = Date.now() - t0;
  await phone.waitForFunction(() => Module.inkfallScreenName === 'MainMenu', { timeout: 120000, polling: 20 });
  const menu = Date.now() - t0;
  console.log(`bench: cold load ${bytes} bytes on the wire; on Fast 4G the game runs after ` +
    `${(running / 1000).toFixed(2)} s, the main menu after ${(menu / 1000).toFixed(2)} s ` +
    '(online: the start-up screen holds what is left of its 2.5 s after the download)');
  check(bytes <= 1.6e6, 'the cold download is at most 1.6 MB', `${bytes} bytes`);
  // Times are reported, not checked: a busy machine must not fail the suite (goal: menu <= 3 s).
  console.log('RESULT ' + JSON.stringify({ bench: 'fast4g_load', bytes, running_ms: running, menu_ms: menu }));
  await cold.close();
} catch (e) {
  check(false, 'the page ran', e.stack || String(e));
} finally {
  await browser.close();
  server.close();
  feed.close();
}
finish(log, shotDir, 40);
