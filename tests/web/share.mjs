// A shared link in the browser, as a phone player meets it: `inkfall.html#level=CODE` opens
// straight into the level (nothing saved yet), the level's own proof is drawn with touch
// events and wins it, the level's button saves it to My levels with the stars just won, and the
// same link opened again plays the saved level without saving it twice. On My levels the row's
// Name asks with the browser's prompt.
//
//   node tests/web/share.mjs SITE_DIR CODE_FILE CONTENT_DIR SHOT_DIR
//
// CODE_FILE holds one share code (`inkfall --export LEVEL`). Codes never change meaning once
// made, so an old one must keep opening: it is a fixture, not made afresh.
// Prints one "N passed, N failed" line; exits non-zero on any failure.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { PHONE, launch, readStore, serve, sleep, tally, worldToPage } from './page.mjs';

const [siteDir, codeFile, contentDir, shotDir] = process.argv.slice(2);
if (!siteDir || !codeFile || !contentDir || !shotDir) {
  console.error('usage: node share.mjs SITE_DIR CODE_FILE CONTENT_DIR SHOT_DIR');
  process.exit(2);
}
fs.mkdirSync(shotDir, { recursive: true });

const { check, finish } = tally();

// The code's level and proof, read as the game reads them: base64url, deflate against the
// shared word list, then varints (the dog count, the scene, the proof's coordinates, screen and
// events as frame steps and zigzag position steps in thousandths).
function decode(code, words) {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  if (code[0] !== 'A') throw new Error('not a code of the format this test reads');
  const bytes = [];
  let acc = 0, bits = 0;
  for (const ch of code.slice(1)) {
    acc = ((acc << 6) | alphabet.indexOf(ch)) & 0xffffff;
    bits += 6;
    if (bits >= 8) { bits -= 8; bytes.push((acc >> bits) & 0xff); }
  }
  const raw = zlib.inflateSync(Buffer.from(bytes), { dictionary: words });
  let at = 0;
  const varint = () => {
    let v = 0, scale = 1, b;
    do { b = raw[at++]; v += (b & 0x7f) * scale; scale *= 128; } while (b & 0x80);
    return v;
  };
  const zigzag = (v) => (v % 2 ? -(v + 1) / 2 : v / 2);
  const dogs = varint();
  const sceneSize = varint();
  const scene = JSON.parse(raw.subarray(at, at + sceneSize).toString('utf8'));
  at += sceneSize;
  const proof = { coords: varint() ? 'world' : 'screen', screen: [varint(), varint()], events: [] };
  let frame = 0, x = 0, y = 0;
  for (let n = varint(); n > 0; --n) {
    frame += varint();
    const kind = raw[at++];
    if (kind <= 1) {
      x += zigzag(varint());
      y += zigzag(varint());
      proof.events.push({ frame, kind: kind === 0 ? 'down' : 'move', x: x / 1000, y: y / 1000 });
    } else if (kind === 2) {
      proof.events.push({ frame, kind: 'up' });
    } else {
      at += varint();  // a key: no part of a stroke
    }
  }
  return { dogs, scene, proof };
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
}
const screenIs = (page, name, timeout = 20000) =>
  page.waitForFunction((n) => Module.inkfallScreenName === n, { timeout }, name).then(() => true, () => false);
const savedLevels = (page) => page.evaluate(() => {
  try { return Module.FS.readdir('/data/levels').filter((n) => n.endsWith('.json')); } catch (e) { return []; }
});
const canvasRect = (page) => page.evaluate(() => {
  const r = Module.canvas.getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height };
});
// A tap at a point of the game's 1080 x 1920 screen.
async function tap(page, x, y) {
  const r = await canvasRect(page);
  await page.touchscreen.tap(r.x + (x * r.width) / 1080, r.y + (y * r.height) / 1920);
  await sleep(300);
}
// The save button of the level's own save template: centred 60 px left of the middle, 250 px
// from the top.
const tapSave = (page) => tap(page, 480, 250);
const persisted = (page) => page.waitForFunction(() => Module.inkfallPersistIdle() && Module.inkfallPersisted > 0,
  { timeout: 20000 }).then(() => true, () => false);

