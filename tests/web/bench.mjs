// Level 8's pour, frame time of the browser build in headless Chromium against the native build:
// the level's solution runs headless (simulation, no drawing) for a short and a long run in
// both; the difference over the extra frames is the cost of a frame of the pour.
//
//   node tests/web/bench.mjs BUILD_WEB_DIR NATIVE_INKFALL [LEVEL]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, serve } from './page.mjs';

const [buildDir, native, level = '8'] = process.argv.slice(2);
if (!buildDir || !native) {
  console.error('usage: node bench.mjs BUILD_WEB_DIR NATIVE_INKFALL [LEVEL]');
  process.exit(2);
}
const content = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../content');
const SHORT = 60, LONG = 3600, RUNS = 3;

function nativeMs(frames) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'inkfall-bench-'));
  const t0 = process.hrtime.bigint();
  execFileSync(native, ['--headless', '--scene', level, '--replay',
    path.join(content, 'solutions', level + '.replay'), '--frames', String(frames), '--data-dir', dir],
  { stdio: 'ignore' });
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  fs.rmSync(dir, { recursive: true, force: true });
  return ms;
}

async function webMs(page, url, frames) {
  await page.goto(`${url}/inkfall.html?scene=${level}&bench=${frames}`);
  await page.waitForFunction(() => window.Module && Module.inkfallMainEnd, { timeout: 300000 });
  return page.evaluate(() => Module.inkfallMainEnd - Module.inkfallMainStart);
}

const best = (xs) => Math.min(...xs);
const server = await serve(buildDir);
const browser = await launch();
try {
  const page = await browser.newPage();
  const web = { short: [], long: [] }, nat = { short: [], long: [] };
  for (let i = 0; i < RUNS; i++) {
    web.short.push(await webMs(page, server.url, SHORT));
    web.long.push(await webMs(page, server.url, LONG));
    nat.short.push(nativeMs(SHORT));
    nat.long.push(nativeMs(LONG));
  }
  const perFrame = (r) => (best(r.long) - best(r.short)) / (LONG - SHORT);
  const w = perFrame(web), n = perFrame(nat);
  console.log(`level ${level}, ${LONG} frames headless, best of ${RUNS}:`);
  console.log(`  browser (wasm, Chromium): ${best(web.long).toFixed(0)} ms, ${w.toFixed(3)} ms a frame`);
  console.log(`  native:                   ${best(nat.long).toFixed(0)} ms, ${n.toFixed(3)} ms a frame`);
  console.log(`  ratio wasm/native: ${(w / n).toFixed(2)}`);
} finally {
  await browser.close();
  server.close();
}
