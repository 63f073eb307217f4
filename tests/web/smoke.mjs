// Browser smoke test of the web build: headless Chromium on a phone-sized touch viewport opens
// level 1, the level's recorded solution is drawn as touch events, the level is won, the page is
// reloaded and the saved progress (IndexedDB under the page's file system) is still there.
//
//   node tests/web/smoke.mjs BUILD_DIR SOLUTION.replay SHOT_DIR
//
// Prints one "N passed, N failed" line; exits non-zero on any failure.
import fs from 'node:fs';
import path from 'node:path';

import { launch, parseReplay, readStore, serve, tally, worldToPage } from './page.mjs';

const [buildDir, replayFile, shotDir] = process.argv.slice(2);
if (!buildDir || !replayFile || !shotDir) {
  console.error('usage: node smoke.mjs BUILD_DIR SOLUTION.replay SHOT_DIR');
  process.exit(2);
}
const contentDir = path.resolve(path.dirname(replayFile), '..');
const level = path.basename(replayFile, '.replay');
fs.mkdirSync(shotDir, { recursive: true });

const { check, finish } = tally();

const replay = parseReplay(fs.readFileSync(replayFile, 'utf8'));
const scene = JSON.parse(fs.readFileSync(path.join(contentDir, 'scenes', level + '.json'), 'utf8'));
const server = await serve(buildDir);
const browser = await launch();
const log = [];
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 412, height: 860, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const url = `${server.url}/inkfall.html?scene=${encodeURIComponent(level)}`;

  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 500));  // a few frames: the level is on screen
  const canvas = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, pixels: [Module.canvas.width, Module.canvas.height] };
  });
  check(canvas.pixels[0] === Math.round(canvas.width * 2) && canvas.pixels[1] === Math.round(canvas.height * 2),
    'the game draws at the device pixel ratio', `${canvas.pixels.join('x')} pixels for ${canvas.width}x${canvas.height} CSS`);
  check(Math.abs(canvas.width / canvas.height - 9 / 16) < 0.01, 'the game is 9:16', `${canvas.width}x${canvas.height}`);
  await page.screenshot({ path: path.join(shotDir, `level${level}-start.png`) });
  const audioState = () => {
    const sdl = Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'no audio context';
  };
  // Headless Chromium lets sound start without a touch; a phone would not. Hold it the way a
  // phone does, so the stroke must bring it back.
  const audioBefore = await page.evaluate(async () => {
    const sdl = Module.SDL2;
    if (!sdl || !sdl.audioContext) return 'no audio context';
    await sdl.audioContext.suspend();
    return sdl.audioContext.state;
  });
  // Held, the mixer is not asked for blocks: the voices keep their places.
  const blocksHeld = await page.evaluate(() => Module.inkfallSoundBlocks);
  await new Promise((r) => setTimeout(r, 400));
  const blocksAfterHold = await page.evaluate(() => Module.inkfallSoundBlocks);

  // The stroke, at the pace it was recorded (60 frames a second).
  const templates = (name) =>
    JSON.parse(fs.readFileSync(path.join(contentDir, 'templates', name + '.json'), 'utf8'));
  const toPage = worldToPage(replay, scene, templates, canvas);
  let lastFrame = replay.events.length ? replay.events[0].frame : 0;
  for (const e of replay.events) {
    await new Promise((r) => setTimeout(r, ((e.frame - lastFrame) * 1000) / 60));
    lastFrame = e.frame;
    if (e.kind === 'up') { await page.touchscreen.touchEnd(); continue; }
    const p = toPage(e.x, e.y);
    if (e.kind === 'down') await page.touchscreen.touchStart(p.x, p.y);
    else await page.touchscreen.touchMove(p.x, p.y);
  }

  await new Promise((r) => setTimeout(r, 2000));
  await page.screenshot({ path: path.join(shotDir, `level${level}-pour.png`) });
  const audio = await page.evaluate(audioState);
  check(audioBefore === 'suspended' && audio === 'running', 'sound held until a touch plays after it', `audio was ${audioBefore}, is ${audio}`);
  const sound = await page.evaluate(() => [Module.inkfallSound, Module.inkfallSoundBlocks, Module.inkfallSoundGaps]);
  check(sound[0] === 'worklet' && sound[1] > blocksAfterHold + 20 && blocksAfterHold - blocksHeld <= 1,
    'the sound plays through the worklet, fed only while it runs',
    `${sound[0]}: ${blocksAfterHold - blocksHeld} blocks while held, ${sound[1] - blocksAfterHold} after the touch, ${sound[2]} quanta played dry`);
  check(!log.some((line) => /ScriptProcessorNode/.test(line)), 'no script processor warning',
    log.find((line) => /ScriptProcessorNode/.test(line)));

  // Winning writes the next level open and the stars; wait until both are copied to IndexedDB.
  const saved = await page.waitForFunction(
    () => Module.inkfallPersisted >= 2 && Module.inkfallPersistIdle(), { timeout: 90000 })
    .then(() => true, () => false);
  check(saved, 'winning the level saved progress to IndexedDB');
  await new Promise((r) => setTimeout(r, 2500));  // the result panel settles
  await page.screenshot({ path: path.join(shotDir, `level${level}-won.png`) });
  const before = await readStore(page);
  check(before['2'] === 1, 'level 2 is open after the win', JSON.stringify(before));

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
  const after = await readStore(page);
  check(after['2'] === 1, 'after a reload level 2 is still open', JSON.stringify(after));
  const stars = replay.stars ?? 1;
  check(after['Star' + level] === stars, `after a reload level ${level} still has its ${stars} stars`,
    JSON.stringify(after));
  await page.screenshot({ path: path.join(shotDir, `level${level}-reloaded.png`) });
} catch (e) {
  check(false, 'the page ran', e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
finish(log, shotDir);