const code = fs.readFileSync(codeFile, 'utf8').trim();
const words = fs.readFileSync(path.join(contentDir, 'data', 'ShareWords.txt'));
const shared = decode(code, words);
const templates = (name) => JSON.parse(fs.readFileSync(path.join(contentDir, 'templates', name + '.json'), 'utf8'));

const server = await serve(siteDir);
const browser = await launch();
const log = [];
try {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const link = `${server.url}/inkfall.html#level=${code}`;

  await open(page, link);
  check(await screenIs(page, 'SharedLevel'), 'the link opens straight into its level',
    await page.evaluate(() => Module.inkfallScreenName));
  await sleep(500);
  check((await savedLevels(page)).length === 0, 'opening a link saves nothing by itself');
  await page.screenshot({ path: path.join(shotDir, 'shared-start.png') });

  // The proof's stroke, by touch, at the pace it was recorded (60 frames a second).
  const toPage = worldToPage(shared.proof, shared.scene, templates, await canvasRect(page));
  let last = shared.proof.events.length ? shared.proof.events[0].frame : 0;
  for (const e of shared.proof.events) {
    await sleep(((e.frame - last) * 1000) / 60);
    last = e.frame;
    if (e.kind === 'up') { await page.touchscreen.touchEnd(); continue; }
    const p = toPage(e.x, e.y);
    if (e.kind === 'down') await page.touchscreen.touchStart(p.x, p.y);
    else await page.touchscreen.touchMove(p.x, p.y);
  }
  await sleep(9000);  // the water reaches the glass, then the result panel
  await page.screenshot({ path: path.join(shotDir, 'shared-won.png') });
  check(await page.evaluate(() => Module.inkfallScreenName) === 'SharedLevel', 'the level stays open after its win');

  // Saved from the result screen: the win's stars go with it.
  await tapSave(page);
  check(await persisted(page), 'saving the level reached IndexedDB');
  await page.screenshot({ path: path.join(shotDir, 'shared-saved.png') });
  const levels = await savedLevels(page);
  check(levels.length === 1, 'the save button saves the level to My levels', levels.join(' '));
  const id = levels.length ? levels[0].replace(/\.json$/, '') : '';
  const store = await readStore(page);
  check(store['MyStars:' + id] === 3, 'the touch stroke won the level with 3 stars, kept when saved', JSON.stringify(store));
  check(store.Star1 === undefined, "the shipped level's stars are untouched", JSON.stringify(store));
  await tapSave(page);
  check((await savedLevels(page)).length === 1, 'a second tap saves nothing more');

  // The same link again: the saved level plays, and saving it again adds nothing.
  await page.goto('about:blank');
  await open(page, link);
  check(await screenIs(page, 'SharedLevel'), 'the link opens again');
  await sleep(500);
  await tapSave(page);
  await sleep(500);
  check((await savedLevels(page)).length === 1, 'a level already saved is not saved twice',
    (await savedLevels(page)).join(' '));
  await page.screenshot({ path: path.join(shotDir, 'shared-again.png') });

  // My levels: the row's Name asks with the browser's prompt; the name keeps to the name rules.
  await open(page, `${server.url}/inkfall.html?scene=MyLevels`);
  check(await screenIs(page, 'MyLevels'), 'My levels opens');
  await sleep(500);
  const asked = [];
  page.on('dialog', async (d) => { asked.push(d.message()); await d.accept('Phone <name>/1'); });
  await tap(page, 664, 375);  // the first row's Name button
  await sleep(500);
  await page.screenshot({ path: path.join(shotDir, 'mylevels-named.png') });
  const title = await page.evaluate((file) => {
    try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/data/levels/' + file))).userLevel.title; }
    catch (e) { return String(e); }
  }, levels[0]);
  check(asked.length === 1 && title === 'Phone name1', "the row's Name takes the prompt's answer, plain",
    `${asked.join('; ')} -> ${title}`);
} catch (e) {
  check(false, 'the page ran', e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
finish(log, shotDir);
